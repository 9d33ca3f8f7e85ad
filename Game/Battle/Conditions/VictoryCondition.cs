using NorvoEngine;

namespace Battle
{
    // A battle's extra way to be won: the controller instantiates the setup's condition prefab at battle
    // start, calls Setup once, and asks IsMet at the end of every turn before it looks at the enemies. The
    // base is met at once.
    public class VictoryCondition : MonoBehaviour
    {
        protected BattleController controller;

        public virtual bool IsMet() { return true; }

        public virtual void Setup(BattleController controller) { this.controller = controller; }

        // A watched enemy is down at 0 HP, or once it has left the battle's enemies: a felled enemy goes back
        // to the pool when its defeat has played, and the pool restores its health at once. No target is
        // never met.
        protected bool IsDown(BattleCharacter target)
        {
            if (!target)
                return false;
            if (target.stats && target.stats.values.currentHP == 0)
                return true;
            return controller && !controller.Enemies.Contains(target);
        }
    }
}
