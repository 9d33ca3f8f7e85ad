namespace World
{
    // The symbol on a tap platform; its lower-case name is part of the platform's and the panel's sprite
    // names.
    public enum PuzzleDoorTapPlatformType
    {
        Sun = 0,
        Moon = 1,
        Star = 2,
        Wave = 3,
        Leaf = 4,
        Iris = 5,
    }
}
