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
            yield return controller.StartCoroutine(ActionRunner.Play(controller, action, command));
            yield return controller.StartDefeatingFallenEnemies();
            controller.DefeatFallenPartyMembers();
            controller.ContinueTo(BattleState.PlayerCommand, back);
        }
    }
}
