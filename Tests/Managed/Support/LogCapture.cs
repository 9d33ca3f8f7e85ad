using System.Runtime.CompilerServices;

namespace NorvoTests
{
    // The engine's log records between Start and Stop, one "type: message" line each (3 is a plain log).
    static class LogCapture
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Start();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string Stop();

        // The console text printed during the last capture: each record with its file and line.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string Printed();
    }
}
