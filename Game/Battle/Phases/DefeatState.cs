namespace Battle
{
    // State 10: the defeat hand-over. The battle stays closed here; the game-over screen that follows a
    // defeat takes over from this phase.
    public class DefeatState : BattlePhase
    {
        public override BattleState GetState() { return BattleState.Defeat; }
    }
}
