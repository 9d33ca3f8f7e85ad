namespace Flow
{
    // The game's characters; keys of the per-character tables (names, colours, badges of 1 to 3).
    public enum Character
    {
        None = 0,
        Hero = 1,
        Sage = 2,
        Warden = 3,
        Rogue = 4,
    }
}
