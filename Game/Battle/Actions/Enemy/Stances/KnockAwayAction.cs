using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // The enemy with the second idle swings, rushes the target back and leaves it knocked away for turns
    // turns, then walks home and faces left. It deals no damage.
    public class KnockAwayAction : BattleAction
    {
        public const string kSwingClip = "Swing";
        public const string kHitClip = "KnockHit";
        public const string kAfterClip = "KnockEnd";
        const int kHitFrame = 16;
        static readonly Vector3 kShakeStrength = new Vector3(5f, 3f, 0f);
        const float kShakeSeconds = 1f;
        const float kEndWait = 0.5f;

        public AudioClip moveSound;
        public float soundDelay; // seconds
        public AudioClip secondSound;
        protected AltIdleBC modeUser;
        protected BattleCharacter target;
        public int turns = 2;
        public float pushSpeed = 200f; // world units per second
        public Vector3 pushOffset = new Vector3(0f, -5f, 0f);
        public float pushFactor = 1.5f; // kept for the prefab data; nothing reads it
        protected Vector3 homePosition;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            modeUser = user as AltIdleBC;
            target = targets != null && targets.Count > 0 ? targets[0] : null;
            homePosition = user ? user.transform.position : Vector3.zero;
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(modeUser, "of the second-idle kind"))
                yield break;
            modeUser.SetMode(0);
            CharacterAnimationController animation = user.animation;
            CompositeAnimation clip = null;
            if (animation)
            {
                animation.SetRepeat(false);
                animation.Play(kSwingClip, false, true, false);
                clip = animation.GetActiveAnimation();
            }
            PlaySoundAfter(moveSound, soundDelay);
            while (clip && clip.IsPlaying && clip.currentFrame < kHitFrame)
                yield return null;
            if (animation)
                animation.Play(kHitClip, true, true, false);
            Vector3 to = target.transform.position + pushOffset;
            float seconds = pushSpeed > 0f ? Vector3.Distance(user.transform.position, to) / pushSpeed : 0f;
            Lerpwork.To(user.transform, seconds, new LerpworkParams().Prop("position", to).Ease(EaseKind.Linear));
            ShakeCamera(kShakeSeconds, kShakeStrength);
            if (animation)
            {
                animation.SetRepeat(true);
                animation.Play(kAfterClip, false, true, false);
                clip = animation.GetActiveAnimation();
            }
            PlaySound(secondSound);
            target.AddStatusEffect(typeof(KnockedAwayEffect), turns, "");
            while (clip && clip.IsPlaying)
                yield return null;
            yield return new WaitForSeconds(Mathf.Max(kEndWait, seconds));
            if (user.movement)
                yield return controller.StartCoroutine(user.movement.MoveToAndFace(homePosition, Direction.Left));
            else
            {
                user.transform.position = homePosition;
                if (user.facingSource)
                    user.facingSource.SetFacing(Direction.Left);
            }
        }
    }
}
