// The record a legacy emitter's one-particle Emit passes by reference (56 bytes).
using System.Runtime.InteropServices;

namespace NorvoEngine
{
    [StructLayout(LayoutKind.Sequential)]
    struct InternalEmitParticleArguments
    {
        public Vector3 pos;
        public Vector3 velocity;
        public float size;
        public float energy; // also the start energy
        public Color color;
        public float rotation;        // degrees
        public float angularVelocity; // degrees per second
    }
}
