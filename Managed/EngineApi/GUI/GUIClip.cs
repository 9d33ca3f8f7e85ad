// The managed face of the native GUI clip stack: groups, windows and scroll views push clips, and points
// and rectangles map between the top clip's space and the screen.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed class GUIClip
    {
        internal static void Push(Rect screenRect, Vector2 scrollOffset, Vector2 renderOffset, bool resetOffset)
        {
            INTERNAL_CALL_Push(ref screenRect, ref scrollOffset, ref renderOffset, resetOffset);
        }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_Push(ref Rect screenRect, ref Vector2 scrollOffset, ref Vector2 renderOffset,
                                              bool resetOffset);
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Pop();

        internal static Rect GetTopRect() { Rect rect; GetTopRect(out rect); return rect; }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void GetTopRect(out Rect rect);

        // Whether the mouse lies inside the top clip.
        public static extern bool enabled { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static Vector2 Unclip(Vector2 pos) { Unclip_Vector2(ref pos); return pos; }
        public static Rect Unclip(Rect rect) { Unclip_Rect(ref rect); return rect; }
        public static Vector2 Clip(Vector2 absolutePos) { Clip_Vector2(ref absolutePos); return absolutePos; }
        public static Rect Clip(Rect absoluteRect) { Internal_Clip_Rect(ref absoluteRect); return absoluteRect; }

        static void Unclip_Vector2(ref Vector2 pos) { INTERNAL_CALL_Unclip_Vector2(ref pos); }
        static void Unclip_Rect(ref Rect rect) { INTERNAL_CALL_Unclip_Rect(ref rect); }
        static void Clip_Vector2(ref Vector2 pos) { INTERNAL_CALL_Clip_Vector2(ref pos); }
        static void Internal_Clip_Rect(ref Rect rect) { INTERNAL_CALL_Internal_Clip_Rect(ref rect); }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_Unclip_Vector2(ref Vector2 pos);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_Unclip_Rect(ref Rect rect);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_Clip_Vector2(ref Vector2 pos);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_Internal_Clip_Rect(ref Rect rect);

        public static Rect topmostRect { get { Rect rect; INTERNAL_get_topmostRect(out rect); return rect; } }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_get_topmostRect(out Rect rect);

        public static Rect visibleRect { get { Rect rect; INTERNAL_get_visibleRect(out rect); return rect; } }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_get_visibleRect(out Rect rect);

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void Reapply();

        internal static Matrix4x4 GetMatrix() { Matrix4x4 matrix; GetMatrix(out matrix); return matrix; }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void GetMatrix(out Matrix4x4 matrix);
        internal static void SetMatrix(Matrix4x4 matrix) { INTERNAL_CALL_SetMatrix(ref matrix); }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_SetMatrix(ref Matrix4x4 matrix);

        internal static Vector2 GetAbsoluteMousePosition() { Vector2 pos; Internal_GetAbsoluteMousePosition(out pos); return pos; }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_GetAbsoluteMousePosition(out Vector2 pos);
    }
}
