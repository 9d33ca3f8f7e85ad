using System.Collections.Generic;
using Battle;

namespace Flow
{
    // Blasts when charged; waits while its countdown runs; else charges.
    public class CountdownChooser : EnemyActionChooser
    {
        GuardBC kind;

        protected override void Awake()
        {
            base.Awake();
            kind = KindOf<GuardBC>();
        }

        public override EnemyActionChoice ChooseAction(List<BattleCharacter> candidates, BattleController controller,
                                                      int actionNumber)
        {
            if (!kind)
                return ChooseForOtherKind(candidates);
            if (kind.guardUp)
                return Targeted(EnemyActionNames.kChargedBlast, candidates);
            if (kind.reguardCountdown > 0)
                return Nothing();
            return Untargeted(EnemyActionNames.kCharge);
        }
    }
}
