using System.Collections.Generic;
using Battle;

namespace Flow
{
    // Shield up: bash; otherwise sometimes raises the shield, else thrusts.
    public class StanceOrSelfChooser : EnemyActionChooser
    {
        public float probability = 0.25f;
        ShieldStanceBC kind;

        protected override void Awake()
        {
            base.Awake();
            kind = KindOf<ShieldStanceBC>();
        }

        public override EnemyActionChoice ChooseAction(List<BattleCharacter> candidates, BattleController controller,
                                                      int actionNumber)
        {
            if (!kind)
                return ChooseForOtherKind(candidates);
            if (kind.GetStance() == 1)
                return Targeted(EnemyActionNames.kShieldBash, candidates);
            return Chance(probability) ? Untargeted(EnemyActionNames.kRaiseShield)
                                  : Targeted(EnemyActionNames.kSpearThrust, candidates);
        }
    }
}
