using System.Runtime.CompilerServices;
using ImageEffects;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The screen size scripts read, as the shell sets it.
    static class Window
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetScreenSize(int width, int height);
    }

    // The occlusion's projection values, its reduced size and the passes a frame runs.
    [TestFixture]
    public class ScreenOcclusionTests : EffectFixture
    {
        int screenWidth;
        int screenHeight;

        [SetUp]
        public void KeepTheScreen()
        {
            screenWidth = Screen.width;
            screenHeight = Screen.height;
        }

        [TearDown]
        public void PutBackTheScreen() { Window.SetScreenSize(screenWidth, screenHeight); }

        // Pass k writes k / 8 and moves red and green of the image, or of the occlusion for the composite, on.
        ScreenOcclusionEffect Occlusion()
        {
            var occlusion = OnCamera<ScreenOcclusionEffect>();
            var passes = new string[5];
            for (int k = 0; k < 5; k++)
            {
                string texture = k == 2 ? "_AOTex" : "_MainTex";
                passes[k] = string.Format("|vec4({0}.0 / 8.0, texture2D({1}, uv).r, texture2D({1}, uv).g, 1.0)", k, texture);
            }
            occlusion.occlusionShader = TestShaders.Make("uniform sampler2D _AOTex;", passes);
            return occlusion;
        }

        // P[0] = P[5] = 2, P[2] = P[6] = 0 on an 800 x 600 screen: (-0.00125, -0.0016666667, 0.5, 0.5); the
        // radius 0.2 squared in single precision.
        [Test]
        public void TheProjectionInfoComesFromTheProjectionAndTheScreen()
        {
            Window.SetScreenSize(800, 600);
            ScreenOcclusionEffect occlusion = Occlusion();
            Matrix4x4 projection = Matrix4x4.zero;
            projection[0] = 2f;
            projection[5] = 2f;
            projection[10] = -1f;
            projection[11] = -1f;
            projection[14] = -0.2f;
            occlusion.camera.projectionMatrix = projection;
            Effect.CentreAfterFrame(occlusion, 16, 16);
            var material = Effect.Field<Material>(occlusion, "occlusionMaterial");
            Vector4 info = material.GetVector(ScreenOcclusionEffect.ProjectionInfo);
            Assert.AreEqual(-0.00125f, info.x, 1e-9f);
            Assert.AreEqual(-0.0016666667f, info.y, 1e-9f);
            Assert.AreEqual(0.5f, info.z, 1e-7f);
            Assert.AreEqual(0.5f, info.w, 1e-7f);
            Assert.AreEqual(0.04000000283122063f, material.GetFloat(ScreenOcclusionEffect.RadiusSquared));
        }

        // Without blur: shift 1 renders the occlusion (pass 0) at 511 x 383, upsamples it (pass 4), then the
        // composite (pass 2) shows (2/8, 4/8, 0); shift 0 skips the upsampling: (2/8, 0, 0).
        [TestCase(1, 128)]
        [TestCase(0, 0)]
        public void AShiftRendersTheOcclusionSmallerAndUpsamplesIt(int shift, int green)
        {
            ScreenOcclusionEffect occlusion = Occlusion();
            occlusion.blurPasses = 0;
            occlusion.downsampleShift = shift;
            TemporaryTextures.DropFree();
            int created = TemporaryTextures.Created();
            Pixels.Near(new Color32(64, (byte)green, 0, 255), Effect.CentreAfterFrame(occlusion, 1023, 767), "passes");
            int made = TemporaryTextures.Created() - created;
            Assert.AreEqual(1 + shift, made, "temporaries");
            RenderTexture small = RenderTexture.GetTemporary(1023 >> shift, 767 >> shift);
            Assert.AreEqual(created + made, TemporaryTextures.Created(), "the occlusion's size was the frame's");
            RenderTexture.ReleaseTemporary(small);
        }

        // One blur round: across, then down, each pass 1, between the occlusion and the composite.
        [Test]
        public void EachBlurRoundRunsTwoPasses()
        {
            ScreenOcclusionEffect occlusion = Occlusion();
            Pixels.Near(new Color32(64, 32, 32, 255), Effect.CentreAfterFrame(occlusion, 16, 16), "pass 0, 1, 1, 2");
        }
    }
}
