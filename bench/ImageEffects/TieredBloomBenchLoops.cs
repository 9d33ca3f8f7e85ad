// The tiered bloom benchmark's two loops over one 960 x 640 camera image (the test picture the plain GLES
// program starts from too): high-tier frames of the effect with the settings it starts with, and the same
// blits, values and temporaries issued by a plain loop with the effect's own materials.
using System.IO;
using System.Reflection;
using ImageEffects;
using NorvoEngine;

namespace NorvoBench
{
    public static class TieredBloomBenchLoops
    {
        const int kWidth = 960;
        const int kHeight = 640;
        static TieredBloomEffect s_Bloom;
        static Material s_Blend;
        static Material s_Blur;
        static Material s_Bright;
        static RenderTexture s_Source;
        static RenderTexture s_Destination;

        static Shader Load(string folder, string file)
        {
            return new Material(File.ReadAllText(Path.Combine(folder, file))).shader;
        }

        static Material Field(string name)
        {
            FieldInfo field = typeof(TieredBloomEffect).GetField(name, BindingFlags.Instance | BindingFlags.NonPublic);
            return (Material)field.GetValue(s_Bloom);
        }

        // Makes the bloom from the effects' shader sources in the folder; its blur iterations, or -1.
        public static int Prepare(string shaderFolder)
        {
            var eye = new GameObject("Bench Camera");
            eye.AddComponent<Camera>();
            s_Bloom = eye.AddComponent<TieredBloomEffect>();
            s_Bloom.flareShader = Load(shaderFolder, "BloomFlares.shader");
            s_Bloom.blendShader = Load(shaderFolder, "BloomBlend.shader");
            s_Bloom.blurShader = Load(shaderFolder, "BloomBlur.shader");
            s_Bloom.brightShader = Load(shaderFolder, "BloomBright.shader");
            if (!s_Bloom.VerifyResources())
                return -1;
            s_Blend = Field("blendMaterial");
            s_Blur = Field("blurMaterial");
            s_Bright = Field("brightMaterial");
            s_Source = new RenderTexture(kWidth, kHeight, 0);
            s_Destination = new RenderTexture(kWidth, kHeight, 0);
            Graphics.Blit(EffectBenchPictures.TestImage(kWidth, kHeight), s_Source);
            return s_Bloom.qualityTier > 0 && s_Bloom.flareStrength == 0f ? s_Bloom.bloomBlurPasses : -1;
        }

        // One frame of the effect's picture, bottom row first.
        public static Color32[] Picture()
        {
            EffectFrames(1);
            return EffectBenchPictures.Read(s_Destination);
        }

        public static void EffectFrames(int frames)
        {
            for (int frame = 0; frame < frames; frame++)
                s_Bloom.OnRenderImage(s_Source, s_Destination);
        }

        static RenderTexture Quarter() { return RenderTexture.GetTemporary(kWidth / 4, kHeight / 4, 0, RenderTextureFormat.Default); }

        static RenderTexture Half() { return RenderTexture.GetTemporary(kWidth / 2, kHeight / 2, 0, RenderTextureFormat.Default); }

        // The effect's high-tier frame written out by hand: the same draws in the same order.
        public static void PlainFrames(int frames)
        {
            const float texel = 1f / 512f;
            float aspect = (1f * kWidth) / (1f * kHeight);
            for (int frame = 0; frame < frames; frame++)
            {
                RenderTexture quarterA = Quarter();
                RenderTexture halfDown = Half();
                Graphics.Blit(s_Source, halfDown, s_Blend, 2);
                RenderTexture q = Quarter();
                Graphics.Blit(halfDown, q, s_Blend, 2);
                Graphics.Blit(q, quarterA, s_Blend, 6);
                RenderTexture.ReleaseTemporary(q);
                RenderTexture.ReleaseTemporary(halfDown);
                RenderTexture quarterB = Quarter();
                s_Bright.SetVector("_Threshold", new Vector4(0.5f, 0.5f, 0.5f, 0.5f));
                Graphics.Blit(quarterA, quarterB, s_Bright, 1);
                for (int i = 0; i < 2; i++)
                {
                    float spread = (1f + i * 0.25f) * 2.5f;
                    RenderTexture t = Quarter();
                    s_Blur.SetVector("_Offsets", new Vector4(0f, spread * texel, 0f, 0f));
                    Graphics.Blit(quarterB, t, s_Blur, 4);
                    RenderTexture.ReleaseTemporary(quarterB);
                    quarterB = t;
                    t = Quarter();
                    s_Blur.SetVector("_Offsets", new Vector4((spread / aspect) * texel, 0f, 0f, 0f));
                    Graphics.Blit(quarterB, t, s_Blur, 4);
                    RenderTexture.ReleaseTemporary(quarterB);
                    quarterB = t;
                    if (i == 0)
                    {
                        Graphics.SetRenderTarget(quarterA);
                        GL.Clear(false, true, Color.black);
                        Graphics.Blit(quarterB, quarterA);
                    }
                    else
                    {
                        quarterA.MarkRestoreExpected();
                        Graphics.Blit(quarterB, quarterA, s_Blend, 10);
                    }
                }
                Graphics.SetRenderTarget(quarterB);
                GL.Clear(false, true, Color.black);
                Graphics.Blit(quarterA, quarterB, s_Blend, 6);
                s_Blend.SetFloat("_Intensity", 0.5f);
                s_Blend.SetTexture("_ColorBuffer", s_Source);
                RenderTexture halfUp = Half();
                Graphics.Blit(quarterB, halfUp);
                Graphics.Blit(halfUp, s_Destination, s_Blend, 1);
                RenderTexture.ReleaseTemporary(halfUp);
                RenderTexture.ReleaseTemporary(quarterA);
                RenderTexture.ReleaseTemporary(quarterB);
            }
        }
    }
}
