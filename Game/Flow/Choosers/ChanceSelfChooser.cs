using System.Collections.Generic;
using Battle;

namespace Flow
{
    // Mostly roars (untargeted); otherwise attacks.
    public class ChanceSelfChooser : EnemyActionChooser
    {
        public float probability = 0.75f;

        public override EnemyActionChoice ChooseAction(List<BattleCharacter> candidates, BattleController controller,
                                                      int actionNumber)
        {
            return Chance(probability) ? Untargeted(EnemyActionNames.kRoar)
                                  : Targeted(EnemyActionNames.kAttack, candidates);
        }
    }
}
