namespace Battle
{
    // State 2: the round's points, the round flags cleared, the opening side's banner, then its turn.
    public class RoundStartState : BattlePhase
    {
        public override BattleState GetState() { return BattleState.RoundStart; }

        public override void Enter(BattleController controller, object[] args)
        {
            base.Enter(controller, args);
            controller.AddPartyPoints(controller.PartyPointsPerRound);
            controller.ItemUsedThisRound = false;
            controller.EnemiesHadTurn = false;
            controller.PartyHadTurn = false;
            controller.SpawnTurnBanner(controller.EnemiesFirst);
            controller.SetState(controller.EnemiesFirst ? BattleState.EnemyTurn : BattleState.PlayerCommand, null);
        }
    }
}
