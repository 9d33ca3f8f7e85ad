namespace NorvoEngine
{
    // The physics kit's drive types.
    public enum JointDriveMode
    {
        None = 0,
        Position = 1,
        Velocity = 2,
        PositionAndVelocity = 3,
    }
}
