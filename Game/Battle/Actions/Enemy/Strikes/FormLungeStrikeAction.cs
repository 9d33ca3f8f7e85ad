using System.Collections;
using System.Collections.Generic;
using NorvoEngine;

namespace Battle
{
    // The lunge of the enemy with a second form: back to its normal form first, then the lunge on a clip
    // of its own, landing 20 below the target.
    public class FormLungeStrikeAction : LungeStrikeAction
    {
        public const string kFormLungeClip = "FormLunge";

        protected FormBC formUser;

        public FormLungeStrikeAction() { landingOffset = new Vector3(0f, -20f, 0f); }

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            formUser = user as FormBC;
            base.Begin(user, targets, controller, sourceAction);
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(formUser, "of the form kind"))
                return Nothing();
            formUser.SetForm(false, false);
            return base.Perform();
        }

        static IEnumerator Nothing() { yield break; }

        protected override string LeapClip() { return kFormLungeClip; }
    }
}
