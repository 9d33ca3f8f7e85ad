// Which physics colliders may hide a canvas's graphics from its raycaster.
namespace NorvoEngine.UI
{
    public enum RaycastBlockers
    {
        None = 0,
        Colliders2D = 1,
        Colliders3D = 2,
        All = 3,
    }
}
