// How a rigid body's transform moves between physics steps.
namespace NorvoEngine
{
    public enum RigidbodyInterpolation
    {
        None = 0,
        Interpolate = 1,
        Extrapolate = 2,
    }
}
