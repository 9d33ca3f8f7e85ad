using System.Collections.Generic;
using Battle;

namespace Flow
{
    // In its special stance one stance attack; otherwise a heavy or a quick attack.
    public class StanceChooser : EnemyActionChooser
    {
        public float probability = 0.5f;
        StanceBC kind;

        protected override void Awake()
        {
            base.Awake();
            kind = KindOf<StanceBC>();
        }

        public override EnemyActionChoice ChooseAction(List<BattleCharacter> candidates, BattleController controller,
                                                      int actionNumber)
        {
            if (!kind)
                return ChooseForOtherKind(candidates);
            if (kind.GetStance() == 1)
                return Untargeted(EnemyActionNames.kStanceAttack);
            return Chance(probability) ? Targeted(EnemyActionNames.kHeavyAttack, candidates)
                                  : Targeted(EnemyActionNames.kQuickAttack, candidates);
        }
    }
}
