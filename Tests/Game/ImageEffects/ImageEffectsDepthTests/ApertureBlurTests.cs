using ImageEffects;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The aperture focus blur's kept settings, the disc passes of each sample level, the focus view and the
    // point path of compute-class devices with its buffers.
    [TestFixture]
    public class ApertureBlurTests : EffectFixture
    {
        // Pass k writes k / 32 into red and the low-resolution blurred image's red into green, so the disc
        // composite shows its own number and the blur pass before it.
        ApertureBlurEffect Aperture()
        {
            var aperture = OnCamera<ApertureBlurEffect>();
            var passes = new string[22];
            for (int k = 0; k < passes.Length; k++)
                passes[k] = string.Format("|vec4({0}.0 / 32.0, texture2D(_LowRez, uv).r, 0.0, 1.0)", k);
            aperture.focusShader = TestShaders.Make("uniform sampler2D _LowRez;", passes);
            aperture.pointShader = TestShaders.Make("", PassTable.Copy, PassTable.Copy, PassTable.Copy);
            return aperture;
        }

        static Color32 Centre(ApertureBlurEffect aperture, int width, int height)
        {
            return Effect.CentreAfterFrame(aperture, width, height);
        }

        [TestCase(3f, -1f, 0.05f, 2f, 0f, 0.1f)]
        [TestCase(1.5f, 11.5f, 2f, 1.5f, 11.5f, 2f)]
        public void TheRangeOpeningAndLimitAreKeptInTheirFields(float range, float opening, float limit, float keptRange,
                                                                float keptOpening, float keptLimit)
        {
            ApertureBlurEffect aperture = Aperture();
            aperture.focusRange = range;
            aperture.lensOpening = opening;
            aperture.blurLimit = limit;
            Centre(aperture, 16, 16);
            Assert.AreEqual(keptRange, aperture.focusRange, "range");
            Assert.AreEqual(keptOpening, aperture.lensOpening, "opening");
            Assert.AreEqual(keptLimit, aperture.blurLimit, "limit");
            Vector4 curve = Effect.Field<Material>(aperture, "focusMaterial").GetVector(ApertureBlurEffect.CurveParameters);
            Assert.AreEqual(1f, curve.x);
            Assert.AreEqual(keptRange, curve.y);
            Assert.AreEqual(keptOpening / 10f, curve.z, 1e-6f, "the opening over 10");
        }

        // Half size: level 0 blurs with 11 and composites with 12, 1 with 17 and 12, 2 with 17 and 18.
        [TestCase(0, 12, 11)]
        [TestCase(1, 12, 17)]
        [TestCase(2, 18, 17)]
        public void TheSampleLevelPicksTheDiscPasses(int level, int composite, int blur)
        {
            ApertureBlurEffect aperture = Aperture();
            aperture.sampleLevel = level;
            Pixels.Near(new Color32((byte)(composite * 8), (byte)(blur * 8), 0, 255), Centre(aperture, 64, 64), "passes");
        }

        // At full size the disc blur draws straight into the destination, twice max(limit, 0) wide, every
        // frame anew.
        [Test]
        public void TheFullSizeDiscDoublesTheLimitWithoutBuildingUp()
        {
            ApertureBlurEffect aperture = Aperture();
            aperture.fullResolution = true;
            Centre(aperture, 16, 16);
            Assert.AreEqual(17 * 8, Centre(aperture, 16, 16).r, 2, "pass 17");
            Assert.AreEqual(4f, aperture.workingBlur);
            Vector4 offsets = Effect.Field<Material>(aperture, "focusMaterial").GetVector(ApertureBlurEffect.Offsets);
            Assert.AreEqual(new Vector4(0f, 4f, 0.025f, 4f), offsets);
        }

        // The focus view: the mark and pass 16 only, with or without the near field spread into the mark.
        [TestCase(false)]
        [TestCase(true)]
        public void TheFocusViewDrawsOnlyTheMark(bool nearField)
        {
            ApertureBlurEffect aperture = Aperture();
            aperture.showFocus = true;
            aperture.blurNearField = nearField;
            Assert.AreEqual(16 * 8, Centre(aperture, 64, 64).r, 2, "pass 16");
        }

        // Without compute, blur mode 1 makes no point material and takes the disc path (pass 18).
        [Test]
        public void ThePointModeWithoutComputeTakesTheDisc()
        {
            ApertureBlurEffect aperture = Aperture();
            aperture.blurMode = 1;
            Pixels.Near(new Color32(18 * 8, 17 * 8, 0, 255), Centre(aperture, 64, 64), "disc");
            Assert.IsFalse(Effect.Field<Material>(aperture, "pointMaterial"));
            Assert.IsNull(Effect.Field<ComputeBuffer>(aperture, "pointBuffer"));
        }

        // On a raised record, 1024 x 768 at half size: the points drawn over 512 x 384 (texel scale 1/512,
        // 1/384) and composited with pass 9; at full size the last pass into the copied target is 21. The
        // buffers: 1 x 16 bytes of arguments and 90000 points of 28.
        [TestCase(false, 9, 1f / 512f, 1f / 384f)]
        [TestCase(true, 21, 1f / 1024f, 1f / 768f)]
        public void ThePointPathRunsOnComputeClassDevices(bool full, int pass, float texelX, float texelY)
        {
            DeviceLimits.Replace(true, true, 50, true);
            ApertureBlurEffect aperture = Aperture();
            aperture.blurMode = 1;
            aperture.fullResolution = full;
            Color32 centre = Centre(aperture, 1024, 768);
            Assert.AreEqual(pass * 8, centre.r, 2, "last pass");
            Vector4 scale = Effect.Field<Material>(aperture, "pointMaterial").GetVector(ApertureBlurEffect.TexelScale);
            Assert.AreEqual(texelX, scale.x, 1e-7f);
            Assert.AreEqual(texelY, scale.y, 1e-7f);
            Assert.AreEqual(2f, scale.z, "the working blur");
            Assert.AreEqual(0f, scale.w);
            var args = Effect.Field<ComputeBuffer>(aperture, "argsBuffer");
            var points = Effect.Field<ComputeBuffer>(aperture, "pointBuffer");
            Assert.AreEqual(new[] { 1, 16, 90000, 28 }, new[] { args.count, args.stride, points.count, points.stride });
        }

        // Half size on 1024 x 768: the low images 512 x 384 and the extraction's two 256 x 192, besides the
        // mark's full-size temporary.
        [Test]
        public void TheHalfSizePointPathWorksAtHalfAndQuarterSize()
        {
            DeviceLimits.Replace(true, true, 50, true);
            ApertureBlurEffect aperture = Aperture();
            aperture.blurMode = 1;
            RenderTexture source = Pixels.Target(1024, 768, Color.black);
            TemporaryTextures.DropFree();
            int created = TemporaryTextures.Created();
            Effect.Render(aperture, source, Pixels.Target(1024, 768, Color.black));
            int made = TemporaryTextures.Created();
            Assert.AreEqual(created + 5, made, "temporaries");
            var taken = new[] {
                RenderTexture.GetTemporary(1024, 768, 0, source.format), RenderTexture.GetTemporary(512, 384, 0, source.format),
                RenderTexture.GetTemporary(512, 384, 0, source.format), RenderTexture.GetTemporary(256, 192, 0, source.format),
                RenderTexture.GetTemporary(256, 192, 0, source.format)
            };
            Assert.AreEqual(made, TemporaryTextures.Created(), "the frame's sizes");
            foreach (RenderTexture t in taken)
                RenderTexture.ReleaseTemporary(t);
        }

        // The buffers are made once and released once; disabling releases them and destroys both materials.
        [Test]
        public void TheBuffersAndMaterialsGoWithDisabling()
        {
            DeviceLimits.Replace(true, true, 50, true);
            ApertureBlurEffect aperture = Aperture();
            aperture.blurMode = 1;
            Centre(aperture, 16, 16);
            var args = Effect.Field<ComputeBuffer>(aperture, "argsBuffer");
            var points = Effect.Field<ComputeBuffer>(aperture, "pointBuffer");
            aperture.CreateBuffers();
            Assert.AreSame(args, Effect.Field<ComputeBuffer>(aperture, "argsBuffer"));
            Assert.AreSame(points, Effect.Field<ComputeBuffer>(aperture, "pointBuffer"));
            var focus = Effect.Field<Material>(aperture, "focusMaterial");
            var point = Effect.Field<Material>(aperture, "pointMaterial");
            Effect.Send(aperture, "OnDisable");
            aperture.ReleaseBuffers();
            Assert.IsNull(Effect.Field<ComputeBuffer>(aperture, "argsBuffer"));
            Assert.IsNull(Effect.Field<ComputeBuffer>(aperture, "pointBuffer"));
            Assert.IsFalse(focus, "focus material");
            Assert.IsFalse(point, "point material");
            Assert.AreEqual(9 * 8, Centre(aperture, 16, 16).r, 2, "made again, pass 9");
        }
    }
}
