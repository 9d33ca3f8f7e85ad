// Baked light probes: spherical-harmonics lighting at points in space, blended for a position by the
// cell that holds it. Made by baking; scripts read the probes and may replace their coefficients.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed class LightProbes : Object
    {
        // Writes the 27 coefficients (nine per colour channel) blended for the position; the renderer,
        // when given, remembers the cell so its next lookup starts there.
        public void GetInterpolatedLightProbe(Vector3 position, Renderer renderer, float[] coefficients)
        {
            INTERNAL_CALL_GetInterpolatedLightProbe(this, ref position, renderer, coefficients);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_GetInterpolatedLightProbe(LightProbes self, ref Vector3 position,
                                                                   Renderer renderer, float[] coefficients);

        public extern Vector3[] positions { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // A copy, 27 per probe; a new array must keep that length.
        public extern float[] coefficients
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern int count { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern int cellCount { [MethodImpl(MethodImplOptions.InternalCall)] get; }
    }
}
