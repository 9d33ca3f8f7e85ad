// A circle in the collider's local space; its radius follows the larger axis of the transform's scale.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed class CircleCollider2D : Collider2D
    {
        public Vector2 center
        {
            get { Vector2 value; INTERNAL_get_center(out value); return value; }
            set { INTERNAL_set_center(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)] extern void INTERNAL_get_center(out Vector2 value);
        [MethodImpl(MethodImplOptions.InternalCall)] extern void INTERNAL_set_center(ref Vector2 value);

        // Kept within 0.0001 ... 1000000.
        public extern float radius
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
    }
}
