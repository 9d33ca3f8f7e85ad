using System.Collections.Generic;
using Battle;

namespace Flow
{
    // Shield up: bash; otherwise sometimes raises the shield, else spins.
    public class StanceOrSelfChooserB : EnemyActionChooser
    {
        public float probability = 0.25f;
        SummonerBC kind;

        protected override void Awake()
        {
            base.Awake();
            kind = KindOf<SummonerBC>();
        }

        public override EnemyActionChoice ChooseAction(List<BattleCharacter> candidates, BattleController controller,
                                                      int actionNumber)
        {
            if (!kind)
                return ChooseForOtherKind(candidates);
            if (kind.GetStance() == 1)
                return Targeted(EnemyActionNames.kShieldBash, candidates);
            return Chance(probability) ? Untargeted(EnemyActionNames.kRaiseShield)
                                  : Targeted(EnemyActionNames.kSpinAttack, candidates);
        }
    }
}
