// An open polyline without an inside. Points that cannot make an edge are refused with a logged error.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed class EdgeCollider2D : Collider2D
    {
        // Back to (-0.5, 0), (0.5, 0); the shapes are rebuilt by the next change.
        [MethodImpl(MethodImplOptions.InternalCall)] public extern void Reset();

        public extern int edgeCount { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern int pointCount { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // A copy; setting needs at least two points.
        public extern Vector2[] points
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
    }
}
