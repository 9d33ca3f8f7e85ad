namespace NorvoEngine
{
    public enum CollisionDetectionMode2D
    {
        Discrete = 0,
        // Continuous collision against other dynamic bodies too, for fast bodies.
        Continuous = 1
    }
}
