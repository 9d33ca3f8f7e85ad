// How far a computed path reaches.
namespace NorvoEngine
{
    public enum NavMeshPathStatus
    {
        PathComplete = 0, // the path reaches the target
        PathPartial = 1,  // the path ends at the reachable point nearest the target
        PathInvalid = 2,  // no path
    }
}
