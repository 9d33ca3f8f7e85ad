// The project's quality settings. Only the active colour space so far: new render textures follow it.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed partial class QualitySettings : Object
    {
        public static extern ColorSpace activeColorSpace { [MethodImpl(MethodImplOptions.InternalCall)] get; }
    }
}
