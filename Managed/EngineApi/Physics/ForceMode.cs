// How a force call changes a rigid body; the values go to the physics kit unchanged.
namespace NorvoEngine
{
    public enum ForceMode
    {
        Force = 0,
        Impulse = 1,
        VelocityChange = 2,
        SmoothImpulse = 3,
        SmoothVelocityChange = 4,
        Acceleration = 5,
    }
}
