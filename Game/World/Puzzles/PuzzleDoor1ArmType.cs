namespace World
{
    // The kind of key a puzzle-door arm needs; a key pickup gives one of the same kind.
    public enum PuzzleDoor1ArmType
    {
        Centre = 0,
        South = 1,
        East = 2,
        West = 3,
        North = 4,
    }
}
