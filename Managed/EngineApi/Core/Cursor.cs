// The mouse cursor's image. This platform shows no cursor; the engine keeps what scripts set.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public enum CursorMode
    {
        Auto = 0,
        ForceSoftware = 1,
    }

    public sealed class Cursor
    {
        // A null texture (or anything but a live Texture2D) restores the default cursor.
        public static void SetCursor(Texture2D texture, CursorMode mode)
        {
            SetCursor(texture, Vector2.zero, mode);
        }

        public static void SetCursor(Texture2D texture, Vector2 hotspot, CursorMode mode)
        {
            INTERNAL_CALL_SetCursor(texture, ref hotspot, mode);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_SetCursor(Texture2D texture, ref Vector2 hotspot, CursorMode mode);
    }
}
