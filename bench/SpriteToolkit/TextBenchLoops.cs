// The text meshes of the text benchmark and its two loops: per frame every mesh gets its text set ten
// times, or once, and the update queue is flushed as the camera does before rendering.
using NorvoEngine;
using SpriteToolkit;

namespace NorvoBench
{
    public static class TextBenchLoops
    {
        static readonly string[] kTexts = { "Score 1024", "Score 2048" };

        static sp2dTextMesh[] s_Meshes;

        // Makes count text meshes in an ASCII font; returns how many have a mesh.
        public static int Prepare(int count)
        {
            var font = new GameObject("Bench Font").AddComponent<sp2dBitmapFont>();
            font.charTable = new sp2dFontChar[128];
            for (int c = 0; c < font.charTable.Length; ++c)
            {
                var glyph = new sp2dFontChar();
                glyph.corner0 = new Vector3(0, 1, 0);
                glyph.corner1 = new Vector3(1, 0, 0);
                glyph.texCoord1 = new Vector3(1, 1, 0);
                glyph.advance = 1;
                font.charTable[c] = glyph;
            }
            font.lineHeight = 1.2f;
            font.texelSize = new Vector2(0.01f, 0.01f);
            font.material = new Material(Shader.Find(sp2dRuntimeCollectionBuilder.kShaderName));
            s_Meshes = new sp2dTextMesh[count];
            int built = 0;
            for (int i = 0; i < count; ++i)
            {
                var holder = new GameObject("Text");
                holder.AddComponent<MeshFilter>();
                holder.AddComponent("MeshRenderer");
                s_Meshes[i] = holder.AddComponent<sp2dTextMesh>();
                s_Meshes[i].SetFont(font);
                s_Meshes[i].SetText(kTexts[0]);
                sp2dTextMeshUpdateQueue.FlushAll();
                built += holder.GetComponent<MeshFilter>().sharedMesh ? 1 : 0;
            }
            return built;
        }

        public static void TenSetsFrames(int frames) { SetFrames(frames, 10); }

        public static void OneSetFrames(int frames) { SetFrames(frames, 1); }

        // The last set of each frame alternates, so every frame changes every mesh.
        static void SetFrames(int frames, int setsPerFrame)
        {
            sp2dTextMesh[] meshes = s_Meshes;
            for (int f = 0; f < frames; ++f)
            {
                for (int i = 0; i < meshes.Length; ++i)
                    for (int s = setsPerFrame - 1; s >= 0; --s)
                        meshes[i].SetText(kTexts[(f + s) % 2]);
                sp2dTextMeshUpdateQueue.FlushAll();
            }
        }
    }
}
