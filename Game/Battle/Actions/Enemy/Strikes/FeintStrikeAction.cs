using System.Collections;
using Flow;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // The toggling enemy runs up to 5 below the target's strike position and swings twice, each swing
    // behind its own window and star: the first is a feint that lands nothing, the second lands its blow
    // at hitFrame. Then it walks back, faces as before and leaves its toggled stance.
    public class FeintStrikeAction : StrikeAction
    {
        public const string kFeintClip = "Feint";
        static readonly Vector3 kStrikeOffset = new Vector3(0f, -5f, 0f);

        public int feintFrame;  // of the feint clip: where its window closes
        public float feintWait; // seconds between the swings
        protected ToggleBC toggleUser;

        public override void Begin(BattleCharacter user, System.Collections.Generic.List<BattleCharacter> targets,
                                   BattleController controller, IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            toggleUser = user as ToggleBC;
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(toggleUser, "of the toggling kind"))
                yield break;
            CompositeAnimation feint = UserClip(kFeintClip);
            CompositeAnimation attack = UserClip(kAttackClip);
            if (!feint || !attack)
            {
                Debug.LogError("FeintStrikeAction " + name + ": the user needs the " + kFeintClip + " and " + kAttackClip +
                               " clips");
                yield break;
            }
            blowLanded = false;
            user.animation.SetRepeat(false);
            Vector3 strikePosition = StrikePosition();
            float travel = user.movement ? user.movement.GetTravelTime(strikePosition) : 0f;
            float feintTime = feintFrame * feint.FrameDuration;
            StartCue(travel + feintTime);
            yield return RunTo(strikePosition);

            PlaySound(swingSound);
            user.animation.Play(kFeintClip, true, true, false);
            CompositeAnimation feinting = user.animation.GetActiveAnimation();
            if (feinting)
            {
                IEnumerator window = ClipWindow(feinting, feintTime, target, tapStar);
                while (window.MoveNext())
                    yield return window.Current;
                while (feinting.IsPlaying)
                    yield return null;
            }
            if (feintWait > 0f)
                yield return new WaitForSeconds(feintWait);

            float blowTime = hitFrame * attack.FrameDuration;
            StartCue(blowTime);
            PlaySound(swingSound);
            user.animation.Play(kAttackClip, true, true, false);
            attackAnimation = user.animation.GetActiveAnimation();
            if (attackAnimation)
            {
                IEnumerator blow = FramedBlow(attackAnimation, blowTime, target, tapStar, OnAttackFrame);
                while (blow.MoveNext())
                    yield return blow.Current;
            }
            if (user.movement)
                yield return controller.StartCoroutine(user.movement.MoveToAndFace(homePosition, (Direction)savedDirection));
            else
            {
                user.transform.position = homePosition;
                if (user.facingSource)
                    user.facingSource.SetFacing((Direction)savedDirection);
            }
            user.animation.SetRepeat(true);
            toggleUser.StartToggleOff();
        }

        protected override Vector3 StrikePosition() { return target.GetStrikePosition() + kStrikeOffset; }
    }
}
