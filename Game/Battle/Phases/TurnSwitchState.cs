namespace Battle
{
    // State 7: the side that just acted follows from the round order. When the other side has not had its
    // turn in this round it gets it (with its banner); otherwise the round ends. The round flags mean
    // "this side's turn in this round is over"; each is set once per round here. SidesSwitched is raised
    // after the next phase's Enter has run.
    public class TurnSwitchState : BattlePhase
    {
        public override BattleState GetState() { return BattleState.TurnSwitch; }

        public override void Enter(BattleController controller, object[] args)
        {
            base.Enter(controller, args);
            BattleState next;
            bool secondSideDone = controller.EnemiesFirst ? controller.EnemiesHadTurn : controller.PartyHadTurn;
            bool partyJustActed = controller.EnemiesFirst == secondSideDone;
            if (secondSideDone)
            {
                next = BattleState.RoundEnd;
            }
            else
            {
                controller.SpawnTurnBanner(!controller.EnemiesFirst);
                next = controller.EnemiesFirst ? BattleState.PlayerCommand : BattleState.EnemyTurn;
            }
            if (partyJustActed)
            {
                controller.PartyHadTurn = true;
                controller.RaisePartyTurnEnded();
            }
            else
            {
                controller.EnemiesHadTurn = true;
                controller.RaiseEnemyTurnEnded();
            }
            controller.SetState(next, null);
            controller.RaiseSidesSwitched();
        }
    }
}
