// Whom a remote call reaches: bits 0-1 the target, bit 2 (4) kept for players who join later.
namespace NorvoEngine
{
    public enum RPCMode
    {
        Server = 0,
        Others = 1,
        OthersBuffered = 5,
        All = 2,
        AllBuffered = 6,
    }
}
