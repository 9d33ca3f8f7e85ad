namespace Battle
{
    public enum BattleResult
    {
        None = 0,
        Victory = 1,
        Defeat = 2,
        EndedOnRequest = 3,
    }
}
