// The soft glow benchmark's two loops over one 960 x 640 camera image (the test picture the plain GLES
// program starts from too): frames of the effect, and the same blits, colours and temporaries issued by a
// plain loop with the effect's own materials.
using System;
using System.IO;
using System.Reflection;
using ImageEffects;
using NorvoEngine;

namespace NorvoBench
{
    public static class SoftGlowBenchLoops
    {
        const int kWidth = 960;
        const int kHeight = 640;
        static SoftGlowEffect s_Glow;
        static Action<RenderTexture, RenderTexture> s_RenderImage;
        static RenderTexture s_Source;
        static RenderTexture s_Destination;

        static Shader Load(string folder, string file)
        {
            return new Material(File.ReadAllText(Path.Combine(folder, file))).shader;
        }

        // Makes the glow from the effects' shader sources in the folder; the number of its spread passes.
        public static int Prepare(string shaderFolder)
        {
            var eye = new GameObject("Bench Camera");
            eye.AddComponent<Camera>();
            s_Glow = eye.AddComponent<SoftGlowEffect>();
            s_Glow.mergeShader = Load(shaderFolder, "GlowMerge.shader");
            s_Glow.spreadShader = Load(shaderFolder, "GlowSpread.shader");
            s_Glow.shrinkShader = Load(shaderFolder, "GlowShrink.shader");
            s_Glow.glowTint = new Color(1f, 1f, 1f, 0.5f);
            // The engine calls the message by name; a delegate keeps reflection out of the timed frames.
            MethodInfo render = typeof(SoftGlowEffect).GetMethod("OnRenderImage",
                                                                 BindingFlags.Instance | BindingFlags.NonPublic);
            s_RenderImage = (Action<RenderTexture, RenderTexture>)Delegate.CreateDelegate(
                typeof(Action<RenderTexture, RenderTexture>), s_Glow, render);
            s_Source = new RenderTexture(kWidth, kHeight, 0);
            s_Destination = new RenderTexture(kWidth, kHeight, 0);
            Graphics.Blit(EffectBenchPictures.TestImage(kWidth, kHeight), s_Source);
            return s_Glow.GetSpreadMaterial().shader.isSupported ? s_Glow.repeatCount : -1;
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
                s_RenderImage(s_Source, s_Destination);
        }

        // The effect's frame written out by hand: the same draws in the same order.
        public static void PlainFrames(int frames)
        {
            Material shrink = s_Glow.GetShrinkMaterial();
            Material spread = s_Glow.GetSpreadMaterial();
            Material merge = s_Glow.GetMergeMaterial();
            for (int frame = 0; frame < frames; frame++)
            {
                RenderTexture glow = RenderTexture.GetTemporary(kWidth / 4, kHeight / 4, 0);
                shrink.color = new Color(1f, 1f, 1f, 0.125f);
                Graphics.Blit(s_Source, glow, shrink);
                spread.color = new Color(1f, 1f, 1f, 0.375f);
                for (int i = 0; i < 3; i++)
                {
                    RenderTexture next = RenderTexture.GetTemporary(kWidth / 4, kHeight / 4, 0);
                    float d = 0.5f + i * 0.7f;
                    Graphics.BlitMultiTap(glow, next, spread, new Vector2(d, d), new Vector2(-d, d), new Vector2(d, -d),
                                          new Vector2(-d, -d));
                    RenderTexture.ReleaseTemporary(glow);
                    glow = next;
                }
                Graphics.Blit(s_Source, s_Destination);
                merge.color = new Color(1f, 1f, 1f, 1f);
                Graphics.Blit(glow, s_Destination, merge);
                RenderTexture.ReleaseTemporary(glow);
            }
        }
    }
}
