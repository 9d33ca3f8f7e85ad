using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // A staged performance for the whole party: the music dips, the user plays its piece on a pooled
    // stage effect (opening, loops times the loop, closing), and at the climax the subclass's effect is
    // applied to every target; the user then plays its intro backwards and idles. No tap window.
    public class PerformanceAction : BattleAction
    {
        public const string kStagePrefab = "PerformanceStage";
        public const string kIntroClip = "PerformIntro";
        public const string kPerformClip = "Perform";
        public const string kOpenClip = "Open";
        public const string kLoopClip = "Loop";
        public const string kCloseClip = "Close";
        public const string kVoicePrefix = "Voices/";
        static readonly List<string> voiceNames = new List<string> {"perform_1", "perform_2", "perform_3"};
        // Music volume during the piece and the seconds of each fade.
        const float kDippedVolume = 0.25f;
        const float kMusicFade = 0.5f;

        public AudioClip attackSound;
        public CompAnimationController stageEffect;
        public int loops = 1;
        public int effectTurns = 2;

        // Set by the sequence as it goes: the clips in the order they were started, for the timing rules.
        public readonly List<string> playedClips = new List<string>();

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            ObjectPool pool = ObjectPool.GetInstance();
            if (!stageEffect && pool && pool.HasPrefab(kStagePrefab))
                stageEffect = pool.SpawnAs<CompAnimationController>(kStagePrefab, false);
        }

        public override IEnumerator Perform()
        {
            playedClips.Clear();
            SoundManager sounds = SoundManager.GetInstance();
            CompAnimationController look = user ? user.animation : null;
            if (look)
                look.SetRepeat(false);
            if (sounds)
            {
                sounds.FadeKeyedVolume(BattleController.kBattleMusicKey, kDippedVolume, kMusicFade);
                if (voiceNames.Count > 0)
                    sounds.LoadAndPlayKeyed(kVoicePrefix + voiceNames[NorvoEngine.Random.Range(0, voiceNames.Count)], null, "");
            }
            yield return Host().StartCoroutine(PlayAndWait(look, kIntroClip));
            if (sounds && attackSound)
                sounds.PlayClip(attackSound, 1.0f, false, 0f, 128, SoundManager.EffectsGroup);
            Play(look, kPerformClip);
            if (stageEffect && user)
            {
                stageEffect.transform.position = user.transform.position;
                stageEffect.gameObject.SetActive(true);
            }
            yield return Host().StartCoroutine(PlayAndWait(stageEffect, kOpenClip));
            for (int i = 0; i < loops; i++)
                yield return Host().StartCoroutine(PlayAndWait(stageEffect, kLoopClip));
            playedClips.Add("effect");
            PerformEffect();
            yield return Host().StartCoroutine(PlayAndWait(stageEffect, kCloseClip));
            if (stageEffect)
                stageEffect.gameObject.SetActive(false);
            if (sounds)
                sounds.FadeKeyedVolume(BattleController.kBattleMusicKey, 1f, kMusicFade);
            yield return Host().StartCoroutine(PlayIntroBackwards(look));
            if (look)
                look.SetRepeat(true);
            if (user)
                user.PlayIdle(true);
        }

        // The sequence runs on the controller, so that the action's own object may be hidden meanwhile.
        MonoBehaviour Host() { return controller ? (MonoBehaviour)controller : this; }

        // The effect on the targets; the base has none.
        public virtual void PerformEffect() {}

        protected override void OnFinish()
        {
            if (stageEffect)
                ObjectPool.DespawnStatic(stageEffect.gameObject, false);
            stageEffect = null;
        }

        void Play(CompAnimationController clips, string clip)
        {
            playedClips.Add(clip);
            if (clips && clips.HasClip(clip))
                clips.Play(clip, true, false, false);
        }

        // Until the clip has played through once: the controller starts its default clip over as it ends,
        // and a stage whose default is the clip waited on must not hold the battle for ever.
        IEnumerator PlayAndWait(CompAnimationController clips, string clip)
        {
            Play(clips, clip);
            CompositeAnimation played = clips && clips.IsPlayingClip(clip) ? clips.CurrentClip.animation : null;
            int last = played ? played.currentFrame : 0;
            while (clips && clips.gameObject.activeInHierarchy && clips.IsPlayingClip(clip))
            {
                yield return null;
                if (!played)
                    yield break;
                int frame = played.currentFrame;
                if (played.reverse ? frame > last : frame < last)
                    yield break;
                last = frame;
            }
        }

        // The clip from its last frame back to its first; its reverse flag is cleared again afterwards.
        IEnumerator PlayIntroBackwards(CompAnimationController clips)
        {
            playedClips.Add(kIntroClip + " backwards");
            CompositeAnimation intro = PlayBackwards(clips, kIntroClip);
            while (intro && intro.gameObject.activeInHierarchy && clips.IsPlayingClip(kIntroClip))
                yield return null;
            SetClipReversed(clips, kIntroClip, false);
        }

        // Every living target reacts to the buff first.
        protected IEnumerable<BattleCharacter> Reacting()
        {
            if (targets == null)
                yield break;
            foreach (BattleCharacter target in targets)
            {
                if (!target)
                    continue;
                target.PlayBuffReaction();
                yield return target;
            }
        }
    }
}
