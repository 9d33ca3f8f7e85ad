using NorvoEngine;

namespace ImageEffects
{
    // One-texel strips along the four edges of a render target, drawn with every pass of a material;
    // the checked effects' base and the draw utility share it. Leaves the destination active.
    static class EdgeFrame
    {
        const int kQuads = 7;
        // Depth of the strips in the orthographic projection.
        const float kDepth = 0.1f;

        public static void Draw(RenderTexture destination, Material material)
        {
            RenderTexture.active = destination;
            GL.PushMatrix();
            GL.LoadOrtho();
            // The pass count is read again on every round, as a pass may change the material.
            for (int i = 0; i < material.passCount; i++)
            {
                material.SetPass(i);
                GL.Begin(kQuads);
                Quad(0f, 1f / (destination.width * 1.0f), 0f, 1f);
                Quad(1f - 1f / (destination.width * 1.0f), 1f, 0f, 1f);
                Quad(0f, 1f, 0f, 1f / (destination.height * 1.0f));
                Quad(0f, 1f, 1f - 1f / (destination.height * 1.0f), 1f);
                GL.End();
            }
            GL.PopMatrix();
        }

        public static void Quad(float x1, float x2, float y1, float y2) { Quad(x1, x2, y1, y2, kDepth); }

        // The texture's vertical coordinate is 1 on the y1 edge and 0 on the y2 edge.
        public static void Quad(float x1, float x2, float y1, float y2, float z)
        {
            GL.TexCoord2(0f, 1f);
            GL.Vertex3(x1, y1, z);
            GL.TexCoord2(1f, 1f);
            GL.Vertex3(x2, y1, z);
            GL.TexCoord2(1f, 0f);
            GL.Vertex3(x2, y2, z);
            GL.TexCoord2(0f, 0f);
            GL.Vertex3(x1, y2, z);
        }
    }
}
