namespace Flow
{
    // The colours characters are told apart by; keys of the colour and float tables.
    public enum CharacterColor
    {
        None = 0,
        Red = 1,
        Blue = 2,
        Green = 3,
        Yellow = 4,
        Purple = 5,
        Orange = 6,
    }
}
