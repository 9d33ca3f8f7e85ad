// One generated output of a procedural material. GetPixels32 reads the kept CPU copy of a raw output
// of a readable material.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed class ProceduralTexture : Texture
    {
        ProceduralTexture() { }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern ProceduralOutputType GetProceduralOutputType();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern ProceduralMaterial GetProceduralMaterial();

        public extern bool hasAlpha { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern bool HasBeenGenerated();

        public extern TextureFormat format { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // An array of max(1, blockWidth) x max(1, blockHeight) colours; zeroed when the texture is not a
        // raw output of a readable material.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Color32[] GetPixels32(int x, int y, int blockWidth, int blockHeight);
    }
}
