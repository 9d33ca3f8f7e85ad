using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // A summoner calls a minion. A part of the three-part boss: at spawnFrame of the body's parts-move
    // clip the minion comes out of the pool beside the body, and after a short wait walks to the body's
    // first free minion slot and joins the battle as an enemy; with every slot held it stays where it
    // came out. The colour boss: its summon clip, its sound soundDelay seconds on, and at frame 46 a
    // minion fades in at its first minion slot (ChromaSummonAction's summon), then the clip ends.
    public class SummonMinionAction : BattleAction
    {
        public const string kMinionPrefab = "TriadMinion";
        static readonly Vector3 kSpawnOffset = new Vector3(100f, -40f, 0f); // x mirrored when the body faces left
        const float kBeforeWalk = 0.5f;

        public AudioClip swingSound;
        protected LayeredBC part;
        public int spawnFrame = 23;
        protected BattleCharacter minion;
        protected ChromaBC colourBoss;
        public float soundDelay; // seconds; the colour boss's summon only

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            part = user as LayeredBC;
            colourBoss = user as ChromaBC;
            minion = null;
        }

        public override IEnumerator Perform()
        {
            if (colourBoss)
                return ColourBossSummon();
            return PartSummon();
        }

        IEnumerator ColourBossSummon()
        {
            CharacterAnimationController animation = colourBoss.animation;
            if (animation)
                animation.Play(ChromaSummonAction.kSummonClip, false, true, false);
            PlaySoundAfter(swingSound, soundDelay);
            CharacterAnimation active = animation ? animation.GetActiveAnimation() : null;
            while (active && active.IsPlaying && active.currentFrame < ChromaSummonAction.kSpawnFrame)
                yield return null;
            IEnumerator fadeIn = ChromaSummonAction.FadeInMinion(this, controller, colourBoss, m => minion = m);
            while (fadeIn.MoveNext())
                yield return fadeIn.Current;
            while (minion && active && active.IsPlaying)
                yield return null;
        }

        IEnumerator PartSummon()
        {
            TriadBC body = part ? part.owner as TriadBC : null;
            if (!CheckUser(body, AcceptedUsers()))
                yield break;
            PlaySound(swingSound);
            body.StartPartsMove();
            CharacterAnimation active = body.animation ? body.animation.GetActiveAnimation() : null;
            while (active && active.IsPlaying && active.currentFrame < spawnFrame)
                yield return null;
            Vector3 offset = kSpawnOffset;
            Direction facing = body.facingSource ? body.facingSource.direction : Direction.Right;
            if (facing != Direction.Right)
                offset.x = -offset.x;
            ObjectPool pool = ObjectPool.GetInstance();
            GameObject spawned = pool ? pool.Spawn(kMinionPrefab, false, body.transform.position + offset, true) : null;
            minion = spawned ? spawned.GetComponent<BattleCharacter>() : null;
            if (!minion)
            {
                Debug.LogError("SummonMinionAction " + name + ": the pool holds no minion " + kMinionPrefab);
                if (spawned)
                    ObjectPool.DespawnStatic(spawned, false);
                yield break;
            }
            Transform group = body.transform.parent;
            minion.transform.parent = group ? group.parent : null;
            if (minion.facingSource)
                minion.facingSource.SetFacing(facing);
            RegisterCombatant(minion);
            yield return new WaitForSeconds(kBeforeWalk);
            body.AddMinion(minion);
            Transform slot = body.GetMinionSlot(minion);
            if (slot)
            {
                Direction end = part.facingSource ? part.facingSource.direction : facing;
                if (minion.movement)
                    yield return StartCoroutine(minion.movement.MoveToAndFace(slot.position, end));
                else
                    minion.transform.position = slot.position;
            }
            else
                Debug.LogWarning("SummonMinionAction " + name + ": every minion slot of " + body.name +
                                 " is held; the minion stays where it came out");
            if (controller)
                controller.AddEnemy(minion);
        }

        protected virtual string AcceptedUsers() { return "that is a part of the three-part boss or the colour boss"; }

        public BattleCharacter GetMinion() { return minion; }
    }
}
