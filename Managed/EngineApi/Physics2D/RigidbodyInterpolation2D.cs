namespace NorvoEngine
{
    // How the transform moves between fixed steps.
    public enum RigidbodyInterpolation2D
    {
        None = 0,
        // Between the last two stepped poses.
        Interpolate = 1,
        // Ahead of the last stepped pose by the body's velocity.
        Extrapolate = 2
    }
}
