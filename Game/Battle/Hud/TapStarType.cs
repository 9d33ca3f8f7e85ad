namespace Battle
{
    // The two kinds of timed-tap star: on the enemy a party member strikes, and on the party member an
    // enemy strikes.
    public enum TapStarType
    {
        Attack = 0,
        Block = 1,
    }
}
