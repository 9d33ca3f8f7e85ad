using ImageEffects;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // Detail boost and depth-edge shading: their reduced sizes, blur steps and clean-up.
    [TestFixture]
    public class BlurDifferenceTests : EffectFixture
    {
        // The blur writes its step (x scaled, y scaled) and moves red and green of its input on to blue and
        // alpha, so the last blur shows both steps.
        static Shader Smooth(float xScale, float yScale)
        {
            return TestShaders.Make("uniform highp vec4 _Offsets;", string.Format(
                "|vec4(_Offsets.x * {0:0.0}, _Offsets.y * {1:0.0}, texture2D(_MainTex, uv).r, texture2D(_MainTex, uv).g)",
                xScale, yScale));
        }

        DetailBoostEffect Boost()
        {
            var boost = OnCamera<DetailBoostEffect>();
            boost.smoothShader = Smooth(128f, 96f);
            boost.mixShader = TestShaders.Make("uniform sampler2D _Blurred;", "|texture2D(_Blurred, uv)");
            return boost;
        }

        // 1024 x 768: a 512 x 384 copy, then 256 x 192 ones; the steps (0, 1/192) then (1/256, 0), written
        // x 96 and x 128: 0.5 each.
        [Test]
        public void TheBoostBlursAQuarterCopyATexelAStep()
        {
            DetailBoostEffect boost = Boost();
            TemporaryTextures.DropFree();
            int created = TemporaryTextures.Created();
            Pixels.Near(new Color32(128, 0, 0, 128), Effect.CentreAfterFrame(boost, 1024, 768), "steps");
            int made = TemporaryTextures.Created() - created;
            RenderTexture half = RenderTexture.GetTemporary(512, 384, 0);
            RenderTexture quarter = RenderTexture.GetTemporary(256, 192, 0);
            RenderTexture another = RenderTexture.GetTemporary(256, 192, 0);
            Assert.AreEqual(created + made, TemporaryTextures.Created(), "the frame's sizes");
            RenderTexture.ReleaseTemporary(half);
            RenderTexture.ReleaseTemporary(quarter);
            RenderTexture.ReleaseTemporary(another);
        }

        [Test]
        public void TheBoostDestroysItsMaterialsWithItself()
        {
            DetailBoostEffect boost = Boost();
            Effect.CentreAfterFrame(boost, 16, 16);
            var smooth = Effect.Field<Material>(boost, "smoothMaterial");
            var mix = Effect.Field<Material>(boost, "mixMaterial");
            Effect.Send(boost, "OnDestroy");
            Assert.IsFalse(smooth, "blur material");
            Assert.IsFalse(mix, "mix material");
        }

        // The depth read writes 0.25; with no round the blurred image is its half-size copy. On 1024 x 512 a
        // round steps (0, 1/512) then (1/1024, 0), written x 256 and x 512: 0.5 each.
        [TestCase(0, 64, 64, 64, 64)]
        [TestCase(1, 128, 0, 0, 128)]
        public void TheDepthShadeBlursAHalfCopyOfTheDepth(int passes, int red, int green, int blue, int alpha)
        {
            var shade = OnCamera<DepthEdgeShadeEffect>();
            shade.smoothShader = Smooth(512f, 256f);
            shade.depthReadShader = TestShaders.Make("", "|vec4(0.25, 0.25, 0.25, 0.25)");
            shade.shadeShader = TestShaders.Make("uniform sampler2D _BlurredDepth;", "|texture2D(_BlurredDepth, uv)");
            shade.smoothPasses = passes;
            Pixels.Near(new Color32((byte)red, (byte)green, (byte)blue, (byte)alpha), Effect.CentreAfterFrame(shade, 1024, 512),
                        "blurred depth");
            Assert.AreNotEqual(DepthTextureMode.None, shade.camera.depthTextureMode & DepthTextureMode.Depth);
        }
    }
}
