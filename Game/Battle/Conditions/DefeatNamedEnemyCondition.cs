using NorvoEngine;

namespace Battle
{
    // Won once the enemy with the fixed identifier is down; of two such enemies the first in list order
    // is watched. Without one the battle is won only by defeating all.
    public class DefeatNamedEnemyCondition : VictoryCondition
    {
        public const string kEnemyId = "Warlord";
        public BattleCharacter target;

        public override void Setup(BattleController controller)
        {
            base.Setup(controller);
            target = controller ? controller.FindEnemyById(kEnemyId) : null;
        }

        public override bool IsMet() { return IsDown(target); }
    }
}
