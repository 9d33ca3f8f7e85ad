using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // The shield enemy raises its shield (stance 1) and plays the stance clip.
    public class ShieldStanceShiftAction : BattleAction
    {
        public const string kStanceClip = "ShieldStance";

        public AudioClip moveSound;
        public float soundDelay; // seconds
        protected ShieldStanceBC stanceUser;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            stanceUser = user as ShieldStanceBC;
        }

        public override IEnumerator Perform()
        {
            if (!CheckUser(stanceUser, "of the shield-stance kind"))
                yield break;
            stanceUser.SetStance(1);
            PlaySoundAfter(moveSound, soundDelay);
            if (!stanceUser.animation)
                yield break;
            stanceUser.animation.Play(kStanceClip, false, true, false);
            CompositeAnimation clip = stanceUser.animation.GetActiveAnimation();
            while (clip && clip.IsPlaying)
                yield return null;
        }
    }
}
