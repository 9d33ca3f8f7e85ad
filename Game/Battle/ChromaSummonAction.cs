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
        const int kSpawnFrame = 46;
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
            ObjectPool pool = ObjectPool.GetInstance();
            minion = pool ? pool.SpawnAs<BattleCharacter>(kMinionPrefab, false) : null;
            if (!minion)
            {
                Debug.LogError("ChromaSummonAction " + name + ": the pool holds no minion " + kMinionPrefab);
                yield break;
            }
            minion.transform.parent = chromaUser.transform.parent;
            if (minion.facingSource && chromaUser.facingSource)
                minion.facingSource.SetFacing(chromaUser.facingSource.direction);
            Transform slot = chromaUser.minionSlots.Count > 0 ? chromaUser.minionSlots[0] : null;
            if (slot)
                minion.transform.position = slot.position;
            RegisterCombatant(minion);
            minion.gameObject.SetActive(true);
            if (minion.animation)
            {
                Color clear = minion.animation.GetTintColor();
                clear.a = 0f;
                LerpworkTweener fade = Lerpwork.From(minion.animation, kFadeSeconds,
                                                     new LerpworkParams().Prop(ShedBC.kTintProperty, clear).Ease(kFadeEase));
                if (fade != null)
                    yield return StartCoroutine(fade.WaitForCompletion());
            }
            chromaUser.AddMinion(minion);
            if (controller)
                controller.AddEnemy(minion);
            while (active && active.IsPlaying)
                yield return null;
        }

        // The minion stays in the battle; nothing of the move's is left to hand back.
        protected override void OnFinish() {}

        public BattleCharacter GetMinion() { return minion; }
    }
}
