using System.Collections;
using System.Collections.Generic;
using Flow;

namespace Battle
{
    // State 5: the action is counted for the reward split and runs; the fallen are knocked out; then the
    // party's command goes on with the member's index.
    public class ActionRunState : BattlePhase
    {
        readonly object[] backArgs = new object[1];

        public override BattleState GetState() { return BattleState.ActionRun; }

        public override void Enter(BattleController controller, object[] args)
        {
            base.Enter(controller, args);
            PlayerCharacter member = Arg<PlayerCharacter>(args, 0);
            IAction command = Arg<IAction>(args, 1);
            List<BattleCharacter> targets = Arg<List<BattleCharacter>>(args, 2) ?? new List<BattleCharacter>();
            int index = controller.Party.IndexOf(member);
            // The phase's one array: the party's command reads it when it is entered, and one action
            // runs at a time.
            object[] back = backArgs;
            back[0] = BoxedIndex(index);
            if (!member || command == null)
            {
                controller.ContinueTo(BattleState.PlayerCommand, back);
                return;
            }
            Count(controller.ActionCounts, member.GetCharacter(), 1);
            Count(controller.PointCostTotals, member.GetCharacter(), command.PartyPointCost);
            int uses;
            controller.ActionUses.TryGetValue(command, out uses);
            controller.ActionUses[command] = uses + 1;
            BattleAction action;
            if (!ActionRunner.TryBegin(controller, member.GetCombatant(), targets, command, out action))
            {
                controller.ContinueTo(BattleState.PlayerCommand, back);
                return;
            }
            Run(ActionSequence(action, command, back));
        }

        static void Count(Dictionary<Character, int> table, Character key, int amount)
        {
            int value;
            table.TryGetValue(key, out value);
            table[key] = value + amount;
        }

        IEnumerator ActionSequence(BattleAction action, IAction command, object[] back)
        {
            if (sequenceRun == null || sequenceRun.busy)
                sequenceRun = new SequenceRun(this);
            return sequenceRun.Restart(action, command, back);
        }

        // The party acts every turn: one run serves every move, started from its first step each time. A
        // run stays busy from its start until its last step, so one that a stopped record left unfinished
        // is never handed out again: a new run takes its place.
        SequenceRun sequenceRun;

        // The move's steps: the action played and waited for, the fallen enemies' knock-outs waited for,
        // the fallen members knocked out, then back to the party's command.
        sealed class SequenceRun : StepRun
        {
            readonly ActionRunState state;
            BattleAction action;
            IAction command;
            object[] back;
            IEnumerator play;

            internal SequenceRun(ActionRunState state) { this.state = state; }

            internal SequenceRun Restart(BattleAction action, IAction command, object[] back)
            {
                RewindBusy();
                this.action = action;
                this.command = command;
                this.back = back;
                return this;
            }

            public override bool MoveNext()
            {
                BattleController controller = state.controller;
                switch (step)
                {
                case 0:
                    step = 1;
                    play = ActionRunner.Play(controller, action, command);
                    action = null;
                    command = null;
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
                    current = controller.StartDefeatingFallenEnemies();
                    return true;
                case 2:
                    step = 3;
                    current = null;
                    object[] args = back;
                    back = null;
                    controller.DefeatFallenPartyMembers();
                    controller.ContinueTo(BattleState.PlayerCommand, args);
                    busy = false;
                    return false;
                default:
                    return false;
                }
            }
        }
    }
}
