using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;

namespace Battle
{
    // State 6: after TurnStartDelay every enemy able to act takes its moves in list order, each chosen by
    // its decision object, with kBetweenEnemies after each such enemy; then the turn passes on
    // (ContinueTo TurnSwitch), which ends the battle instead when a side is gone. Enemies removed during
    // the turn shorten the walk. Scripted enemy turns replace RunTurn.
    public class EnemyTurnState : BattlePhase
    {
        public const float kBetweenEnemies = 0.5f; // seconds after each enemy that was able to act
        protected readonly List<BattleCharacter> targets = new List<BattleCharacter>();

        public override BattleState GetState() { return BattleState.EnemyTurn; }

        public override void Enter(BattleController controller, object[] args)
        {
            base.Enter(controller, args);
            controller.RaiseEnemyTurnStarted();
            Run(RunTurn());
        }

        public override void Exit() { targets.Clear(); }

        public virtual IEnumerator RunTurn()
        {
            yield return SecondsWaits.For(controller.TurnStartDelay);
            bool partyDefeated = false;
            int count = controller.Enemies.Count;
            for (int i = 0; i < count && i < controller.Enemies.Count && !partyDefeated; ++i)
            {
                BattleCharacter enemy = controller.Enemies[i];
                if (!enemy || enemy.abilities.Count == 0 || enemy.CannotAct())
                    continue;
                EnemyActionChooser brain = enemy.GetBrain();
                for (int move = 1; move <= enemy.actionsPerTurn && brain != null; ++move)
                {
                    EnemyActionChoice choice = brain.ChooseAction(controller.PartyCombatants, controller, move);
                    targets.Clear();
                    if (choice != null)
                        targets.AddRange(choice.GetTargets());
                    BattleAction spawned;
                    if (choice == null || choice.GetAction() == null || NobodyToStrike(choice.GetAction()) ||
                        !ActionRunner.TryBegin(controller, enemy, targets, choice.GetAction(), out spawned, false))
                        continue;
                    yield return controller.StartCoroutine(RunAction(spawned));
                    if (controller.BattleOver)
                        yield break;
                    if (controller.IsPartyDefeated())
                    {
                        partyDefeated = true;
                        break;
                    }
                    targets.Clear();
                }
                if (!partyDefeated)
                    yield return SecondsWaits.For(kBetweenEnemies);
            }
            controller.ContinueTo(BattleState.TurnSwitch, null);
        }

        // A move aimed at the party finds nobody when every member it could pick is off the field (thrown
        // away, say), and one aimed at another of the enemy's side when it has too few: the enemy does
        // nothing for it.
        bool NobodyToStrike(IAction action)
        {
            return (action.TargetGroup == EnemyActionChooser.kTargetOpponent ||
                    action.TargetGroup == EnemyActionChooser.kTargetOtherAlly) &&
                   targets.Count == 0;
        }

        // The move's sequence, then the fallen of both sides: party members knocked out, enemies removed.
        public virtual IEnumerator RunAction(BattleAction spawned)
        {
            yield return controller.StartCoroutine(ActionRunner.Play(controller, spawned, null, false));
            controller.DefeatFallenPartyMembers();
            yield return controller.StartDefeatingFallenEnemies();
        }
    }
}
