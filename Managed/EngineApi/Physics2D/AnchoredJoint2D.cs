// A 2D joint with an anchor on each body, in that body's local space.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public class AnchoredJoint2D : Joint2D
    {
        public Vector2 anchor
        {
            get { Vector2 value = new Vector2(); INTERNAL_get_anchor(out value); return value; }
            set { INTERNAL_set_anchor(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)] extern void INTERNAL_get_anchor(out Vector2 value);
        [MethodImpl(MethodImplOptions.InternalCall)] extern void INTERNAL_set_anchor(ref Vector2 value);

        public Vector2 connectedAnchor
        {
            get { Vector2 value = new Vector2(); INTERNAL_get_connectedAnchor(out value); return value; }
            set { INTERNAL_set_connectedAnchor(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)] extern void INTERNAL_get_connectedAnchor(out Vector2 value);
        [MethodImpl(MethodImplOptions.InternalCall)] extern void INTERNAL_set_connectedAnchor(ref Vector2 value);
    }
}
