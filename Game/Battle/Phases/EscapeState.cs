using System.Collections;
using NorvoEngine;

namespace Battle
{
    // State 11: a battle ended by RequestEnd waits its hand-over time, then is cleaned up.
    public class EscapeState : BattlePhase
    {
        public float handOverSeconds = 1.5f;

        public override BattleState GetState() { return BattleState.Escape; }

        public override void Enter(BattleController controller, object[] args)
        {
            base.Enter(controller, args);
            Run(HandOver());
        }

        IEnumerator HandOver()
        {
            yield return new WaitForSeconds(handOverSeconds);
            yield return controller.StartCoroutine(controller.CleanUpBattle());
        }
    }
}
