// The base of every texture: sampler settings and the size of the native texture. Textures are not
// resized through `width` and `height`; only render textures override them.
using System;
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public class Texture : Object
    {
        public static extern int masterTextureLimit
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public static extern AnisotropicFiltering anisotropicFiltering
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetGlobalAnisotropicFilteringLimits(int forcedMin, int globalMax);

        public virtual int width
        {
            get { return Internal_GetWidth(this); }
            set { throw new Exception("not implemented: a texture is resized with Resize, not through width"); }
        }

        public virtual int height
        {
            get { return Internal_GetHeight(this); }
            set { throw new Exception("not implemented: a texture is resized with Resize, not through height"); }
        }

        public extern FilterMode filterMode
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern int anisoLevel
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern TextureWrapMode wrapMode
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern float mipMapBias
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public Vector2 texelSize
        {
            get { Vector2 size; Internal_GetTexelSize(this, out size); return size; }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern IntPtr GetNativeTexturePtr();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern int GetNativeTextureID();

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern int Internal_GetWidth(Texture texture);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern int Internal_GetHeight(Texture texture);
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_GetTexelSize(Texture texture, out Vector2 size);

        // The size of mip level `level` of a side of `size` texels: never below 1.
        internal static int MipSize(int size, int level)
        {
            return Math.Max(1, size >> level);
        }
    }
}
