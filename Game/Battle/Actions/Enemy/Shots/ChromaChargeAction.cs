using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // The colour shifter charges: from frame 78 of its charge clip it flies for the rest of the clip to 5
    // below the target's strike position, the window closing as it arrives; an unblocked blow burns for 3
    // turns at the chance. Then it flies back as fast.
    public class ChromaChargeAction : BattleAction
    {
        public const string kChargeClip = "ChargeRush";
        const int kLeaveFrame = 78;
        static readonly Vector3 kArrivalOffset = new Vector3(0f, -5f, 0f);

        public AudioClip swingSound;
        protected BattleCharacter target;
        protected TapStar tapStar;
        protected TargetMarker targetMarker;
        protected ChromaBC chromaUser;
        protected Vector3 homePosition;
        public float power = 1.0f;
        public float chance = 1.0f;
        public int turns = 3;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            chromaUser = user as ChromaBC;
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            TakeStarAndMarker(out tapStar, out targetMarker);
            homePosition = user ? user.transform.position : Vector3.zero;
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(chromaUser, "of the colour-shifting kind"))
                yield break;
            CompositeAnimation clip = UserClip(kChargeClip);
            if (!clip)
            {
                Debug.LogError("ChromaChargeAction " + name + ": the user has no " + kChargeClip + " clip");
                yield break;
            }
            float f = clip.FrameDuration;
            float flight = Mathf.Max(0, clip.FrameCount - kLeaveFrame) * f;
            StartCue(kLeaveFrame * f + flight);
            CompositeAnimation charge = StartSwing(kChargeClip, target, targetMarker, swingSound);
            while (charge && charge.IsPlaying && charge.currentFrame < kLeaveFrame)
                yield return null;
            IEnumerator window = Flight(user.transform, target.GetStrikePosition() + kArrivalOffset, flight,
                                        EaseKind.Linear, target, tapStar);
            while (window.MoveNext())
                yield return window.Current;
            Attack(user, target, power, true, true);
            MaybeAddEffect(target, typeof(BurnEffect), chance, turns);
            HideMarker(targetMarker);
            LerpworkTween back = Lerpwork.To(user.transform, flight,
                                             new LerpworkParams().Prop("position", homePosition).Ease(EaseKind.Linear));
            while (!back.isComplete)
                yield return null;
            user.animation.PlayDefault(true);
        }

        protected override BattleCharacter GetHintTarget() { return target; }

        protected override void OnFinish()
        {
            GiveBack(ref tapStar);
            GiveBack(ref targetMarker);
        }
    }
}
