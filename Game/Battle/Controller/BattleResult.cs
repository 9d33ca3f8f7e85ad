namespace Battle
{
    // How a battle ended; None until it has.
    public enum BattleResult
    {
        None = 0,
        Victory = 1,
        Defeat = 2,
        Escaped = 3,
    }
}
