// Base of the 2D colliders: trigger flag, the body the shapes hang on, bounds, material and a point test
// against this collider alone.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public class Collider2D : Behaviour
    {
        public extern bool isTrigger
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        // Null for a collider on the ground body.
        public extern Rigidbody2D attachedRigidbody { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern int shapeCount { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public Bounds bounds
        {
            get
            {
                Bounds value = new Bounds();
                INTERNAL_get_bounds(out value);
                return value;
            }
        }

        [MethodImpl(MethodImplOptions.InternalCall)] extern void INTERNAL_get_bounds(out Bounds value);

        public extern ColliderErrorState2D errorState { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // Fixtures already built keep their friction and bounciness until they are rebuilt.
        public extern PhysicsMaterial2D sharedMaterial
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public bool OverlapPoint(Vector2 point) { return INTERNAL_CALL_OverlapPoint(this, ref point); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern bool INTERNAL_CALL_OverlapPoint(Collider2D self, ref Vector2 point);
    }
}
