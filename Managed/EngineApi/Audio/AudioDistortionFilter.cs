// Distorts the sound of its source or listener; level 0..1.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed class AudioDistortionFilter : Behaviour
    {
        public extern float distortionLevel { [MethodImpl(MethodImplOptions.InternalCall)] get; [MethodImpl(MethodImplOptions.InternalCall)] set; }
    }
}
