using System;
using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // The colour-shifting enemy calls a minion that fades in at its first minion slot at frame 46 of the
    // summon clip, then joins the battle as an enemy; the move ends with the clip.
    public class ChromaSummonAction : BattleAction
    {
        public const string kSummonClip = "Summon";
        public const string kMinionPrefab = "ChromaMinion";
        public const int kSpawnFrame = 46; // of the summon clip
        const float kFadeSeconds = 1.0f;
        const EaseKind kFadeEase = EaseKind.SineInOut;

        public AudioClip swingSound;
        protected ChromaBC chromaUser;
        public float soundDelay; // seconds
        protected BattleCharacter minion;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            chromaUser = user as ChromaBC;
            minion = null;
        }

        public override IEnumerator Perform()
        {
            if (!CheckUser(chromaUser, "of the colour-shifting kind"))
                yield break;
            CharacterAnimationController animation = chromaUser.animation;
            if (animation)
                animation.Play(kSummonClip, false, true, false);
            PlaySoundAfter(swingSound, soundDelay);
            CharacterAnimation active = animation ? animation.GetActiveAnimation() : null;
            while (active && active.IsPlaying && active.currentFrame < kSpawnFrame)
                yield return null;
            IEnumerator fadeIn = FadeInMinion(this, controller, chromaUser, m => minion = m);
            while (fadeIn.MoveNext())
                yield return fadeIn.Current;
            if (!minion)
                yield break;
            while (active && active.IsPlaying)
                yield return null;
        }

        // At the summoner's first minion slot a minion of the pool fades in from clear; then it joins the
        // summoner's minions and the battle. Stepped by the move that summons (its coroutines run on
        // it); spawned hears of the minion as it comes out, null when the pool has none.
        internal static IEnumerator FadeInMinion(BattleAction move, BattleController battle, ChromaBC summoner,
                                                  Action<BattleCharacter> spawned)
        {
            ObjectPool pool = ObjectPool.GetInstance();
            BattleCharacter minion = pool ? pool.SpawnAs<BattleCharacter>(kMinionPrefab, false) : null;
            spawned(minion);
            if (!minion)
            {
                Debug.LogError(move.GetType().Name + " " + move.name + ": the pool holds no minion " + kMinionPrefab);
                yield break;
            }
            minion.transform.parent = summoner.transform.parent;
            if (minion.facingSource && summoner.facingSource)
                minion.facingSource.SetFacing(summoner.facingSource.direction);
            Transform slot = summoner.minionSlots.Count > 0 ? summoner.minionSlots[0] : null;
            if (slot)
                minion.transform.position = slot.position;
            World.LevelLayout registry = battle ? battle.CombatantRegistry : null;
            if (registry && minion.animationHelper)
                registry.combatantRegistry.Add(minion.animationHelper);
            minion.gameObject.SetActive(true);
            if (minion.animation)
            {
                Color clear = minion.animation.GetTintColor();
                clear.a = 0f;
                var fromClear = new LerpworkParams().Prop(ShedBC.kTintProperty, clear).Ease(kFadeEase);
                LerpworkTweener fade = Lerpwork.From(minion.animation, kFadeSeconds, fromClear);
                if (fade != null)
                    yield return move.StartCoroutine(fade.WaitForCompletion());
            }
            summoner.AddMinion(minion);
            if (battle)
                battle.AddEnemy(minion);
        }

        // The minion stays in the battle; nothing of the move's is left to hand back.
        protected override void OnFinish() {}

        public BattleCharacter GetMinion() { return minion; }
    }
}
