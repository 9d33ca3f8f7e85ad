using System.Collections.Generic;
using Battle;

namespace Flow
{
    // The same rule as CountdownAttackChooser, for a second set of enemies.
    public class CountdownAttackChooserB : EnemyActionChooser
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
            if (!kind.guardUp && kind.reguardCountdown <= 0)
                return Untargeted(EnemyActionNames.kCharge);
            return Targeted(EnemyActionNames.kChargedBlast, candidates);
        }
    }
}
