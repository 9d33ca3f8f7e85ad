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
            if (turnRun == null || turnRun.busy)
                turnRun = new TurnRun(this);
            return turnRun.Restart();
        }

        // The enemies take a turn every round: one run serves every turn, started from its first step each
        // time. A run stays busy from its start until its last step, so one that a stopped record left
        // unfinished is never handed out again: a new run takes its place.
        TurnRun turnRun;

        // The turn's steps: the start delay; then each enemy able to act, its moves one by one, each
        // waited for, with kBetweenEnemies after the enemy; then the turn passes on.
        sealed class TurnRun : StepRun
        {
            const int kStart = 0, kFirstEnemy = 1, kNextEnemy = 2, kNextMove = 3, kMoveDone = 4, kAfterEnemy = 5, kEnd = 6;
            readonly EnemyTurnState state;
            int count, index, move;
            BattleCharacter enemy;
            EnemyActionChooser brain;

            internal TurnRun(EnemyTurnState state) { this.state = state; }

            internal TurnRun Restart()
            {
                RewindBusy();
                enemy = null;
                brain = null;
                return this;
            }

            public override bool MoveNext()
            {
                if (!busy)
                    return false;
                BattleController controller = state.controller;
                while (true)
                {
                    switch (step)
                    {
                    case kStart:
                        step = kFirstEnemy;
                        current = SecondsWaits.For(controller.TurnStartDelay);
                        return true;
                    case kFirstEnemy:
                        // The enemies as the delay leaves them; those removed later shorten the walk.
                        count = controller.Enemies.Count;
                        index = -1;
                        step = kNextEnemy;
                        break;
                    case kNextEnemy:
                        ++index;
                        if (index >= count || index >= controller.Enemies.Count)
                        {
                            step = kEnd;
                            break;
                        }
                        enemy = controller.Enemies[index];
                        if (!enemy || enemy.abilities.Count == 0 || enemy.CannotAct())
                            break;
                        brain = enemy.GetBrain();
                        move = 0;
                        step = kNextMove;
                        break;
                    case kNextMove:
                        ++move;
                        if (move > enemy.actionsPerTurn || brain == null)
                        {
                            step = kAfterEnemy;
                            break;
                        }
                        BattleAction spawned;
                        if (!state.TryBeginMove(enemy, brain, move, out spawned))
                            break;
                        step = kMoveDone;
                        current = controller.StartCoroutine(state.RunAction(spawned));
                        return true;
                    case kMoveDone:
                        if (controller.BattleOver)
                            return Done();
                        if (controller.IsPartyDefeated())
                        {
                            // The party is down: no wait after this enemy, and no other enemy acts.
                            step = kEnd;
                            break;
                        }
                        state.targets.Clear();
                        step = kNextMove;
                        break;
                    case kAfterEnemy:
                        step = kNextEnemy;
                        current = SecondsWaits.For(kBetweenEnemies);
                        return true;
                    case kEnd:
                        controller.ContinueTo(BattleState.TurnSwitch, null);
                        return Done();
                    default:
                        return Done();
                    }
                }
            }

            bool Done()
            {
                step = kEnd + 1;
                current = null;
                enemy = null;
                brain = null;
                busy = false;
                return false;
            }
        }

        // The enemy's choice for its move-th move, its targets and the action begun; false when it does
        // nothing for it.
        bool TryBeginMove(BattleCharacter enemy, EnemyActionChooser brain, int move, out BattleAction spawned)
        {
            spawned = null;
            EnemyActionChoice choice = brain.ChooseAction(controller.PartyCombatants, controller, move);
            targets.Clear();
            if (choice != null)
                targets.AddRange(choice.GetTargets());
            return choice != null && choice.GetAction() != null && !NobodyToStrike(choice.GetAction()) &&
                   ActionRunner.TryBegin(controller, enemy, targets, choice.GetAction(), out spawned, false);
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
            if (actionRun == null || actionRun.busy)
                actionRun = new ActionRun(this);
            return actionRun.Restart(spawned);
        }

        // Every enemy move runs on the state's one run, started from its first step; busy as the turn's run.
        ActionRun actionRun;

        sealed class ActionRun : StepRun
        {
            readonly EnemyTurnState state;
            BattleAction spawned;
            IEnumerator play;

            internal ActionRun(EnemyTurnState state) { this.state = state; }

            internal ActionRun Restart(BattleAction spawned)
            {
                RewindBusy();
                this.spawned = spawned;
                return this;
            }

            public override bool MoveNext()
            {
                BattleController controller = state.controller;
                switch (step)
                {
                case 0:
                    step = 1;
                    play = ActionRunner.Play(controller, spawned, null, false);
                    spawned = null;
                    goto case 1;
                case 1:
                    // The play's steps run in this routine, each of its waits waited for here.
                    if (play.MoveNext())
                    {
                        current = play.Current;
                        return true;
                    }
                    play = null;
                    step = 2;
                    controller.DefeatFallenPartyMembers();
                    current = controller.StartDefeatingFallenEnemies();
                    return true;
                default:
                    current = null;
                    busy = false;
                    return false;
                }
            }
        }
    }
}
