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
    // minion fades in at its first minion slot (ChromaSummonAction's summon), then the clip ends. A
    // summoner calls its own member the same way as the three-part boss, into its group.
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
        protected SummonerBC summoner;
        public float soundDelay; // seconds; the colour boss's summon only

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            part = user as LayeredBC;
            colourBoss = user as ChromaBC;
            summoner = user as SummonerBC;
            minion = null;
        }

        public override IEnumerator Perform()
        {
            if (colourBoss)
                return ColourBossSummon();
            if (summoner)
                return GroupSummon();
            return PartSummon();
        }

        IEnumerator GroupSummon()
        {
            if (string.IsNullOrEmpty(summoner.memberPrefab))
            {
                Debug.LogError(GetType().Name + " " + name + ": " + summoner.name + " names no member to call");
                return Nothing();
            }
            return SummonBeside(summoner, summoner.StartSummonPose, summoner.memberPrefab, summoner.AddGroupMember,
                                summoner.GetGroupSlot, FacingOf(summoner));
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
                return Nothing();
            Direction end = part.facingSource ? part.facingSource.direction : FacingOf(body);
            return SummonBeside(body, body.StartPartsMove, kMinionPrefab, body.AddMinion, body.GetMinionSlot, end);
        }

        protected static IEnumerator Nothing() { yield break; }

        protected static Direction FacingOf(BattleCharacter character)
        {
            return character.facingSource ? character.facingSource.direction : Direction.Right;
        }

        // The summoner strikes its pose; at spawnFrame of its clip the minion comes out of the pool beside
        // it, beside the summoner's group rather than in it; after a short wait it is registered, walks to
        // the place the summoner gives it and ends facing end; then it joins the battle.
        protected IEnumerator SummonBeside(BattleCharacter summoner, System.Action pose, string prefab,
                                           System.Action<BattleCharacter> register,
                                           System.Func<BattleCharacter, Transform> placeOf, Direction end)
        {
            PlaySound(swingSound);
            pose();
            CharacterAnimation active = summoner.animation ? summoner.animation.GetActiveAnimation() : null;
            while (active && active.IsPlaying && active.currentFrame < spawnFrame)
                yield return null;
            Vector3 offset = kSpawnOffset;
            Direction facing = FacingOf(summoner);
            if (facing != Direction.Right)
                offset.x = -offset.x;
            ObjectPool pool = ObjectPool.GetInstance();
            GameObject spawned = pool ? pool.Spawn(prefab, false, summoner.transform.position + offset, true) : null;
            minion = spawned ? spawned.GetComponent<BattleCharacter>() : null;
            if (!minion)
            {
                Debug.LogError(GetType().Name + " " + name + ": the pool holds no minion " + prefab);
                if (spawned)
                    ObjectPool.DespawnStatic(spawned, false);
                yield break;
            }
            Transform group = summoner.transform.parent;
            minion.transform.parent = group ? group.parent : null;
            if (minion.facingSource)
                minion.facingSource.SetFacing(facing);
            RegisterCombatant(minion);
            yield return new WaitForSeconds(kBeforeWalk);
            register(minion);
            Transform slot = placeOf(minion);
            if (slot)
            {
                if (minion.movement)
                    yield return StartCoroutine(minion.movement.MoveToAndFace(slot.position, end));
                else
                    minion.transform.position = slot.position;
            }
            else
                Debug.LogWarning(GetType().Name + " " + name + ": every minion slot of " + summoner.name +
                                 " is held; the minion stays where it came out");
            if (controller)
                controller.AddEnemy(minion);
        }

        protected virtual string AcceptedUsers() { return "that is a part of the three-part boss, the colour boss or a summoner"; }

        public BattleCharacter GetMinion() { return minion; }
    }
}
