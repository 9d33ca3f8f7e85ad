using System.Collections.Generic;
using Battle;

namespace Flow
{
    // Always its one action, untargeted.
    public class SingleActionChooser : EnemyActionChooser
    {
        public override EnemyActionChoice ChooseAction(List<BattleCharacter> candidates, BattleController controller,
                                                      int actionNumber)
        {
            return Untargeted(EnemyActionNames.kBide);
        }
    }
}
