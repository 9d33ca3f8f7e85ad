using ImageEffects;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The two blooms: blur iterations, work sizes, flares, the HDR choice and the temporaries they take.
    [TestFixture]
    public class BloomTests : EffectFixture
    {
        const string kOffsets = "uniform highp vec4 _Offsets;";
        const string kThreshold = "uniform highp vec4 _Threshold;";
        // Every blur draw adds 1/255 to red, so the image counts the blur passes that ran.
        const string kCountingBlur = "|texture2D(_MainTex, uv) + vec4(1.0 / 255.0, 0.0, 0.0, 0.0)";
        const string kBlack = "|vec4(0.0, 0.0, 0.0, 1.0)";

        TieredBloomEffect Tiered(string blurPass)
        {
            var bloom = OnCamera<TieredBloomEffect>();
            bloom.blendShader = TestShaders.Make("", PassTable.Of(11, PassTable.Copy));
            bloom.blurShader = TestShaders.Make(kOffsets + kThreshold, PassTable.Of(5, PassTable.Copy, 4, blurPass));
            bloom.brightShader = TestShaders.Make(kThreshold, kBlack, kBlack);
            bloom.flareShader = TestShaders.Make("", PassTable.Copy);
            bloom.qualityTier = 0;
            return bloom;
        }

        FlareBloomEffect Flare(string blurPass, string brightPass)
        {
            var bloom = OnCamera<FlareBloomEffect>();
            bloom.blendShader = TestShaders.Make("", PassTable.Of(4, PassTable.Copy));
            bloom.blurShader = TestShaders.Make(kOffsets, blurPass);
            bloom.brightShader = TestShaders.Make(kThreshold + "uniform highp float _AlphaMask;", brightPass);
            bloom.flareShader = TestShaders.Make("", PassTable.Copy);
            bloom.edgeFadeShader = TestShaders.Make("", PassTable.Copy);
            bloom.addShader = TestShaders.Make("", PassTable.Copy);
            bloom.streakShader = TestShaders.Make("", PassTable.Of(4, PassTable.Copy));
            return bloom;
        }

        static RenderTexture Frame(Component effect, int width, int height)
        {
            RenderTexture destination = Pixels.Target(width, height, Color.black);
            Effect.Render(effect, Pixels.Target(width, height, Color.black), destination);
            return destination;
        }

        // Two blur draws an iteration; the tiered bloom keeps 1 to 10 iterations, the flare bloom at least 1.
        [TestCase(0, 1)]
        [TestCase(25, 10)]
        public void TheTieredBloomKeepsItsBlurPassesWithinOneToTen(int passes, int kept)
        {
            TieredBloomEffect bloom = Tiered(kCountingBlur);
            bloom.bloomBlurPasses = passes;
            RenderTexture destination = Frame(bloom, 64, 64);
            Assert.AreEqual(kept, bloom.bloomBlurPasses);
            Pixels.Near(new Color32((byte)(2 * kept), 0, 0, 255), Pixels.At(destination, 32, 32), "blur draws");
        }

        [TestCase(0, 1)]
        [TestCase(25, 25)]
        public void TheFlareBloomRunsEveryBlurPassItIsGiven(int passes, int kept)
        {
            FlareBloomEffect bloom = Flare(kCountingBlur, kBlack);
            bloom.bloomBlurPasses = passes;
            RenderTexture destination = Frame(bloom, 64, 64);
            Assert.AreEqual(kept, bloom.bloomBlurPasses);
            Pixels.Near(new Color32((byte)(2 * kept), 0, 0, 255), Pixels.At(destination, 32, 32), "blur draws");
        }

        // 1000 x 750: the halves 500 x 375, the quarters 250 x 187, aspect 1.3333334; the last horizontal
        // step of one iteration at spread 2.5 is (2.5 / 1.3333334) / 512, written times 64: 0.234 (60 of
        // 255), where a square aspect would give 80.
        [Test]
        public void TheTieredBloomWorksAtHalfAndQuarterSizeWithTheImagesAspect()
        {
            TieredBloomEffect bloom = Tiered("|vec4(_Offsets.x * 64.0, _Offsets.y * 64.0, 0.0, 1.0)");
            bloom.bloomBlurPasses = 1;
            bloom.qualityTier = 1;
            TemporaryTextures.DropFree();
            int created = TemporaryTextures.Created();
            RenderTexture destination = Frame(bloom, 1000, 750);
            Pixels.Near(new Color32(60, 0, 0, 255), Pixels.At(destination, 500, 375), "horizontal step");
            int made = TemporaryTextures.Created() - created;
            RenderTexture half = RenderTexture.GetTemporary(500, 375, 0, RenderTextureFormat.Default);
            RenderTexture quarter = RenderTexture.GetTemporary(250, 187, 0, RenderTextureFormat.Default);
            Assert.AreEqual(created + made, TemporaryTextures.Created(), "the frame's sizes are in the pool");
            RenderTexture.ReleaseTemporary(half);
            RenderTexture.ReleaseTemporary(quarter);
        }

        // The flare shader adds blue onto the bloom; the flares draw only with a strength above zero.
        [TestCase(0f, 0)]
        [TestCase(1f, 255)]
        public void TheTieredBloomDrawsFlaresOnlyWithAStrength(float strength, int blue)
        {
            TieredBloomEffect bloom = Tiered(PassTable.Copy);
            bloom.flareShader = TestShaders.Make("", "Blend One One|vec4(0.0, 0.0, 1.0, 0.0)");
            bloom.flareStyle = 0;
            bloom.flareStrength = strength;
            RenderTexture destination = Frame(bloom, 64, 64);
            Assert.AreEqual(blue, Pixels.At(destination, 32, 32).b);
        }

        // hdrMode 0 on a default-format source never asks for the camera (there is none here) and
        // composites with the blend mode's pass.
        [Test]
        public void AutomaticHdrOnADefaultSourceNeverAsksTheCamera()
        {
            var bloom = Make("No Camera").AddComponent<TieredBloomEffect>();
            bloom.blendShader = TestShaders.Make("", PassTable.Of(11, PassTable.Copy, 5, "|vec4(0.0, 1.0, 0.0, 1.0)"));
            bloom.blurShader = TestShaders.Make("", PassTable.Of(5, PassTable.Copy));
            bloom.brightShader = TestShaders.Make("", kBlack, kBlack);
            bloom.flareShader = TestShaders.Make("", PassTable.Copy);
            bloom.blendMode = 5;
            RenderTexture destination = Frame(bloom, 64, 64);
            Assert.IsFalse(bloom.useHdr);
            Pixels.Near(new Color32(0, 255, 0, 255), Pixels.At(destination, 32, 32), "blend mode's composite");
        }

        // The threshold (t, 1) in HDR, (t, 1 / (1 - t)) outside; written as (x, y / 4).
        // HDR asked for on a device without half-float targets renders without it.
        [TestCase(1, true, 128, 64)]
        [TestCase(2, true, 128, 128)]
        [TestCase(1, false, 128, 128)]
        public void TheFlareBloomThresholdStretchesOnlyOutsideHdr(int hdrMode, bool halfFloat, int red, int green)
        {
            DeviceLimits.Replace(true, halfFloat, SystemInfo.graphicsShaderLevel, false);
            FlareBloomEffect bloom = Flare(PassTable.Copy, "|vec4(_Threshold.x, _Threshold.y / 4.0, 0.0, 1.0)");
            bloom.hdrMode = hdrMode;
            RenderTexture destination = Frame(bloom, 64, 64);
            Assert.AreEqual(hdrMode == 1 && halfFloat, bloom.useHdr);
            Pixels.Near(new Color32((byte)red, (byte)green, 0, 255), Pixels.At(destination, 32, 32), "threshold");
        }

        [Test]
        public void TheFlareBloomTakesOneHalfAndThreeQuarterBuffers()
        {
            FlareBloomEffect bloom = Flare(PassTable.Copy, kBlack);
            bloom.flaresEnabled = true;
            TemporaryTextures.DropFree();
            int created = TemporaryTextures.Created();
            Frame(bloom, 640, 480);
            Assert.AreEqual(created + 4, TemporaryTextures.Created(), "temporaries made for the frame");
            var taken = new[] {RenderTexture.GetTemporary(320, 240, 0, RenderTextureFormat.Default),
                               RenderTexture.GetTemporary(160, 120, 0, RenderTextureFormat.Default),
                               RenderTexture.GetTemporary(160, 120, 0, RenderTextureFormat.Default),
                               RenderTexture.GetTemporary(160, 120, 0, RenderTextureFormat.Default)};
            Assert.AreEqual(created + 4, TemporaryTextures.Created(), "the frame's four were those sizes");
            foreach (RenderTexture t in taken)
                RenderTexture.ReleaseTemporary(t);
        }

        // The streaks start from what the bloom has drawn, never from what a pooled texture still holds: every
        // quarter texture the pool can hand out is white, the frame black, and its streaks stay black.
        [TestCase(1)]
        [TestCase(2)]
        public void TieredStreaksStartFromThisFramesBloom(int style)
        {
            TieredBloomEffect bloom = Tiered(PassTable.Copy);
            bloom.brightShader = TestShaders.Make("", PassTable.Copy, PassTable.Copy);
            bloom.flareStyle = style;
            bloom.flareStrength = 1f;
            TemporaryTextures.DropFree();
            var stale = new RenderTexture[12];
            for (int i = 0; i < stale.Length; i++)
            {
                stale[i] = RenderTexture.GetTemporary(16, 16, 0, RenderTextureFormat.Default);
                RenderTexture.active = stale[i];
                GL.Clear(false, true, Color.white);
            }
            foreach (RenderTexture t in stale)
                RenderTexture.ReleaseTemporary(t);
            RenderTexture destination = Frame(bloom, 64, 64);
            Pixels.Near(new Color32(0, 0, 0, 255), Pixels.At(destination, 32, 32), "streaks of a black frame");
        }
    }
}
