namespace Battle
{
    // State 8: the next round starts (state 2 runs to its end first), then BattleBegun.
    public class RoundEndState : BattlePhase
    {
        public override BattleState GetState() { return BattleState.RoundEnd; }

        public override void Enter(BattleController controller, object[] args)
        {
            base.Enter(controller, args);
            controller.SetState(BattleState.RoundStart, null);
            controller.RaiseBattleBegun();
        }
    }
}
