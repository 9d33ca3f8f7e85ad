using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // The base of the party's support chants: a spoken line over lowered music, a run of chant clips with
    // the loop clip played `repeats` times, then ApplyChant on the targets, and the clips back out to the
    // user's default. No damage and no tap window.
    public class ChantAction : BattleAction
    {
        public const string kEffectPrefab = "ChantEffect";
        public const string kStartClip = "ChantStart";
        public const string kChantClip = "Chant";
        public const string kSecondClip = "ChantHold";
        public const string kLoopClip = "ChantLoop";
        public const string kCloseClip = "ChantClose";
        public const string kVoicePrefix = "chant_";
        public const string kMusicKey = BattleController.kBattleMusicKey;
        const float kLoweredMusic = 0.3f;
        const float kMusicFade = 0.5f; // seconds

        public static readonly List<string> voiceLines = new List<string> { "line_a", "line_b", "line_c" };

        public AudioClip swingSound;
        public GameObject chantEffect;
        public int repeats = 1;
        public int turns;
        int loopsPlayed;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            ObjectPool pool = ObjectPool.GetInstance();
            Transform effect = pool ? pool.SpawnAs<Transform>(kEffectPrefab, false) : null;
            chantEffect = effect ? effect.gameObject : null;
            loopsPlayed = 0;
        }

        protected override void OnFinish()
        {
            if (!Application.isPlaying)
                return;
            GiveBack(ref chantEffect);
        }

        public int GetLoopsPlayed() { return loopsPlayed; }

        // Acts on the targets once the loop clip has played; nothing here.
        public virtual void ApplyChant() {}

        public override IEnumerator Perform()
        {
            if (!CheckMove(user && user.animation, "with clips"))
                yield break;
            TintableAnimationController animation = user.animation;
            animation.SetRepeat(false);
            SoundManager sounds = SoundManager.GetInstance();
            sounds.FadeKeyedVolume(kMusicKey, kLoweredMusic, kMusicFade);
            sounds.LoadAndPlayKeyed(kVoicePrefix + voiceLines[NorvoEngine.Random.Range(0, voiceLines.Count)],
                                    SoundManager.EffectsGroup, kVoicePrefix);
            yield return StartCoroutine(PlayAndWait(animation, kStartClip));
            PlaySound(swingSound);
            if (animation.HasClip(kChantClip))
                animation.Play(kChantClip, false, true, false);
            if (chantEffect)
            {
                chantEffect.transform.position = user.transform.position;
                chantEffect.SetActive(true);
            }
            yield return StartCoroutine(PlayAndWait(animation, kSecondClip));
            for (int i = 0; i < repeats; ++i)
            {
                yield return StartCoroutine(PlayAndWait(animation, kLoopClip));
                ++loopsPlayed;
            }
            ApplyChant();
            yield return StartCoroutine(PlayAndWait(animation, kCloseClip));
            if (chantEffect)
                chantEffect.SetActive(false);
            sounds.FadeKeyedVolume(kMusicKey, 1f, kMusicFade);
            yield return StartCoroutine(PlayAndWait(animation, kStartClip));
            animation.SetRepeat(true);
            animation.PlayDefault(true);
        }

        static IEnumerator PlayAndWait(CompAnimationController animation, string clipName)
        {
            if (!animation.HasClip(clipName))
                yield break;
            animation.Play(clipName, false, true, false);
            CompClipEntry entry = animation.GetClip(clipName);
            yield return null;
            while (entry != null && entry.animation && entry.animation.IsPlaying)
                yield return null;
        }

        // For each target in order: its fixed-clip sequence, then the chant's effect on it.
        protected void ForEachTarget(System.Action<BattleCharacter> effect)
        {
            if (targets == null)
                return;
            foreach (BattleCharacter target in new List<BattleCharacter>(targets))
            {
                if (!target)
                    continue;
                target.PlayFixedClipSequence();
                effect(target);
            }
        }
    }
}
