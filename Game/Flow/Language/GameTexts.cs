namespace Flow
{
    // Short texts that several screens share.
    public static class GameTexts
    {
        // Follows the resolution tier in the sprite platform names ("2x") and comes before item counts
        // ("x3"); the sprite collections' platform names use the same suffix.
        public const string MultiplierMark = "x";
    }
}
