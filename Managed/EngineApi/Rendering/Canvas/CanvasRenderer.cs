// What a canvas element draws: its vertices, colour and material, handed to the native canvas renderer.
using System.Collections.Generic;
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public sealed class CanvasRenderer : Component
    {
        const int kMaxVertices = 65535;

        public void SetColor(Color color) { INTERNAL_CALL_SetColor(this, ref color); }

        public Color GetColor()
        {
            Color color;
            GetColor(out color);
            return color;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void GetColor(out Color color);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern float GetAlpha();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SetAlpha(float alpha);

        public extern bool isMask
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SetMaterial(Material material, Texture texture);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Material GetMaterial();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Clear();

        public extern int relativeDepth { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern int absoluteDepth { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // More vertices than a canvas mesh can index draw nothing: the list is emptied.
        public void SetVertices(List<UIVertex> vertices)
        {
            if (vertices != null && vertices.Count > kMaxVertices)
            {
                WarnTooManyVertices();
                vertices.Clear();
            }
            SetVerticesInternal(vertices);
        }

        public void SetVertices(UIVertex[] vertices, int size)
        {
            if (size > kMaxVertices)
            {
                WarnTooManyVertices();
                size = 0;
            }
            SetVerticesInternalArray(vertices, size);
        }

        void WarnTooManyVertices()
        {
            Debug.LogWarning(StringFormatHelper.Format("Too many vertices on the canvas renderer: at most {0} are drawn.",
                                                       kMaxVertices),
                             this);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_SetColor(CanvasRenderer self, ref Color color);

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void SetVerticesInternal(List<UIVertex> vertices);

        [MethodImpl(MethodImplOptions.InternalCall)]
        extern void SetVerticesInternalArray(UIVertex[] vertices, int size);
    }
}
