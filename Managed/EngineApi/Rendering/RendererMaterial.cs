// The material in a renderer's first slot.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public partial class Renderer
    {
        public extern Material sharedMaterial
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
    }
}
