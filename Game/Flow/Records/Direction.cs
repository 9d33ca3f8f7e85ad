namespace Flow
{
    // Room exits and movement directions: 1 and 3 are the vertical pair, 2 and 4 the horizontal pair.
    public enum Direction
    {
        None = 0,
        Up = 1,
        Right = 2,
        Down = 3,
        Left = 4,
    }
}
