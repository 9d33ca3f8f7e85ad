// Base of the 2D joints: what the joint's body is connected to.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public class Joint2D : Behaviour
    {
        // Null connects the joint to the world.
        public extern Rigidbody2D connectedBody
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern bool collideConnected
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
    }
}
