using ImageEffects;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The depth-normal shade's clamps, the values it hands its shader and its targets.
    [TestFixture]
    public class DepthNormalShadeTests : EffectFixture
    {
        const string kUniforms = "uniform highp vec4 _FarCorner; uniform highp vec4 _NoiseScale; uniform highp vec4 _Params;"
                                 + "uniform sampler2D _SSAO;";

        DepthNormalShadeEffect Shade(string samplePass)
        {
            var shade = OnCamera<DepthNormalShadeEffect>();
            shade.shadeShader = TestShaders.Make(kUniforms, samplePass, samplePass, samplePass, "|texture2D(_SSAO, uv)",
                                                 "|texture2D(_SSAO, uv)");
            Effect.Send(shade, "Start");
            Assert.IsTrue(shade.supportedFlag, "five passes on a device with depth");
            return shade;
        }

        // No blur: one sampling draw from the source into the reduced target, then the final pass; no
        // full-size temporary. 800 x 600 at downscale 2 without noise: the noise scale is (400, 300), / 1000.
        [Test]
        public void WithoutBlurTheSamplingGoesStraightToTheFinalPass()
        {
            DepthNormalShadeEffect shade = Shade("|vec4(_NoiseScale.x / 1000.0, _NoiseScale.y / 1000.0, 0.0, 1.0)");
            shade.blurWidth = 0;
            TemporaryTextures.DropFree();
            int created = TemporaryTextures.Created();
            Pixels.Near(new Color32(102, 77, 0, 255), Effect.CentreAfterFrame(shade, 800, 600), "noise scale");
            Assert.AreEqual(created + 1, TemporaryTextures.Created(), "the reduced target alone");
        }

        // 60 degrees, far 1000, aspect 1.5: (866.025, 577.350, 1000), / 1000; falloff 0.1 is kept as 0.2 and
        // handed on as 5 (/ 8 in alpha).
        [Test]
        public void TheFarCornerAndFalloffReachTheShader()
        {
            DepthNormalShadeEffect shade = Shade("|vec4(_FarCorner.x / 1000.0, _FarCorner.y / 1000.0, _FarCorner.z / 1000.0, _Params.z / 8.0)");
            Camera eye = shade.camera;
            eye.fieldOfView = 60f;
            eye.farClipPlane = 1000f;
            eye.aspect = 1.5f;
            shade.falloff = 0.1f;
            shade.blurWidth = 0;
            Pixels.Near(new Color32(221, 147, 255, 159), Effect.CentreAfterFrame(shade, 64, 64), "far corner");
            Assert.AreEqual(0.2f, shade.falloff);
        }

        [TestCase(0, 1)]
        [TestCase(9, 6)]
        public void TheDownscaleIsKeptWithinOneToSix(int downscale, int kept)
        {
            DepthNormalShadeEffect shade = Shade("|vec4(1.0, 1.0, 1.0, 1.0)");
            shade.downscale = downscale;
            Effect.CentreAfterFrame(shade, 64, 64);
            Assert.AreEqual(kept, shade.downscale);
        }

        [Test]
        public void AShaderWithoutFivePassesIsRefused()
        {
            var shade = OnCamera<DepthNormalShadeEffect>();
            shade.shadeShader = TestShaders.Make("", PassTable.Copy, PassTable.Copy);
            Effect.Send(shade, "Start");
            Assert.IsFalse(shade.supportedFlag);
            Assert.IsFalse(shade.enabled);
        }

        [Test]
        public void EnablingAsksForTheDepthAndNormalsTexture()
        {
            var shade = OnCamera<DepthNormalShadeEffect>();
            shade.camera.depthTextureMode = DepthTextureMode.Depth;
            shade.enabled = false;
            shade.enabled = true;
            Assert.AreEqual(DepthTextureMode.Depth | DepthTextureMode.DepthNormals, shade.camera.depthTextureMode);
        }
    }
}
