using System.Collections;
using System.Collections.Generic;
using NorvoEngine;

namespace Battle
{
    // The toggling enemy enters its toggled stance; its sound comes soundDelay seconds after the start.
    public class ToggleShiftAction : BattleAction
    {
        public AudioClip swingSound;
        protected ToggleBC toggleUser;
        public float soundDelay; // seconds

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            toggleUser = user as ToggleBC;
        }

        public override IEnumerator Perform()
        {
            if (!CheckUser(toggleUser, "of the toggling kind"))
                yield break;
            PlaySoundAfter(swingSound, soundDelay);
            toggleUser.StartToggleOn();
            yield return WaitForUser();
        }
    }
}
