using System.Collections;
using System.Collections.Generic;
using NorvoEngine;

namespace Battle
{
    // The guarding enemy raises its guard.
    public class GuardShiftAction : BattleAction
    {
        public AudioClip swingSound;
        protected GuardBC guardUser;

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            guardUser = user as GuardBC;
        }

        public override IEnumerator Perform()
        {
            if (!CheckUser(guardUser, "of the guard kind"))
                yield break;
            guardUser.StartGuardUp();
            PlaySound(swingSound);
            yield return WaitForUser();
        }
    }
}
