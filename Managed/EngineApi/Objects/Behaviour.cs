// A component that can be enabled and disabled.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public class Behaviour : Component
    {
        public Behaviour() { }

        public extern bool enabled
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public extern bool isActiveAndEnabled
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }
    }
}
