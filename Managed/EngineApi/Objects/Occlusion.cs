using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    // A box that marked, for the occlusion bake, a region of the level; scripts read and change it,
    // nothing reacts to a change.
    public sealed class OcclusionArea : Component
    {
        // Local to the game object's transform.
        public Vector3 center
        {
            get
            {
                Vector3 value;
                INTERNAL_get_center(out value);
                return value;
            }
            set { INTERNAL_set_center(ref value); }
        }

        public Vector3 size
        {
            get
            {
                Vector3 value;
                INTERNAL_get_size(out value);
                return value;
            }
            set { INTERNAL_set_size(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void INTERNAL_get_center(out Vector3 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void INTERNAL_set_center(ref Vector3 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void INTERNAL_get_size(out Vector3 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void INTERNAL_set_size(ref Vector3 value);
    }

    // A door of the occlusion data: while closed, what lies behind it is not drawn.
    public sealed class OcclusionPortal : Component
    {
        // The flag as stored; a portal whose game object is inactive never blocks, whatever it says.
        public extern bool open
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
