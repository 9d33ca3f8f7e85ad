using System.Collections.Generic;
using Battle;

namespace Flow
{
    // Heals the weakest ally at or below a quarter of its health; otherwise claws or bites.
    public class HealerAttackerChooser : EnemyActionChooser
    {
        const float kHealThreshold = 0.25f;

        public override EnemyActionChoice ChooseAction(List<BattleCharacter> candidates, BattleController controller,
                                                      int actionNumber)
        {
            EnemyActionChoice heal = ChooseHeal(kHealThreshold, EnemyActionNames.kHeal);
            if (heal != null)
                return heal;
            return Chance(0.5f) ? Targeted(EnemyActionNames.kClaw, candidates) : Targeted(EnemyActionNames.kBite, candidates);
        }
    }
}
