// How a network view keeps its observed component in step.
namespace NorvoEngine
{
    public enum NetworkStateSynchronization
    {
        Off = 0,
        ReliableDeltaCompressed = 1,
        Unreliable = 2,
    }
}
