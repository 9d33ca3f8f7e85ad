using System.Collections;
using NorvoEngine;
using World;

namespace Battle
{
    // Calls an ally into the battle: it comes out beside the party leader, facing as the leader does, and
    // moves up to the thing the party faces. It joins the party and draws the enemies' blows (their target
    // weights) as soon as it sets off; the item ends when it arrives. Nothing in the world.
    public class SummonItemAction : ItemAction
    {
        public const string kSummonedPrefab = "SummonedAlly";
        const float kArriveSeconds = 1.383f;
        const EaseKind kArriveEase = EaseKind.SineOut;
        static readonly Vector3 kBesideLeader = new Vector3(20f, 32f, 0f); // x mirrored by the leader's facing

        public Vector3 arrivalOffset;
        public int threatAmount = 1000;

        public override IEnumerator Perform() { return Run(controller ? Summon() : null); }

        IEnumerator Summon()
        {
            if (icon)
                icon.gameObject.SetActive(false);
            ObjectPool pool = ObjectPool.GetInstance();
            GameObject spawned = pool ? pool.Spawn(kSummonedPrefab, false, Vector3.zero, false) : null;
            BattleCharacter summoned = spawned ? spawned.GetComponent<BattleCharacter>() : null;
            if (!summoned)
            {
                Debug.LogError("SummonItemAction " + name + ": the pool has no character " + kSummonedPrefab);
                yield break;
            }
            BattleCharacter leader = controller.Party.Count > 0 && controller.Party[0] ? controller.Party[0].GetCombatant()
                                                                                        : null;
            Vector3 start = Vector3.zero;
            if (leader)
            {
                float side = leader.facingSource ? leader.facingSource.GetFacingVector().x : 1f;
                start = leader.transform.position + new Vector3(kBesideLeader.x * side, kBesideLeader.y, kBesideLeader.z);
                if (summoned.facingSource && leader.facingSource)
                    summoned.facingSource.SetFacing(leader.facingSource.direction);
            }
            spawned.transform.position = start;
            spawned.SetActive(true);
            InputBlocker blocker = InputBlocker.instance;
            Vector3 destination = (blocker && blocker.focusObject ? blocker.focusObject.transform.position : start) +
                                  arrivalOffset;
            LerpworkTweener move = Lerpwork.To(spawned.transform, kArriveSeconds,
                                               new LerpworkParams().Prop("position", destination).Ease(kArriveEase));
            controller.AddAlly(summoned);
            foreach (BattleCharacter enemy in controller.Enemies)
                if (enemy && enemy.targetWeights)
                    enemy.targetWeights.Add(summoned, threatAmount);
            while (move != null && !move.isComplete && !move.isDestroyed)
                yield return null;
        }
    }
}
