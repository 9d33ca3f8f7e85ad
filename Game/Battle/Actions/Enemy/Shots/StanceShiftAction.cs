using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // A stance enemy takes its second stance and plays the stance clip, its sound soundDelay seconds on;
    // the move lasts as long as the clip. The user is the stance kind (StanceBC, stance 1 unforced) or the
    // spitting enemy with its shield stance (ShieldStanceBC).
    public class StanceShiftAction : BattleAction
    {
        public const string kStanceClip = "Stance";

        public AudioClip moveSound;
        public float soundDelay; // seconds
        protected StanceBC stanceUser;
        protected ShieldStanceBC shieldUser;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            stanceUser = user as StanceBC;
            shieldUser = user as ShieldStanceBC;
        }

        protected virtual string NeededUser() { return "of the stance or the shield-stance kind"; }

        public override IEnumerator Perform()
        {
            if (!stanceUser && !shieldUser)
            {
                Debug.LogError(GetType().Name + " " + name + ": needs a user " + NeededUser());
                yield break;
            }
            if (stanceUser)
                stanceUser.SetStance(1, false);
            else
                shieldUser.SetStance(1);
            PlaySoundAfter(moveSound, soundDelay);
            if (!user.animation)
                yield break;
            user.animation.Play(kStanceClip, false, true, false);
            CompositeAnimation clip = user.animation.GetActiveAnimation();
            while (clip && clip.IsPlaying)
                yield return null;
        }
    }
}
