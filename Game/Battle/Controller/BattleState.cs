namespace Battle
{
    // The numbered states a battle moves through; the numbers are fixed, the default table holds one phase
    // class for each.
    public enum BattleState
    {
        None = 0,
        Intro = 1,
        RoundStart = 2,
        PlayerCommand = 3,
        TargetSelect = 4,
        ActionRun = 5,
        EnemyTurn = 6,
        TurnSwitch = 7,
        RoundEnd = 8,
        Victory = 9,
        Defeat = 10,
        Escape = 11,
    }
}
