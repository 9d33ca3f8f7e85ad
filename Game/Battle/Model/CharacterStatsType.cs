namespace Battle
{
    // The four stats of a combatant; kinds above 3 read as the critical stat.
    public enum CharacterStatsType
    {
        MaxHP = 0,
        Attack = 1,
        Defense = 2,
        Critical = 3,
    }
}
