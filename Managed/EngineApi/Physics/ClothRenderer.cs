// Draws the interactive cloth of its game object.
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed class ClothRenderer : Renderer
    {
        public ClothRenderer() { }

        // Takes effect at the next visibility change.
        public extern bool pauseWhenNotVisible
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
    }
}
