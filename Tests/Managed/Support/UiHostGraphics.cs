using System.Runtime.CompilerServices;

namespace NorvoTests
{
    // The test host's screen and window: what Screen reports and the rect the cameras map their viewports onto.
    static class Window
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetScreenSize(int width, int height);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Resize(int width, int height);
    }

    // The host's OpenGL ES 2 device on a headless context, with the built-in textures; it stays for the
    // rest of the run. Overlay canvases batch only with a device, so only then do their graphics get depths.
    static class Graphics
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool Start();

        public static void StartOrIgnore()
        {
            if (!Start())
                NUnit.Framework.Assert.Ignore("no OpenGL ES context on this machine");
        }
    }
}
