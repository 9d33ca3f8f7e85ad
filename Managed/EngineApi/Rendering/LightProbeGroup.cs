// A group of light probe positions placed by scripts. The player bakes nothing from them: the probes
// it lights with come baked in the scene's light probes.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed class LightProbeGroup : Behaviour
    {
        // A new array on every read, local to the group's transform; empty for a group that is gone.
        public extern Vector3[] probePositions
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
    }
}
