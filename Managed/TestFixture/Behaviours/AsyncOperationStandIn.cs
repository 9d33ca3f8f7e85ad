// The engine's asynchronous operation, which the engine API lacks. It lives in the script assembly; the
// script-component tests bind it in its place.
namespace NorvoEngine
{
    // The native operation is set by the tests.
    public class AsyncOperation : YieldInstruction
    {
        internal System.IntPtr m_Ptr;
    }
}
