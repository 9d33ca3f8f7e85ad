using System.Collections.Generic;
using Battle;

namespace Flow
{
    // Shield up: bash; below its group limit sometimes summons; otherwise raises the shield.
    public class GroupLimitChooser : EnemyActionChooser
    {
        public float probability = 0.5f;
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
            if (kind.groupMembers.Count < kind.groupLimit && Chance(probability))
                return Untargeted(EnemyActionNames.kSummon);
            return Targeted(EnemyActionNames.kRaiseShield, candidates);
        }
    }
}
