// The rig an Animator plays on: its skeleton and, for a humanoid, the human description.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public class Avatar : Object
    {
        Avatar() {}

        public extern bool isValid { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern bool isHuman { [MethodImpl(MethodImplOptions.InternalCall)] get; }
    }
}
