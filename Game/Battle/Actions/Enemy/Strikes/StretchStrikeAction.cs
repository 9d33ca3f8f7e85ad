using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;

namespace Battle
{
    // A charged part of the three-part boss lets go: its animation turns toward the target over aimFrames of
    // its release clip; then its flicker sprite stretches to the target, its spin object sits at the far
    // end and the target flashes white; at hitFrame an undefended blow lands; from returnFrame it turns
    // back. Judged, but no window opens and no tap blocks.
    public class StretchStrikeAction : BattleAction
    {
        const float kTurnSeconds = 0.2f;
        const float kFlashSeconds = 0.1f;
        const float kDegreesPerRadian = 57.29578f;

        public AudioClip swingSound;
        public float swingDelay; // seconds
        public float power = 1.0f;
        public int hitFrame; // of the part's release clip
        public int aimFrames = 17; // the turn toward the target takes these frames; then the limb reaches out
        public int returnFrame = 37; // the turn back starts here and ends with the clip
        protected BattleCharacter target;
        protected LayeredBC layeredUser;
        CompositeAnimation releasing;
        TintRequest flash;
        bool blowLanded;
        bool reached;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            layeredUser = user as LayeredBC;
            target = targets != null && targets.Count > 0 ? targets[0] : null;
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(layeredUser, "of the layered part kind"))
                yield break;
            if (!layeredUser.animation)
            {
                Debug.LogError("StretchStrikeAction " + name + ": the part has no animation");
                yield break;
            }
            blowLanded = false;
            reached = false;
            Transform turning = layeredUser.animation.transform;
            Vector3 rest = turning.localEulerAngles;
            layeredUser.StartRelease();
            releasing = layeredUser.animation.GetActiveAnimation();
            float frameSeconds = releasing ? releasing.FrameDuration : 0f;
            Vector3 d = target.GetCenter() - turning.position;
            float angle = Mathf.Atan2(d.y, d.x) * kDegreesPerRadian;
            Lerpwork.To(turning, aimFrames * frameSeconds,
                        new LerpworkParams().Prop("eulerAngles", new Vector3(rest.x, rest.y, angle)).Ease(EaseKind.SineInOut));
            LerpworkTween back = null;
            if (releasing)
            {
                releasing.FrameChanged += OnReleaseFrame;
                while (releasing.IsPlaying && releasing.currentFrame < aimFrames)
                    yield return null;
                Reach();
                while (releasing.IsPlaying && releasing.currentFrame < returnFrame)
                    yield return null;
                if (releasing.IsPlaying)
                    back = TurnBack(turning, rest, Mathf.Max(0f, ClipLength(releasing) - releasing.time));
                while (releasing.IsPlaying)
                    yield return null;
                releasing.FrameChanged -= OnReleaseFrame;
            }
            Reach();
            if (back == null)
                back = TurnBack(turning, rest, kTurnSeconds);
            while (!back.isComplete)
                yield return null;
        }

        static LerpworkTween TurnBack(Transform turning, Vector3 rest, float seconds)
        {
            return Lerpwork.To(turning, seconds, new LerpworkParams().Prop("eulerAngles", rest).Ease(EaseKind.SineInOut));
        }

        // Once, at aimFrames (or when the clip ends before it): the sound, the limb out to the target and
        // the target's flash.
        void Reach()
        {
            if (reached)
                return;
            reached = true;
            PlaySoundAfter(swingSound, swingDelay);
            Stretch();
            flash = target.PushTint(Color.white, Color.white, 1f);
            if (controller)
                controller.StartCoroutine(EndFlashAfter(kFlashSeconds));
        }

        void OnReleaseFrame(int frame)
        {
            if (blowLanded || frame < hitFrame)
                return;
            blowLanded = true;
            Attack(user, target, power, true, false);
        }

        // The limb reaches the target: its sprite as long as the distance, the spin object at its end.
        void Stretch()
        {
            var limb = layeredUser.flickerSprite as sp2dNineSliceSprite;
            if (!limb)
                return;
            Vector3 d = target.GetCenter() - limb.transform.position;
            float reach = Mathf.Sqrt(d.x * d.x + d.y * d.y);
            limb.SetDimensions(new Vector2(reach, limb.dimensions.y));
            if (layeredUser.spinObject)
            {
                Transform end = layeredUser.spinObject.transform;
                Vector3 at = end.localPosition;
                at.x = reach;
                end.localPosition = at;
            }
        }

        IEnumerator EndFlashAfter(float seconds)
        {
            yield return new WaitForSeconds(seconds);
            EndFlash();
        }

        void EndFlash() { PopTint(target, ref flash); }

        protected override void OnFinish()
        {
            if (releasing)
                releasing.FrameChanged -= OnReleaseFrame;
            releasing = null;
            EndFlash();
        }

        public bool HasLanded() { return blowLanded; }
    }
}
