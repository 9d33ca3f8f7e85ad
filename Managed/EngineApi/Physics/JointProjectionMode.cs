namespace NorvoEngine
{
    // Handed to the physics kit unchanged.
    public enum JointProjectionMode
    {
        None = 0,
        PositionAndRotation = 1,
        PositionOnly = 2,
    }
}
