// Discrete steps, or continuous collision against static (1) and also dynamic (2) colliders.
namespace NorvoEngine
{
    public enum CollisionDetectionMode
    {
        Discrete = 0,
        Continuous = 1,
        ContinuousDynamic = 2,
    }
}
