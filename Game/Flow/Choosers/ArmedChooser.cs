using System.Collections.Generic;
using Battle;

namespace Flow
{
    // Attacks while armed (its mode is not 0), else arms itself.
    public class ArmedChooser : EnemyActionChooser
    {
        AltIdleBC kind;

        protected override void Awake()
        {
            base.Awake();
            kind = KindOf<AltIdleBC>();
        }

        public override EnemyActionChoice ChooseAction(List<BattleCharacter> candidates, BattleController controller,
                                                      int actionNumber)
        {
            if (!kind)
                return ChooseForOtherKind(candidates);
            return kind.GetMode() != 0 ? Targeted(EnemyActionNames.kArmedAttack, candidates) : Untargeted(EnemyActionNames.kArm);
        }
    }
}
