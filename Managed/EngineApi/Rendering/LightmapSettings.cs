// The loaded scene's lightmaps, indexed by each renderer's lightmap index.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public enum LightmapsMode
    {
        Single = 0,
        Dual = 1,
        Directional = 2,
    }

    public sealed class LightmapSettings : Object
    {
        // A copy: change entries by assigning a whole array. A null element raises.
        public static extern LightmapData[] lightmaps
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        public static extern LightmapsMode lightmapsMode
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        // The colour space the lightmaps were baked in; fixed by the bake.
        public static extern ColorSpace bakedColorSpace
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
        public static extern LightProbes lightProbes
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
    }
}
