using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // The item carrier's grab: a faded carrier fades in first; at the reach frame of the steal clip its
    // grabber reaches for the target, and the defended blow lands as the reach completes, 36 frames into
    // the clip. The window is timed on the clip's clock, so it opens before the reach starts.
    public class ShedThrowAction : BattleAction
    {
        const int kBlowFrame = ShedStealAction.kReachFrame + kExtendFrames;
        const int kExtendFrames = 4, kRetractFrames = 8; // of the steal clip

        public AudioClip swingSound;
        protected ShedBC shedUser;
        protected BattleCharacter target;
        protected TapStar tapStar;
        protected TargetMarker targetMarker;
        protected Grabber grabber;
        public float power = 1.0f;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            shedUser = user as ShedBC;
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            TakeStarAndMarker(out tapStar, out targetMarker);
            grabber = SpawnPooled<Grabber>(Grabber.kPrefabName);
            if (grabber)
                grabber.gameObject.SetActive(false);
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(shedUser, "of the item-carrying kind"))
                yield break;
            CompositeAnimation clip = UserClip(ShedStealAction.kStealClip);
            if (!clip || !grabber)
            {
                Debug.LogError("ShedThrowAction " + name + ": needs the " + ShedStealAction.kStealClip +
                               " clip and a pooled " + Grabber.kPrefabName);
                yield break;
            }
            if (shedUser.combatFlags.guarded)
            {
                shedUser.StartFadeIn();
                yield return WaitForUser();
                if (EndsOnFadeIn())
                    yield break;
            }
            float frameSeconds = clip.FrameDuration;
            StartCue(kBlowFrame * frameSeconds);
            ShowMarker(targetMarker, target);
            if (!SwingAtReach())
                PlaySound(swingSound);
            user.animation.Play(ShedStealAction.kStealClip, false, true, false);
            CharacterAnimation steal = user.animation.GetActiveAnimation();
            if (steal)
                controller.StartCoroutine(BlowWindow(steal, kBlowFrame * frameSeconds));
            while (steal && steal.IsPlaying && steal.currentFrame < ShedStealAction.kReachFrame)
                yield return null;
            float distance = grabber.AimAt(ShedStealAction.GrabberOrigin(user), target.GetCenter());
            grabber.SetSortingOrder(user.animation.GetSortingOrder());
            grabber.gameObject.SetActive(true);
            LerpworkTweener reach = Lerpwork.To(grabber, kExtendFrames * frameSeconds,
                                                new LerpworkParams().Prop(Grabber.kLengthProperty, distance).Ease(EaseKind.Linear));
            if (SwingAtReach())
                PlaySoundAfter(swingSound, SwingDelay());
            if (reach != null)
                yield return StartCoroutine(reach.WaitForCompletion());
            Attack(user, target, power, true, true);
            ExpireTapWindow();
            HideMarker(targetMarker);
            LerpworkTweener back = Lerpwork.To(grabber, kRetractFrames * frameSeconds,
                                               new LerpworkParams().Prop(Grabber.kLengthProperty, Grabber.kRestingLength)
                                                   .Ease(EaseKind.Linear));
            if (back != null)
                yield return StartCoroutine(back.WaitForCompletion());
            grabber.gameObject.SetActive(false);
            while (steal && steal.IsPlaying)
                yield return null;
            user.animation.PlayDefault(true);
        }

        // Whether the swing sound waits for the reach to start, SwingDelay seconds on, instead of coming
        // with the clip.
        protected virtual bool SwingAtReach() { return false; }
        protected virtual float SwingDelay() { return 0f; }

        // A move that only leaves the faded mode when it finds its user in it.
        protected virtual bool EndsOnFadeIn() { return false; }

        // The defence window before the blow at blowTime seconds of the steal clip.
        protected virtual IEnumerator BlowWindow(CompositeAnimation steal, float blowTime)
        {
            return ClipWindow(steal, blowTime, target, tapStar);
        }

        public TapStar GetTapStar() { return tapStar; }

        protected override BattleCharacter GetHintTarget() { return target; }

        protected override void OnFinish()
        {
            GiveBack(ref tapStar);
            GiveBack(ref targetMarker);
            GiveBack(ref grabber);
        }

        public Grabber GetGrabber() { return grabber; }
    }
}
