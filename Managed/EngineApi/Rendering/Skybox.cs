// A camera's own skybox, drawn instead of the scene's when the camera clears with a skybox.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed class Skybox : Behaviour
    {
        public extern Material material
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
    }
}
