using System.Runtime.CompilerServices;

namespace NorvoTests
{
    // The engine's own authorization manager, which the built-in dialog answers.
    static class Authorization
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool Request(int modes);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int PendingModes();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int GrantedModes();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Reset();
    }

    // Events for the next frame's GUI input pass (GUI coordinates: pixels, origin top left).
    static class GUIEvents
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Push(int type, float x, float y);

        public const int MouseDown = 0;
        public const int MouseUp = 1;

        // A press and a release in the same frame.
        public static void Tap(float x, float y)
        {
            Push(MouseDown, x, y);
            Push(MouseUp, x, y);
        }
    }

    // The GUI's native default font: the one styles without a font of their own draw with.
    static class GUIFonts
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int DefaultFontID();
    }

    static class Window
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetScreenSize(int width, int height);
    }
}
