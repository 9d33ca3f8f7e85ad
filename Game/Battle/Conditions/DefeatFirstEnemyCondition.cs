using NorvoEngine;

namespace Battle
{
    // Won once the battle's first enemy, as the list stood at Setup, is down.
    public class DefeatFirstEnemyCondition : VictoryCondition
    {
        public BattleCharacter target;

        public override void Setup(BattleController controller)
        {
            base.Setup(controller);
            target = controller && controller.Enemies.Count > 0 ? controller.Enemies[0] : null;
        }

        public override bool IsMet() { return IsDown(target); }
    }
}
