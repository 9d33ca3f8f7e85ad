using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // An enemy leaps onto its first target from frame 24 of its bite clip (9 frames, ease 7, to 10 below
    // it) behind a window that closes as it lands, and holds it: while held, every later listed frame of
    // the clip bites once and shakes the camera, until the list runs out or the player has tapped tapsLeft
    // times. Then the clip jumps to its release frame and the enemy goes home over the rest of it.
    public class BiteHoldAction : BattleAction
    {
        public const string kBiteClip = "Bite";
        public const string kStrugglePrefab = "BiteStruggle";
        public const string kOtherStruggleState = "StruggleAlt"; // the struggle effect's second state
        public const string kHoldLoopKey = "BiteHoldLoop";
        const int kBiteSoundFrame = 14; // of the bite clip
        const int kLeapFrame = 24;
        const int kLeapFrames = 9;
        const int kReleaseFrame = 163;
        const int kIPhonePlatform = 8, kAndroidPlatform = 11; // platform codes
        static readonly Vector3 kLandingOffset = new Vector3(0f, -10f, 0f);

        public AudioClip biteSound;
        public AudioClip holdLoop;
        protected BattleCharacter target;
        protected CameraShaker shaker;
        protected Animator struggleEffect;
        public string struggleState = "Struggle";
        protected TargetMarker marker;
        protected TapStar tapStar;
        public float power = 1.0f;
        public List<int> hitFrames = new List<int>();
        public int tapsMin = 10;
        public int tapsMax = 20;
        public int tapsLeft;
        protected bool holding;
        public float shakeX = 3.0f;
        public float shakeY = 3.0f;
        public float shakeDuration = 0.5f; // seconds
        protected Vector3 homePosition;
        bool otherState;
        int bites;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            shaker = StageShaker();
            struggleEffect = SpawnPooled<Animator>(kStrugglePrefab);
            marker = SpawnPooled<TargetMarker>(kMarkerPrefab);
            tapStar = SpawnPooled<TapStar>(kTapStarPrefab);
            tapsLeft = NorvoEngine.Random.Range(tapsMin, tapsMax);
            holding = false;
            otherState = false;
            bites = 0;
            homePosition = user ? user.transform.position : Vector3.zero;
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(true, "with a " + kBiteClip + " clip"))
                yield break;
            CompositeAnimation clip = UserClip(kBiteClip);
            if (!clip)
            {
                Debug.LogError(GetType().Name + " " + name + ": the user has no " + kBiteClip + " clip");
                yield break;
            }
            float f = clip.FrameDuration;
            StartCue((kLeapFrame + kLeapFrames) * f);
            ShowMarker(marker, target);
            user.animation.Play(kBiteClip, false, true, false);
            CompositeAnimation bite = user.animation.GetActiveAnimation();
            IEnumerator wait = WaitForFrame(bite, kBiteSoundFrame);
            while (wait.MoveNext())
                yield return wait.Current;
            PlaySound(biteSound);
            wait = WaitForFrame(bite, kLeapFrame);
            while (wait.MoveNext())
                yield return wait.Current;
            LerpworkTween leap = Lerpwork.To(user.transform, kLeapFrames * f,
                                             new LerpworkParams().Prop("position", target.transform.position + kLandingOffset)
                                                 .Ease(EaseKind.CubicIn));
            IEnumerator window = ArrivalWindow(leap, target, tapStar);
            while (window.MoveNext())
                yield return window.Current;

            holding = true;
            if (holdLoop)
                SoundManager.GetInstance().PlayKeyedClip(holdLoop, kHoldLoopKey, 1f, true, 0f, 128,
                                                         SoundManager.EffectsGroup);
            if (struggleEffect)
            {
                struggleEffect.transform.position = target.transform.position;
                struggleEffect.gameObject.SetActive(true);
                struggleEffect.Play(struggleState);
            }
            HideMarker(marker);
            // The hold: a clip that stops before its frames run out lets go too.
            int k = 0;
            while (tapsLeft >= 1 && k < hitFrames.Count && bite && bite.IsPlaying)
            {
                if (bite.currentFrame >= hitFrames[k])
                {
                    Attack(user, target, power, true, true);
                    ++bites;
                    ShakeBite();
                    ++k;
                    continue;
                }
                yield return null;
            }
            holding = false;

            if (bite && bite.FrameCount > kReleaseFrame)
                bite.PlayFromFrame(kReleaseFrame);
            StopHoldLoop();
            wait = WaitForFrame(bite, kReleaseFrame);
            while (wait.MoveNext())
                yield return wait.Current;
            if (struggleEffect)
                struggleEffect.gameObject.SetActive(false);
            int back = bite ? Mathf.Max(0, bite.FrameCount - kReleaseFrame) : 0;
            LerpworkTween home = Lerpwork.To(user.transform, back * f,
                                             new LerpworkParams().Prop("position", homePosition).Ease(EaseKind.SineInOut));
            while (!home.isComplete)
                yield return null;
            user.animation.PlayDefault(true);
        }

        static void StopHoldLoop()
        {
            SoundManager sounds = SoundManager.GetInstance();
            if (sounds.HasKey(kHoldLoopKey))
                sounds.StopKeyed(kHoldLoopKey);
        }

        void ShakeBite()
        {
            if (!shaker)
                return;
            shaker.positionAmplitude = new Vector3(shakeX, shakeY, shaker.positionAmplitude.z);
            shaker.damping = 1.0f;
            shaker.ShakeFor(shakeDuration);
        }

        // While held, each tap this frame frees the victim a little and turns the struggle over.
        protected override void UpdateTapTiming()
        {
            base.UpdateTapTiming();
            if (!holding)
                return;
            int taps = TapsThisFrame();
            if (taps <= 0)
                return;
            tapsLeft -= taps;
            otherState = !otherState;
            if (struggleEffect && struggleEffect.gameObject.activeInHierarchy)
                struggleEffect.Play(otherState ? kOtherStruggleState : struggleState);
        }

        // Handhelds count every finger that came down this frame; a press of the primary pointer with no
        // finger to count (a mouse, or a pointer the platform stands in for) is one tap.
        static int TapsThisFrame()
        {
            int platform = (int)Application.platform;
            int began = 0;
            if (platform == kIPhonePlatform || platform == kAndroidPlatform)
                foreach (Touch touch in Input.touches)
                    if (touch.phase == TouchPhase.Began)
                        ++began;
            return began > 0 ? began : framePointerDown ? 1 : 0;
        }

        protected override BattleCharacter GetHintTarget() { return target; }

        protected override void OnFinish()
        {
            holding = false;
            StopHoldLoop();
            GiveBack(ref struggleEffect);
            GiveBack(ref marker);
            GiveBack(ref tapStar);
            shaker = null;
        }

        public bool IsHolding() { return holding; }
        public Animator GetStruggleEffect() { return struggleEffect; }
        public int GetBites() { return bites; }
    }
}
