using System.Collections;
using NorvoEngine;

namespace Battle
{
    // What the default phases share: the controller they were entered with and a number of their own.
    public abstract class BattlePhase : IBattleState
    {
        protected BattleController controller;

        public virtual void Enter(BattleController controller, object[] args) { this.controller = controller; }

        public virtual void Exit() {}

        public abstract BattleState GetState();

        protected static T Arg<T>(object[] args, int index) where T : class
        {
            return args != null && index < args.Length ? args[index] as T : null;
        }

        protected static int IndexArg(object[] args, int fallback)
        {
            return args != null && args.Length > 0 && args[0] is int ? (int)args[0] : fallback;
        }

        protected void Run(IEnumerator sequence)
        {
            if (controller)
                controller.StartCoroutine(sequence);
        }
    }
}
