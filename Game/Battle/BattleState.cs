namespace Battle
{
    // The numbered states a battle moves through.
    public enum BattleState
    {
        None = 0,
        Intro = 1,
        RoundStart = 2,
        PartyCommand = 3,
        CommandCommit = 4,
        Action = 5,
        EnemyTurn = 6,
        SideSwitch = 7,
        NewRound = 8,
        Victory = 9,
        Defeat = 10,
        EndedOnRequest = 11,
    }
}
