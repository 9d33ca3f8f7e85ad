using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using World;

namespace Battle
{
    // The scripted enemy turn: the first enemy uses the given move on the Sage, then the round ends (the
    // party never waits for a second enemy turn).
    public class TutorialEnemyTurnState : EnemyTurnState
    {
        public const float kAfterMove = 0.5f;
        readonly IAction move;

        public TutorialEnemyTurnState(IAction move) { this.move = move; }

        public override IEnumerator RunTurn()
        {
            yield return new WaitForSeconds(controller.TurnStartDelay);
            BattleCharacter enemy = controller.Enemies.Count > 0 ? controller.Enemies[0] : null;
            PlayerCharacter target = controller.FindPartyMember(Character.Sage);
            if (enemy && enemy.abilities.Count > 0)
            {
                BattleAction spawned;
                if (!target || !target.GetCombatant())
                    Debug.LogError("TutorialEnemyTurnState: no party member " + Character.Sage + " to strike");
                else if (ActionRunner.TryBegin(controller, enemy, Targets(target), move, out spawned, false))
                {
                    yield return controller.StartCoroutine(RunAction(spawned));
                    targets.Clear();
                    yield return new WaitForSeconds(kAfterMove);
                }
            }
            controller.ContinueTo(BattleState.RoundEnd, null);
        }

        List<BattleCharacter> Targets(PlayerCharacter target)
        {
            targets.Clear();
            targets.Add(target.GetCombatant());
            return targets;
        }
    }
}
