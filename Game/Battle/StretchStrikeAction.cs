using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;

namespace Battle
{
    // A charged part of the three-part boss lets go: its animation turns toward the target while it plays
    // its release, and at hitFrame its flicker sprite stretches to the target, its spin object sits at the
    // far end, the target flashes white and an undefended blow lands. No window opens and no tap blocks.
    public class StretchStrikeAction : BattleAction
    {
        const float kTurnSeconds = 0.2f;
        const float kFlashSeconds = 0.1f;
        const float kDegreesPerRadian = 57.29578f;

        public AudioClip swingSound;
        public float swingDelay; // seconds
        public float power = 1.0f;
        public int hitFrame; // of the part's release clip
        protected BattleCharacter target;
        protected LayeredBC layeredUser;
        CompositeAnimation releasing;
        TintRequest flash;
        bool blowLanded;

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
            Transform turning = layeredUser.animation.transform;
            layeredUser.StartRelease();
            releasing = layeredUser.animation.GetActiveAnimation();
            Vector3 d = target.GetCenter() - turning.position;
            float angle = Mathf.Atan2(d.y, d.x) * kDegreesPerRadian;
            Lerpwork.To(turning, kTurnSeconds,
                        new LerpworkParams().Prop("eulerAngles", new Vector3(0f, 0f, angle)).Ease(EaseKind.SineInOut));
            if (releasing)
            {
                releasing.FrameChanged += OnReleaseFrame;
                while (releasing.IsPlaying)
                    yield return null;
                releasing.FrameChanged -= OnReleaseFrame;
            }
            LerpworkTween back = Lerpwork.To(turning, kTurnSeconds,
                                             new LerpworkParams().Prop("eulerAngles", Vector3.zero).Ease(EaseKind.SineInOut));
            while (!back.isComplete)
                yield return null;
        }

        void OnReleaseFrame(int frame)
        {
            if (blowLanded || frame < hitFrame)
                return;
            blowLanded = true;
            PlaySoundAfter(swingSound, swingDelay);
            Stretch();
            flash = target.PushTint(Color.white, Color.white, 1f);
            if (controller)
                controller.StartCoroutine(EndFlashAfter(kFlashSeconds));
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

        void EndFlash()
        {
            if (flash != null && target)
                target.PopTintRequest(flash);
            flash = null;
        }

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
