using System.Collections.Generic;
using Battle;

namespace Flow
{
    // Heals the weakest ally at or below its threshold; otherwise attacks.
    public class HealerChooser : EnemyActionChooser
    {
        public float probability = 0.4f;

        public override EnemyActionChoice ChooseAction(List<BattleCharacter> candidates, BattleController controller,
                                                      int actionNumber)
        {
            EnemyActionChoice heal = ChooseHeal(probability, EnemyActionNames.kHeal);
            return heal ?? Targeted(EnemyActionNames.kStaffHit, candidates);
        }
    }
}
