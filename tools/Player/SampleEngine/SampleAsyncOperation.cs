// The asynchronous operation the engine looks up, without members until the engine API has its own.
namespace NorvoEngine
{
    public class AsyncOperation : YieldInstruction
    {
        internal System.IntPtr m_Ptr;
    }
}
