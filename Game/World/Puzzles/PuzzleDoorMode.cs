namespace World
{
    // How a puzzle door is solved: keys on its arms, or its platforms tapped in the panel's order.
    public enum PuzzleDoorMode
    {
        Arms = 0,
        TapPlatforms = 1,
    }
}
