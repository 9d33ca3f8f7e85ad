using System.Runtime.CompilerServices;

namespace NorvoTests
{
    // An OpenGL ES 2 device on a headless context, made by the test host on first use.
    public static class Graphics
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool Start();

        // Fills the active render target (colour, depth and stencil).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Clear(float r, float g, float b, float a);

        // Takes the current device away until Reattach, for calls made while there is none.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Detach();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Reattach();

        public static void StartOrIgnore()
        {
            if (!Start())
                NUnit.Framework.Assert.Ignore("no OpenGL ES context on this machine");
        }
    }
}
