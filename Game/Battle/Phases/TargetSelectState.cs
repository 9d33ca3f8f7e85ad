using System.Collections.Generic;
using World;

namespace Battle
{
    // State 4: an item command uses one item up; the command's cost is paid and the cost modifier reset;
    // then the action runs on its targets (state 5), or, without targets, the member chooses again (back to
    // state 3, not counted as the member's go).
    public class TargetSelectState : BattlePhase
    {
        public const int kPartySide = 1;
        int itemsUsed;

        public TargetSelectState() {}

        public override BattleState GetState() { return BattleState.TargetSelect; }

        public int ItemsUsed { get { return itemsUsed; } }

        public override void Enter(BattleController controller, object[] args)
        {
            base.Enter(controller, args);
            PlayerCharacter member = Arg<PlayerCharacter>(args, 0);
            IAction command = Arg<IAction>(args, 1);
            List<BattleCharacter> targets = Arg<List<BattleCharacter>>(args, 2);
            int index = controller.Party.IndexOf(member);
            if (!member || command == null)
            {
                controller.SetState(BattleState.PlayerCommand, new object[] {index, false});
                return;
            }
            if (targets == null)
                targets = DefaultTargets(command);
            if (targets.Count == 0)
            {
                controller.SetState(BattleState.PlayerCommand, new object[] {index, false});
                return;
            }
            Item item = command as Item;
            if (item)
            {
                InventoryState.GetActive().UseItem(item);
                controller.ItemUsedThisRound = true;
                ++itemsUsed;
            }
            controller.SpendPartyPoints(command.PartyPointCost);
            controller.SetAbilityCostModifier(0);
            controller.SetState(BattleState.ActionRun, new object[] {member, command, targets});
        }

        // The living members of the side the command aims at.
        List<BattleCharacter> DefaultTargets(IAction command)
        {
            if (command.TargetSide == kPartySide)
                return controller.GetSide(null, true);
            return controller.Enemies.Count > 0 ? controller.GetSide(controller.Enemies[0], true)
                                                : new List<BattleCharacter>();
        }
    }
}
