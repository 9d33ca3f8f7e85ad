using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // The burst that the player charges by tapping: the user winds up on its burst clip (a swing sound at
    // frame 14, a short lift of the effect object at frame 24) and a drawn number of taps, counted while
    // the burst runs, sends the clip on to frame 163. At hitFrame every target is struck; the effect
    // object and the camera then return. Taps are counted from the touches where the platform reports
    // them, from the pointer elsewhere.
    public class TapBurstAction : BattleAction
    {
        public const string kBurstClip = "TapBurst";
        public const string kTapEffectPrefab = "TapBurstEffect";
        public const string kTapState = "Tap";
        public const int kSwingFrame = 14;
        public const int kLiftFrame = 24;
        public const int kReleaseFrame = 163;
        const float kLiftSeconds = 0.1f;
        static readonly Vector3 kLift = new Vector3(0f, 10f, 0f);

        public AudioClip swingSound;
        public float power = 1f;
        public int minTaps = 10;
        public int maxTaps = 20;
        public int hitFrame = 170;
        public float returnSeconds = 0.5f;
        public Transform effectObject;
        Animator tapEffect;
        int tapsLeft;
        bool counting;
        bool released;
        CharacterAnimation burstAnimation;
        Vector3 effectHome;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            tapsLeft = NorvoEngine.Random.Range(minTaps, maxTaps);
            counting = released = false;
            tapEffect = SpawnPooled<Animator>(kTapEffectPrefab);
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(user && user.animation, "with a " + kBurstClip + " clip"))
                yield break;
            if (!user.animation.HasClip(kBurstClip))
            {
                Debug.LogError("TapBurstAction " + name + ": the user has no " + kBurstClip + " clip");
                yield break;
            }
            user.animation.SetRepeat(false);
            user.animation.Play(kBurstClip, false, true, false);
            burstAnimation = user.animation.GetActiveAnimation();
            CharacterAnimation clip = burstAnimation;
            yield return UntilFrame(clip, kSwingFrame);
            PlaySound(swingSound);
            yield return UntilFrame(clip, kLiftFrame);
            effectHome = effectObject ? effectObject.localPosition : Vector3.zero;
            if (effectObject)
                Lerpwork.To(effectObject, kLiftSeconds,
                            new LerpworkParams().Prop("localPosition", effectHome + kLift).Ease(EaseKind.CubicIn));
            if (tapEffect)
                tapEffect.gameObject.SetActive(true);
            counting = tapsLeft > 0;
            if (!counting)
                Release();
            while (clip.IsPlaying && clip.currentFrame < hitFrame)
                yield return null;
            counting = false;
            foreach (BattleCharacter struck in targets.ToArray())
                if (struck)
                    Attack(user, struck, power, true, false);
            if (effectObject)
                Lerpwork.To(effectObject, returnSeconds,
                            new LerpworkParams().Prop("localPosition", effectHome).Ease(EaseKind.CubicIn));
            CameraRig rig = CameraRig.GetInstance();
            if (rig)
                Lerpwork.To(rig, returnSeconds, new LerpworkParams().Prop(CameraRig.kZoomProperty, 1f).Ease(EaseKind.SineInOut));
            while (clip.IsPlaying)
                yield return null;
            user.animation.SetRepeat(true);
            user.animation.PlayDefault(true);
        }

        static IEnumerator UntilFrame(CharacterAnimation clip, int frame)
        {
            while (clip && clip.IsPlaying && clip.currentFrame < frame)
                yield return null;
        }

        protected override void UpdateTapTiming()
        {
            base.UpdateTapTiming();
            if (!counting)
                return;
            for (int taps = NewTouches(); taps > 0 && counting; --taps)
            {
                --tapsLeft;
                if (tapEffect)
                    tapEffect.Play(kTapState, -1, 0f);
                if (tapsLeft <= 0)
                    Release();
            }
        }

        void Release()
        {
            counting = false;
            released = true;
            if (burstAnimation && burstAnimation.currentFrame < kReleaseFrame)
                user.animation.PlayAtFrame(kBurstClip, kReleaseFrame, true);
        }

        // Where the platform reports touches, the pointer that they simulate is not counted as well.
        static int NewTouches()
        {
            if (Input.touchCount == 0)
                return PointerWentDown() ? 1 : 0;
            int began = 0;
            for (int i = 0; i < Input.touchCount; ++i)
                if (Input.GetTouch(i).phase == TouchPhase.Began)
                    ++began;
            return began;
        }

        protected override void OnFinish()
        {
            counting = false;
            burstAnimation = null;
            DespawnPooled(tapEffect);
            tapEffect = null;
        }

        public int GetTapsLeft() { return tapsLeft; }
        public bool IsReleased() { return released; }
    }
}
