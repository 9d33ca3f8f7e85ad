using System.Collections.Generic;

namespace Battle
{
    // The juggler (the stance kind) shows off what it holds: stance 1 and the stance clip, the flourish of
    // StanceShiftAction. It takes no other user.
    public class JuggleFlourishAction : StanceShiftAction
    {
        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            shieldUser = null;
        }

        protected override string NeededUser() { return "of the stance kind"; }
    }
}
