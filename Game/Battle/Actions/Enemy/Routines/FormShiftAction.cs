using System.Collections;
using System.Collections.Generic;
using NorvoEngine;

namespace Battle
{
    // The two-form enemy takes its second form with the enter clip.
    public class FormShiftAction : BattleAction
    {
        public AudioClip swingSound;
        protected FormBC formUser;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            formUser = user as FormBC;
        }

        public override IEnumerator Perform()
        {
            if (!CheckUser(formUser, "of the two-form kind"))
                yield break;
            formUser.StartFormChange();
            PlaySound(swingSound);
            yield return WaitForUser();
        }
    }
}
