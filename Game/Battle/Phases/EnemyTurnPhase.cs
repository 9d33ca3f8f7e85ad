using System.Collections;
using System.Collections.Generic;
using NorvoEngine;

namespace Battle
{
    // State 6: after TurnStartDelay each living enemy in turn uses its first learned ability on a random
    // living party member; then the sides switch (state 7). The enemies' own decisions replace the choice.
    public class EnemyTurnPhase : BattlePhase
    {
        readonly List<BattleCharacter> toAct = new List<BattleCharacter>();

        public override BattleState State() { return BattleState.EnemyTurn; }

        public override void Enter(BattleController controller, object[] args)
        {
            base.Enter(controller, args);
            controller.RaiseEnemyTurnStarted();
            Run(TurnSequence());
        }

        IEnumerator TurnSequence()
        {
            yield return new WaitForSeconds(controller.TurnStartDelay);
            toAct.Clear();
            toAct.AddRange(controller.Enemies);
            foreach (BattleCharacter enemy in toAct)
            {
                if (controller.BattleOver)
                    yield break;
                if (!enemy || !enemy.combatFlags.active || !controller.Enemies.Contains(enemy))
                    continue;
                IAction move = enemy.abilities.Count > 0 ? enemy.abilities[0] : null;
                List<BattleCharacter> party = controller.GetSide(null, true);
                if (move == null || party.Count == 0)
                    continue;
                var targets = new List<BattleCharacter> {party[NorvoEngine.Random.Range(0, party.Count)]};
                BattleAction action;
                if (!ActionRunner.TryBegin(controller, enemy, targets, move, out action))
                    continue;
                yield return controller.StartCoroutine(ActionRunner.Play(controller, action, move));
                controller.DefeatFallenPartyMembers();
                if (controller.IsPartyDefeated())
                    controller.ContinueTo(BattleState.None, null);
            }
            yield return controller.StartCoroutine(controller.DefeatFallenEnemies());
            controller.ContinueTo(BattleState.SideSwitch, null);
        }
    }
}
