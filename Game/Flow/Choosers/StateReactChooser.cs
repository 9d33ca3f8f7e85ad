using System.Collections.Generic;
using Battle;

namespace Flow
{
    // Counters while in special state 1; otherwise sometimes focuses, else attacks.
    public class StateReactChooser : EnemyActionChooser
    {
        public float probability = 0.2f;

        public override EnemyActionChoice ChooseAction(List<BattleCharacter> candidates, BattleController controller,
                                                      int actionNumber)
        {
            if (character.combatFlags.modeA)
                return Targeted(EnemyActionNames.kCounter, candidates);
            return Chance(probability) ? Untargeted(EnemyActionNames.kFocus)
                                  : Targeted(EnemyActionNames.kAttack, candidates);
        }
    }
}
