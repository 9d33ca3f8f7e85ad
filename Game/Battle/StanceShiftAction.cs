using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;

namespace Battle
{
    // The stance enemy takes its second stance and plays the stance clip.
    public class StanceShiftAction : BattleAction
    {
        public const string kStanceClip = "Stance";

        public AudioClip moveSound;
        public float soundDelay; // seconds
        protected StanceBC stanceUser;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            stanceUser = user as StanceBC;
        }

        public override IEnumerator Perform()
        {
            if (!stanceUser)
            {
                Debug.LogError(GetType().Name + " " + name + ": needs a user of the stance kind");
                yield break;
            }
            stanceUser.SetStance(1, false);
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
