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

        // A watched enemy is down at 0 HP; no target is never met.
        protected static bool IsDown(BattleCharacter target)
        {
            return target && target.stats && target.stats.values.currentHP == 0;
        }
    }
}
