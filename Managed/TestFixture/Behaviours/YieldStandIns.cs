// Stand-ins for the engine's yield instructions and asynchronous operation. They live in the script
// assembly so the engine stand-in keeps lacking them; the script-component tests bind them in its place.
namespace NorvoEngine
{
    public class YieldInstruction { }
    public sealed class WaitForSeconds : YieldInstruction
    {
        internal float m_Seconds;
        public WaitForSeconds(float seconds) { m_Seconds = seconds; }
    }
    public sealed class WaitForFixedUpdate : YieldInstruction { }
    public sealed class WaitForEndOfFrame : YieldInstruction { }
    // The native operation is set by the tests.
    public class AsyncOperation : YieldInstruction
    {
        internal System.IntPtr m_Ptr;
    }
    public sealed class Coroutine : YieldInstruction
    {
        internal System.IntPtr m_Ptr;
        private Coroutine() { }
        ~Coroutine() { ReleaseCoroutine(); }
        [System.Runtime.CompilerServices.MethodImpl(System.Runtime.CompilerServices.MethodImplOptions.InternalCall)]
        extern void ReleaseCoroutine();
    }
}
