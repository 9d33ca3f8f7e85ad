using System.Collections.Generic;
using Battle;

namespace Flow
{
    // Blasts from its special state 2; otherwise vanishes into it with its chance.
    public class SpecialStateChooser : EnemyActionChooser
    {
        public float probability = 1.0f;
        ToggleBC kind;

        protected override void Awake()
        {
            base.Awake();
            kind = KindOf<ToggleBC>();
        }

        public override EnemyActionChoice ChooseAction(List<BattleCharacter> candidates, BattleController controller,
                                                      int actionNumber)
        {
            if (!kind)
                return ChooseForOtherKind(candidates);
            if (character.combatFlags.modeB)
                return Targeted(EnemyActionNames.kChargedBlast, candidates);
            return Chance(probability) ? Untargeted(EnemyActionNames.kVanish) : Nothing();
        }
    }
}
