using System.Collections;
using Flow;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // An enemy dashes up to its target and strikes twice, each blow behind its own window and star; a
    // blocked first blow ends the combo. The camera zooms in for the blows, shakes at each and flashes
    // white at the second.
    public class RushComboAction : StrikeAction
    {
        public const string kSecondAttackClip = "Attack2";
        static readonly Color kFlashColour = new Color(1f, 1f, 1f, 0.75f);
        const float kFlashSeconds = 0.05f;

        public int secondHitFrame = 17;
        public float firstShakeSeconds = 0.2f;
        public float firstShakeStrength = 1f;
        public float secondShakeSeconds = 0.4f;
        public float secondShakeStrength = 2f;
        protected int blows; // the blows landed by this run

        public RushComboAction() { hitFrame = 15; }

        public override IEnumerator Perform()
        {
            if (!CheckMove(true, "with two attack clips"))
                yield break;
            CompositeAnimation first = UserClip(kAttackClip);
            CompositeAnimation second = UserClip(kSecondAttackClip);
            if (!first || !second)
            {
                Debug.LogError(GetType().Name + " " + name + ": the user needs the " + kAttackClip + " and " +
                               kSecondAttackClip + " clips");
                yield break;
            }
            blows = 0;
            user.animation.SetRepeat(false);
            Vector3 strikePosition = target.GetStrikePosition();
            if (user.movement)
                yield return controller.StartCoroutine(user.movement.RunTo(strikePosition, true, true, 1f));
            else
                user.transform.position = strikePosition;
            if (cachedComponent)
                controller.StartCoroutine(cachedComponent.ZoomIn());
            yield return controller.StartCoroutine(Blow(kAttackClip, hitFrame, firstShakeSeconds, firstShakeStrength));
            if (!hitBlocked)
            {
                yield return controller.StartCoroutine(
                    Blow(kSecondAttackClip, secondHitFrame, secondShakeSeconds, secondShakeStrength));
                FlashScreen(kFlashSeconds, kFlashColour);
            }
            if (cachedComponent)
                yield return controller.StartCoroutine(cachedComponent.ZoomOut());
            if (user.movement)
                yield return controller.StartCoroutine(user.movement.RunTo(homePosition, false, false, 1f));
            else
                user.transform.position = homePosition;
            if (user.facingSource)
                user.facingSource.SetFacing((Direction)savedDirection);
            user.animation.SetRepeat(true);
            user.animation.PlayDefault(true);
        }

        // One swing: the cue, the clip, the window closing at frame and the blow on that frame.
        IEnumerator Blow(string clipName, int frame, float shakeSeconds, float shakeStrength)
        {
            CompositeAnimation clip = user.animation.GetClip(clipName).animation;
            float blowTime = frame * clip.FrameDuration;
            StartCue(blowTime);
            PlaySound(swingSound);
            user.animation.Play(clipName, true, true, false);
            CompositeAnimation playing = user.animation.GetActiveAnimation();
            if (!playing)
                yield break;
            IEnumerator window = ClipWindow(playing, blowTime, target, tapStar);
            while (window.MoveNext())
                yield return window.Current;
            while (playing.IsPlaying && playing.currentFrame < frame)
                yield return null;
            ShakeCamera(shakeSeconds, new Vector3(shakeStrength, shakeStrength, 0f));
            Attack(user, target, power, true, true);
            ExpireTapWindow();
            ++blows;
            while (playing.IsPlaying)
                yield return null;
        }

        public int GetBlows() { return blows; }
    }
}
