using System.Collections.Generic;
using NorvoEngine;

namespace Battle
{
    // State 3: the player picks a member and a command (Commit, from the battle menu); once every active
    // member has acted its actionsPerTurn times, the party's turn is over (state 7). Entered without an
    // argument it opens the party's turn; entered with any argument it resumes the turn: with a member's
    // index it comes back from that member's action, or, with false after the index, from a command that
    // was not carried out.
    public class PlayerCommandState : BattlePhase
    {
        readonly List<BattleCharacter> acted = new List<BattleCharacter>();

        public override BattleState GetState() { return BattleState.PlayerCommand; }

        public override void Enter(BattleController controller, object[] args)
        {
            base.Enter(controller, args);
            int index = IndexArg(args, -1);
            if (args.Length == 0)
            {
                acted.Clear();
                controller.RaisePartyTurnStarted();
            }
            else if (index >= 0 && index < controller.Party.Count && controller.Party[index] && !NotCarriedOut(args))
            {
                acted.Add(controller.Party[index].GetCombatant());
            }
            foreach (PlayerCharacter member in controller.Party)
                if (member)
                    member.SetGreyed(false);
            if (!AnyMemberCanAct())
                controller.SetState(BattleState.TurnSwitch, null);
        }

        static bool NotCarriedOut(object[] args) { return args.Length > 1 && false.Equals(args[1]); }

        public bool CanAct(PlayerCharacter member)
        {
            BattleCharacter combatant = member ? member.GetCombatant() : null;
            if (!combatant || !combatant.combatFlags.active)
                return false;
            int times = 0;
            foreach (BattleCharacter done in acted)
                if (done == combatant)
                    ++times;
            return times < combatant.actionsPerTurn;
        }

        bool AnyMemberCanAct()
        {
            foreach (PlayerCharacter member in controller.Party)
                if (CanAct(member))
                    return true;
            return false;
        }

        // The member's command, with its targets when the menu chose them (null: the commit chooses).
        public void Commit(PlayerCharacter member, IAction command, List<BattleCharacter> targets)
        {
            if (!controller || controller.CurrentState != BattleState.PlayerCommand || !CanAct(member) ||
                command == null)
            {
                Debug.LogError("BattleController: a command that cannot be taken now");
                return;
            }
            controller.SetState(BattleState.TargetSelect, new object[] {member, command, targets});
        }
    }
}
