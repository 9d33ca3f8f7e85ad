using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // The enemy with the second idle takes mode 1: a shift clip with the second one queued after it, and a
    // short pause once both have played.
    public class ModeShiftAction : BattleAction
    {
        public const string kShiftClip = "ModeShift";
        public const string kShiftEndClip = "ModeShiftEnd";
        const float kEndWait = 0.25f;

        public AudioClip moveSound;
        public float soundDelay; // seconds
        protected AltIdleBC modeUser;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            modeUser = user as AltIdleBC;
        }

        public override IEnumerator Perform()
        {
            if (!CheckUser(modeUser, "of the second-idle kind"))
                yield break;
            modeUser.SetMode(1);
            CharacterAnimationController animation = modeUser.animation;
            if (animation)
            {
                animation.Play(kShiftClip, false, true, false);
                if (animation.HasClip(kShiftEndClip))
                    animation.PlayQueued(kShiftEndClip, false, true);
            }
            PlaySoundAfter(moveSound, soundDelay);
            while (animation && (animation.IsPlayingClip(kShiftClip) || animation.IsQueued(kShiftEndClip) ||
                                 animation.IsPlayingClip(kShiftEndClip)))
                yield return null;
            yield return new WaitForSeconds(kEndWait);
        }
    }
}
