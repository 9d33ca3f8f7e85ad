using System.Runtime.CompilerServices;

namespace NorvoEngineInternal
{
    public sealed class Reproduction
    {
        // Raises NorvoException: only internal development builds capture reproduction screenshots.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void CaptureScreenshot();
    }
}
