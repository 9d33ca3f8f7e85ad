using NorvoEngine;

namespace Battle
{
    // The script an encounter may carry for one battle: subclasses give special win conditions. The base
    // ends the battle at the first check.
    public class BattleScript : MonoBehaviour
    {
        protected BattleController controller;

        public virtual bool EndsBattle() { return true; }

        public virtual void Attach(BattleController controller) { this.controller = controller; }
    }
}
