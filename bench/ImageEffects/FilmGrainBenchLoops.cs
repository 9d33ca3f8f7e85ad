// The film grain benchmark's two loops over one 960 x 640 camera image (the test picture the plain GLES
// program starts from too): frames of the effect on its ordinary path, and the same values and GL calls
// written plainly with the effect's own material.
using System.IO;
using System.Reflection;
using ImageEffects;
using NorvoEngine;

namespace NorvoBench
{
    public static class FilmGrainBenchLoops
    {
        const int kWidth = 960;
        const int kHeight = 640;
        static FilmGrainEffect s_Grain;
        static Material s_Material;
        static RenderTexture s_Source;
        static RenderTexture s_Destination;

        // Makes the grain from the effects' shader sources in the folder; the cells of its grid, or -1.
        public static int Prepare(string shaderFolder)
        {
            var eye = new GameObject("Bench Camera");
            eye.AddComponent<Camera>();
            s_Grain = eye.AddComponent<FilmGrainEffect>();
            s_Grain.grainShader = new Material(File.ReadAllText(Path.Combine(shaderFolder, "FilmGrain.shader"))).shader;
            s_Grain.computeGrainShader = s_Grain.grainShader;
            s_Grain.grainNoiseTexture = Noise();
            if (!s_Grain.VerifyResources())
                return -1;
            FieldInfo field = typeof(FilmGrainEffect).GetField("grainMaterial", BindingFlags.Instance | BindingFlags.NonPublic);
            s_Material = (Material)field.GetValue(s_Grain);
            s_Source = new RenderTexture(kWidth, kHeight, 0);
            s_Destination = new RenderTexture(kWidth, kHeight, 0);
            Graphics.Blit(EffectBenchPictures.TestImage(kWidth, kHeight), s_Source);
            return Cells();
        }

        // One value a channel in every texel, so that the picture does not hang on the cells' random texels
        // (the plain GLES program draws its own) while each channel's grain still shows.
        static Texture2D Noise()
        {
            var noise = new Texture2D(64, 64, TextureFormat.RGBA32, false);
            var texels = new Color32[64 * 64];
            for (int i = 0; i < texels.Length; i++)
                texels[i] = new Color32(200, 60, 128, 255);
            noise.SetPixels32(texels);
            noise.Apply(false);
            return noise;
        }

        // One frame of the effect's picture, bottom row first.
        public static Color32[] Picture()
        {
            EffectFrames(1);
            return EffectBenchPictures.Read(s_Destination);
        }

        static int Cells()
        {
            int cells = 0;
            float stepX = 1f / (kWidth / 64f);
            float stepY = stepX * ((1f * kWidth) / (1f * kHeight));
            for (float x = 0f; x < 1f; x += stepX)
                for (float y = 0f; y < 1f; y += stepY)
                    cells++;
            return cells;
        }

        public static void EffectFrames(int frames)
        {
            for (int frame = 0; frame < frames; frame++)
                s_Grain.OnRenderImage(s_Source, s_Destination);
        }

        // The effect's frame with its settings at their start, written out by hand.
        public static void PlainFrames(int frames)
        {
            Texture2D noise = s_Grain.grainNoiseTexture;
            for (int frame = 0; frame < frames; frame++)
            {
                noise.wrapMode = TextureWrapMode.Repeat;
                noise.filterMode = FilterMode.Bilinear;
                s_Material.SetTexture("_NoiseTex", noise);
                s_Material.SetVector("_NoisePerChannel", new Vector4(1f, 1f, 1f, 0f));
                s_Material.SetVector("_NoiseTilingPerChannel", new Vector4(64f, 64f, 64f, 0f));
                s_Material.SetVector("_MidGrey", new Vector4(0.2f, 1f / 0.8f, -1f / 0.2f, 0f));
                s_Material.SetVector("_NoiseAmount", new Vector4(0.125f, 0.25f, 0.25f, 0f));
                RenderTexture.active = s_Destination;
                s_Material.SetTexture("_MainTex", s_Source);
                GL.PushMatrix();
                GL.LoadOrtho();
                float stepX = 1f / (kWidth / 64f);
                float stepY = stepX * ((1f * kWidth) / (1f * kHeight));
                const float d = 1f / 64f;
                s_Material.SetPass(0);
                GL.Begin(GL.QUADS);
                for (float x = 0f; x < 1f; x += stepX)
                {
                    for (float y = 0f; y < 1f; y += stepY)
                    {
                        float u = Mathf.Floor(Random.Range(0f, 1f) * 64f) / 64f;
                        float v = Mathf.Floor(Random.Range(0f, 1f) * 64f) / 64f;
                        GL.MultiTexCoord2(0, u, v);
                        GL.MultiTexCoord2(1, 0f, 0f);
                        GL.Vertex3(x, y, 0.1f);
                        GL.MultiTexCoord2(0, u + d, v);
                        GL.MultiTexCoord2(1, 1f, 0f);
                        GL.Vertex3(x + stepX, y, 0.1f);
                        GL.MultiTexCoord2(0, u + d, v + d);
                        GL.MultiTexCoord2(1, 1f, 1f);
                        GL.Vertex3(x + stepX, y + stepY, 0.1f);
                        GL.MultiTexCoord2(0, u, v + d);
                        GL.MultiTexCoord2(1, 0f, 1f);
                        GL.Vertex3(x, y + stepY, 0.1f);
                    }
                }
                GL.End();
                GL.PopMatrix();
            }
        }
    }
}
