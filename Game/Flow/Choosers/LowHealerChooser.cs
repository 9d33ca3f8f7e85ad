using System.Collections.Generic;
using Battle;

namespace Flow
{
    // The healer rule with a lower threshold.
    public class LowHealerChooser : EnemyActionChooser
    {
        public float probability = 0.25f;

        public override EnemyActionChoice ChooseAction(List<BattleCharacter> candidates, BattleController controller,
                                                      int actionNumber)
        {
            EnemyActionChoice heal = ChooseHeal(probability, EnemyActionNames.kHeal);
            return heal ?? Targeted(EnemyActionNames.kStaffHit, candidates);
        }
    }
}
