namespace Battle
{
    // How strongly a stat grows per level: the growth die of each kind is in LevelTable.
    public enum CharacterStatGrowth
    {
        None = 0,
        Low = 1,
        Medium = 2,
        High = 3,
    }
}
