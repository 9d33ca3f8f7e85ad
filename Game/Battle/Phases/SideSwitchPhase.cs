namespace Battle
{
    // State 7: with enemiesFirst a round is the enemies' turn then the party's, otherwise the other way
    // round; the side that has not had its turn gets it (with its banner), else a new round begins.
    public class SideSwitchPhase : BattlePhase
    {
        public override BattleState State() { return BattleState.SideSwitch; }

        public override void Enter(BattleController controller, object[] args)
        {
            base.Enter(controller, args);
            BattleState next;
            bool partyTurnEnded;
            if (controller.EnemiesFirst)
            {
                partyTurnEnded = controller.PartyHadTurn;
                if (controller.PartyHadTurn)
                {
                    controller.EnemiesHadTurn = true;
                    next = BattleState.NewRound;
                }
                else
                {
                    controller.SpawnTurnBanner(false);
                    controller.PartyHadTurn = true;
                    next = BattleState.PartyCommand;
                }
            }
            else
            {
                partyTurnEnded = !controller.EnemiesHadTurn;
                if (controller.EnemiesHadTurn)
                {
                    controller.PartyHadTurn = true;
                    next = BattleState.NewRound;
                }
                else
                {
                    controller.SpawnTurnBanner(true);
                    controller.EnemiesHadTurn = true;
                    next = BattleState.EnemyTurn;
                }
            }
            if (partyTurnEnded)
                controller.RaisePartyTurnEnded();
            else
                controller.RaiseEnemyTurnEnded();
            controller.SetState(next, null);
            controller.RaiseSidesSwitched();
        }
    }
}
