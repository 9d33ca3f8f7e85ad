using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // The gem enemy leaves its form, rushes at the first target and holds it: no damage, only a stun for
    // grabTurns turns (the grabbed character loses its turns). Then it walks home and faces as before.
    public class GemGrabAction : BattleAction
    {
        public const string kWindUpClip = "GrabWindUp";
        public const string kRushClip = "GrabRush";
        public const string kGrabClip = "GrabHold";
        public const int kRushFrame = 16;
        const float kAfterGrab = 0.5f;  // seconds
        const float kShakeSeconds = 1.0f;
        static readonly Vector3 kShakeAmplitude = new Vector3(5f, 3f, 0f);

        public AudioClip grabSound;
        public AudioClip holdSound;
        protected FormBC gem;
        protected BattleCharacter target;
        public float rushSpeed = 200f; // world units per second
        public Vector3 grabOffset = new Vector3(0f, -5f, 0f);
        public int grabTurns = 2;
        public Vector3 homePosition;
        public int homeDirection;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            gem = user as FormBC;
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            if (user)
            {
                homePosition = user.transform.position;
                homeDirection = (int)(user.facingSource ? user.facingSource.direction : Direction.Left);
            }
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(gem && gem.animation && gem.animation.HasClip(kWindUpClip), "of the two-form kind, with a wind-up clip"))
                yield break;
            CharacterAnimationController animation = gem.animation;
            gem.SetForm(false, false);
            animation.SetRepeat(false);
            animation.Play(kWindUpClip, true, true, false);
            PlaySound(grabSound);
            yield return StartCoroutine(WaitForFrame(animation.GetActiveAnimation(), kRushFrame));
            if (animation.HasClip(kRushClip))
                animation.Play(kRushClip, true, true, false);
            LerpworkTweener rush = Lerpwork.To(gem.transform, rushSpeed,
                                               new LerpworkParams().Prop("position", target.transform.position + grabOffset)
                                                   .Ease(EaseKind.Linear)
                                                   .SpeedBased());
            yield return StartCoroutine(rush.WaitForCompletion());
            CameraShaker shaker = StageShaker();
            if (shaker)
                shaker.Shake(kShakeSeconds, kShakeAmplitude, true, shaker.damping);
            animation.SetRepeat(true);
            if (animation.HasClip(kGrabClip))
                animation.Play(kGrabClip, true, true, false);
            PlaySound(holdSound);
            target.AddStatusEffect(typeof(StunEffect), grabTurns, "");
            yield return StartCoroutine(WaitWhilePlaying(animation.GetActiveAnimation()));
            yield return new WaitForSeconds(kAfterGrab);
            if (gem.movement)
                yield return StartCoroutine(gem.movement.MoveToAndFace(homePosition, (Direction)homeDirection));
        }
    }
}
