// Closed point paths, concave and with holes allowed, in the collider's local space.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed class PolygonCollider2D : Collider2D
    {
        // The first path; an empty array when there is none.
        public extern Vector2[] points
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        // ArgumentException for an index outside 0 ... pathCount - 1.
        [MethodImpl(MethodImplOptions.InternalCall)] public extern Vector2[] GetPath(int index);

        [MethodImpl(MethodImplOptions.InternalCall)] public extern void SetPath(int index, Vector2[] points);

        // Setting a negative count raises ArgumentException and keeps the paths.
        public extern int pathCount
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)] public extern int GetTotalPointCount();

        // One regular polygon of at least three sides replaces the paths.
        public void CreatePrimitive(int sides, Vector2 scale, Vector2 offset)
        {
            INTERNAL_CALL_CreatePrimitive(this, sides, ref scale, ref offset);
        }

        public void CreatePrimitive(int sides, Vector2 scale) { CreatePrimitive(sides, scale, Vector2.zero); }

        public void CreatePrimitive(int sides) { CreatePrimitive(sides, Vector2.one, Vector2.zero); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_CreatePrimitive(PolygonCollider2D self, int sides, ref Vector2 scale,
                                                         ref Vector2 offset);
    }
}
