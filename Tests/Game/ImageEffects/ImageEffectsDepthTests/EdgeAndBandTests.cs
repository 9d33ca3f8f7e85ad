using ImageEffects;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The edge outline's depth-texture requests and values, and the focus band's passes and reduced blur.
    [TestFixture]
    public class EdgeAndBandTests : EffectFixture
    {
        // Pass k writes k / 8 into red.
        static string[] NumberedPasses(int count)
        {
            var passes = new string[count];
            for (int k = 0; k < count; k++)
                passes[k] = string.Format("|vec4({0}.0 / 8.0, 0.0, 0.0, 1.0)", k);
            return passes;
        }

        DepthNormalEdgeEffect Edges(int mode)
        {
            var edges = OnCamera<DepthNormalEdgeEffect>();
            edges.edgeShader = TestShaders.Make("", NumberedPasses(5));
            edges.camera.depthTextureMode = DepthTextureMode.None;
            edges.edgeMode = mode;
            return edges;
        }

        [Test]
        public void ModeOneAsksForDepthAndNormalsOnEnablingAndDepthAtTheFirstFrame()
        {
            DepthNormalEdgeEffect edges = Edges(1);
            edges.enabled = false;
            edges.enabled = true;
            Assert.AreEqual(DepthTextureMode.DepthNormals, edges.camera.depthTextureMode, "on enabling");
            Pixels.Near(new Color32(32, 0, 0, 255), Effect.CentreAfterFrame(edges, 16, 16), "pass 1");
            Assert.AreEqual(DepthTextureMode.Depth | DepthTextureMode.DepthNormals, edges.camera.depthTextureMode);
        }

        [Test]
        public void AModeChangedAtRunTimeAddsItsTextureAtTheNextFrame()
        {
            DepthNormalEdgeEffect edges = Edges(3);
            Effect.Send(edges, "Start");
            Effect.CentreAfterFrame(edges, 16, 16);
            Assert.AreEqual(DepthTextureMode.Depth, edges.camera.depthTextureMode, "mode 3");
            edges.edgeMode = 0;
            Pixels.Near(new Color32(0, 0, 0, 255), Effect.CentreAfterFrame(edges, 16, 16), "pass 0");
            Assert.AreEqual(DepthTextureMode.Depth | DepthTextureMode.DepthNormals, edges.camera.depthTextureMode);
            Assert.AreEqual(0, edges.appliedMode);
        }

        // Depth weight 1 and normal weight 2: (1, 2, 1, 2), written / 2, / 4, x 1, / 4.
        [Test]
        public void TheSensitivityRepeatsTheNormalWeightAfterAOne()
        {
            DepthNormalEdgeEffect edges = Edges(2);
            edges.edgeShader = TestShaders.Make("uniform highp vec4 _Sensitivity;", PassTable.Of(5, PassTable.Copy, 2,
                "|vec4(_Sensitivity.x / 2.0, _Sensitivity.y / 4.0, _Sensitivity.z, _Sensitivity.w / 4.0)"));
            edges.normalWeight = 2f;
            Pixels.Near(new Color32(128, 128, 255, 128), Effect.CentreAfterFrame(edges, 16, 16), "sensitivity");
        }

        FocusBandBlurEffect Band()
        {
            var band = OnCamera<FocusBandBlurEffect>();
            band.bandShader = TestShaders.Make("uniform highp float _BlurRadius;", NumberedPasses(7));
            return band;
        }

        [TestCase(2, 1, 5)]
        [TestCase(0, 0, 0)]
        [TestCase(1, 0, 2)]
        public void TheQualityAndShapePickThePass(int quality, int shape, int pass)
        {
            FocusBandBlurEffect band = Band();
            band.blurQuality = quality;
            band.focusShape = shape;
            Pixels.Near(new Color32((byte)(pass * 32), 0, 0, 255), Effect.CentreAfterFrame(band, 16, 16), "pass");
        }

        // Shift 1 on 1024 x 768 blurs into 512 x 384, then pass 6 combines at full size; shift 0 takes none.
        [TestCase(1, 1, 192)]
        [TestCase(0, 0, 64)]
        public void AShiftBlursAtTheReducedSizeAndCombines(int shift, int taken, int red)
        {
            FocusBandBlurEffect band = Band();
            band.downsampleShift = shift;
            TemporaryTextures.DropFree();
            int created = TemporaryTextures.Created();
            Pixels.Near(new Color32((byte)red, 0, 0, 255), Effect.CentreAfterFrame(band, 1024, 768), "last pass");
            Assert.AreEqual(created + taken, TemporaryTextures.Created(), "temporaries");
            if (shift == 0)
                return;
            RenderTexture reduced = RenderTexture.GetTemporary(512, 384, 0, RenderTextureFormat.Default);
            Assert.AreEqual(created + taken, TemporaryTextures.Created(), "the reduced size was the frame's");
            RenderTexture.ReleaseTemporary(reduced);
        }

        [Test]
        public void ANegativeBlurRadiusIsSentAsNone()
        {
            FocusBandBlurEffect band = Band();
            band.bandShader = TestShaders.Make("uniform highp float _BlurRadius;",
                                               PassTable.Of(7, PassTable.Copy, 2, "|vec4(_BlurRadius + 0.5, 0.0, 0.0, 1.0)"));
            band.maxBlurRadius = -3f;
            Pixels.Near(new Color32(128, 0, 0, 255), Effect.CentreAfterFrame(band, 16, 16), "radius 0");
            Assert.AreEqual(-3f, band.maxBlurRadius);
        }
    }
}
