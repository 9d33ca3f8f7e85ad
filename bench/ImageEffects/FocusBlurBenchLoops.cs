// The layered focus blur benchmark's two loops over one 960 x 640 camera image (the test picture the plain
// GLES program starts from too) and a camera depth texture at the far plane: default frames of the effect,
// and the same blits, values and temporaries issued by a plain loop with the effect's own materials.
using System.IO;
using System.Reflection;
using ImageEffects;
using NorvoEngine;

namespace NorvoBench
{
    public static class FocusBlurBenchLoops
    {
        const int kWidth = 960;
        const int kHeight = 640;
        static FocusBlurEffect s_Focus;
        static Material s_FocusMaterial;
        static Material s_Spread;
        static Vector4 s_Curve;
        static RenderTexture s_Source;
        static RenderTexture s_Destination;

        static Shader Load(string folder, string file)
        {
            return new Material(File.ReadAllText(Path.Combine(folder, file))).shader;
        }

        static Material Field(string name)
        {
            FieldInfo field = typeof(FocusBlurEffect).GetField(name, BindingFlags.Instance | BindingFlags.NonPublic);
            return (Material)field.GetValue(s_Focus);
        }

        // Makes the blur from the effects' shader sources in the folder; its spread passes, or -1.
        public static int Prepare(string shaderFolder)
        {
            var eye = new GameObject("Bench Camera");
            eye.AddComponent<Camera>();
            s_Focus = eye.AddComponent<FocusBlurEffect>();
            s_Focus.focusShader = Load(shaderFolder, "FocusLayers.shader");
            s_Focus.spreadShader = Load(shaderFolder, "FocusSpread.shader");
            s_Focus.spriteShader = Load(shaderFolder, "FocusSprites.shader");
            if (!s_Focus.VerifyResources())
                return -1;
            s_FocusMaterial = Field("focusMaterial");
            s_Spread = Field("spreadMaterial");
            s_Source = new RenderTexture(kWidth, kHeight, 0);
            s_Destination = new RenderTexture(kWidth, kHeight, 0);
            Graphics.Blit(EffectBenchPictures.TestImage(kWidth, kHeight), s_Source);
            EffectBenchPictures.FarDepth(kWidth, kHeight);
            s_Focus.OnRenderImage(s_Source, s_Destination);
            s_Curve = s_FocusMaterial.GetVector(FocusBlurEffect.CurveParameters);
            return s_Focus.qualityLevel == 1 && !s_Focus.sprites ? s_Focus.spreadPasses : -1;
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
                s_Focus.OnRenderImage(s_Source, s_Destination);
        }

        static void Spread(RenderTexture from, RenderTexture to, RenderTexture scratch, int pass, Vector4 first,
                           Vector4 second)
        {
            s_Spread.SetVector(FocusBlurEffect.Offsets, first);
            Graphics.Blit(from, scratch, s_Spread, pass);
            s_Spread.SetVector(FocusBlurEffect.Offsets, second);
            Graphics.Blit(scratch, to, s_Spread, pass);
        }

        static void Downsample(RenderTexture from, RenderTexture to)
        {
            s_FocusMaterial.SetVector(FocusBlurEffect.TexelSize, new Vector4(1f / to.width, 1f / to.height, 0f, 0f));
            Graphics.Blit(from, to, s_FocusMaterial, 6);
        }

        // The effect's frame written out by hand: the same draws in the same order.
        public static void PlainFrames(int frames)
        {
            const float unit = 1f / 512f;
            const float aspect = (float)kWidth / kHeight;
            float spread = s_Focus.maxSpread;
            var vertical = new Vector4(0f, spread * unit, 0f, 0f);
            var horizontal = new Vector4(spread / aspect * unit, 0f, 0f, 0f);
            for (int frame = 0; frame < frames; frame++)
            {
                s_FocusMaterial.SetFloat(FocusBlurEffect.NearExtrude, s_Focus.nearExtrude);
                s_FocusMaterial.SetVector(FocusBlurEffect.CurveParameters, s_Curve);
                s_FocusMaterial.SetVector(FocusBlurEffect.TexelSize, new Vector4(1f / kWidth, 1f / kHeight, 0f, 0f));
                RenderTexture half = RenderTexture.GetTemporary(kWidth / 2, kHeight / 2, 0);
                RenderTexture defocused = RenderTexture.GetTemporary(kWidth / 2, kHeight / 2, 0);
                RenderTexture quarter = RenderTexture.GetTemporary(kWidth / 4, kHeight / 4, 0);
                RenderTexture marked = RenderTexture.GetTemporary(kWidth, kHeight, 0, s_Source.format);
                Graphics.Blit(s_Source, marked, s_FocusMaterial, 3);
                Graphics.Blit(marked, s_Source);
                RenderTexture.ReleaseTemporary(marked);
                Downsample(s_Source, half);
                RenderTexture scratch = RenderTexture.GetTemporary(kWidth / 2, kHeight / 2);
                Spread(half, half, scratch, 4, vertical, horizontal);
                RenderTexture.ReleaseTemporary(scratch);
                Downsample(half, quarter);
                scratch = RenderTexture.GetTemporary(kWidth / 4, kHeight / 4);
                Spread(quarter, quarter, scratch, 0, vertical, horizontal);
                Spread(quarter, quarter, scratch, 0, new Vector4(horizontal.x, vertical.y, 0f, 0f),
                       new Vector4(horizontal.x, -vertical.y, 0f, 0f));
                RenderTexture.ReleaseTemporary(scratch);
                s_Spread.SetTexture(FocusBlurEffect.LowTexture, quarter);
                s_Spread.SetTexture(FocusBlurEffect.HalfTexture, half);
                Graphics.Blit(null, defocused, s_Spread, 3);
                s_FocusMaterial.SetTexture(FocusBlurEffect.DefocusedTexture, defocused);
                s_FocusMaterial.SetTexture(FocusBlurEffect.HalfTexture, half);
                Graphics.Blit(s_Source, s_Destination, s_FocusMaterial, 0);
                RenderTexture.ReleaseTemporary(defocused);
                RenderTexture.ReleaseTemporary(half);
                RenderTexture.ReleaseTemporary(quarter);
            }
        }
    }
}
