using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using World;

namespace Battle
{
    // The freezing throw: no damage. The camera moves over the fight, a pooled spear with its trail is
    // readied, and 0.2 s later it flies 750 units along the direction to the target; when it has reached
    // the target, the target flashes and freezes for 1 + the ability level turns, and a line says so.
    public class SpearFreezeAbility : BattleAction
    {
        public const string kThrowClip = "SpearThrow";
        public const string kSpearPrefab = "FreezeSpear";
        public const string kTrailPrefab = "FreezeSpearTrail";
        public const string kFrozenLineKey = "TargetFrozen";
        public const float kThrowDistance = 750f;
        public const float kFlightSeconds = 0.75f;
        const float kReadySeconds = 0.2f;
        const float kFlashSeconds = 0.15f;
        const int kLinePortrait = 0;
        static readonly Vector3 kRigOffset = new Vector3(0f, 10f, 0f);

        Transform spear, trail;
        BattleCharacter target;
        bool frozeTarget;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            spear = SpawnPooled<Transform>(kSpearPrefab);
            trail = SpawnPooled<Transform>(kTrailPrefab);
            frozeTarget = false;
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(user && user.animation && spear, "with clips, a spear in the pool"))
                yield break;
            MoveRigOver(target, kRigOffset, 1f, kReadySeconds, EaseKind.SineInOut);
            Vector3 from = user.GetCenter();
            spear.position = from;
            spear.gameObject.SetActive(true);
            if (trail)
            {
                trail.parent = spear;
                trail.localPosition = Vector3.zero;
                trail.gameObject.SetActive(true);
            }
            yield return new WaitForSeconds(kReadySeconds);
            if (user.animation.HasClip(kThrowClip))
                user.animation.Play(kThrowClip, false, true, false);
            Vector3 toTarget = target.GetCenter() - from;
            float reach = toTarget.magnitude;
            Vector3 direction = reach > 0f ? toTarget / reach : Vector3.right;
            LerpworkTweener flight = Lerpwork.To(spear, kFlightSeconds,
                                                 new LerpworkParams().PropWithMode("position", direction * kThrowDistance, true));
            while (!flight.isComplete && !flight.isDestroyed)
            {
                if (!frozeTarget && Vector3.Distance(spear.position, from) >= reach)
                    Freeze();
                yield return null;
            }
            if (!frozeTarget)
                Freeze();
            MoveRigBack(kReadySeconds, EaseKind.SineInOut, 0f);
            user.animation.PlayDefault(true);
        }

        void Freeze()
        {
            frozeTarget = true;
            target.Flash(kFlashSeconds);
            target.AddStatusEffect(typeof(FrozenEffect), 1 + user.GetAbilityLevel(sourceAction), "");
            DialogueBox box = SpawnPooled<DialogueBox>(DialogueBox.kPrefabName);
            if (box)
                box.ShowLine(kLinePortrait, kFrozenLineKey, target.GetCenter());
        }

        protected override void OnFinish()
        {
            if (trail)
                trail.parent = null;
            DespawnPooled(trail);
            DespawnPooled(spear);
            trail = spear = null;
        }
    }
}
