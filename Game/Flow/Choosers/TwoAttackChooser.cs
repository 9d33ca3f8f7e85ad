using System.Collections.Generic;
using Battle;

namespace Flow
{
    // One of two attacks.
    public class TwoAttackChooser : EnemyActionChooser
    {
        public float probability = 0.25f;

        public override EnemyActionChoice ChooseAction(List<BattleCharacter> candidates, BattleController controller,
                                                      int actionNumber)
        {
            return Chance(probability) ? Targeted(EnemyActionNames.kDoubleSlash, candidates)
                                  : Targeted(EnemyActionNames.kSlash, candidates);
        }
    }
}
