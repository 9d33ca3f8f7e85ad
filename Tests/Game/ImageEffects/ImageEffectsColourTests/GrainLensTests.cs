using ImageEffects;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // Film grain's grid, softened target and compute-class path; the lens shade's targets and values.
    [TestFixture]
    public class GrainLensTests : EffectFixture
    {
        const string kGrainUniforms = "uniform highp float _FrameCount;";

        FilmGrainEffect Grain()
        {
            var grain = OnCamera<FilmGrainEffect>();
            grain.grainNoiseTexture = new Texture2D(64, 64);
            grain.grainShader = TestShaders.Make("", "|vec4(1.0, 0.0, 0.0, 1.0)", PassTable.Copy, PassTable.Copy);
            grain.computeGrainShader = TestShaders.Make(kGrainUniforms, PassTable.Of(5, "|vec4(0.0, 1.0, 0.0, 1.0)"));
            return grain;
        }

        // Every cell draws two random numbers: the draws of a frame count its cells.
        static int CellsDrawn(FilmGrainEffect grain, int width, int height)
        {
            Random.seed = 7;
            Effect.CentreAfterFrame(grain, width, height);
            float next = Random.value;
            Random.seed = 7;
            for (int draws = 0; draws < 4000; draws++)
            {
                if (Random.value == next)
                    return draws / 2;
            }
            return -1;
        }

        // 1024 x 768: 16 columns, and 13 rows as y accumulates just below 1; 960 x 640: 15 of 10.
        [TestCase(1024, 768, 16 * 13)]
        [TestCase(960, 640, 15 * 10)]
        public void TheGridHasACellPerSixtyFourSourcePixels(int width, int height, int cells)
        {
            Assert.AreEqual(cells, CellsDrawn(Grain(), width, height));
        }

        // 2.0 is kept as 0.99 (0.99000001 in single precision): 1 - softness is just below 0.01, 9 x 5.
        [Test]
        public void AnOverSoftGrainIsKeptBelowOneAndItsTargetTruncated()
        {
            FilmGrainEffect grain = Grain();
            grain.grainSoftness = 2f;
            TemporaryTextures.DropFree();
            int created = TemporaryTextures.Created();
            Effect.CentreAfterFrame(grain, 1000, 600);
            Assert.AreEqual(0.99f, grain.grainSoftness);
            RenderTexture target = RenderTexture.GetTemporary(9, 5);
            Assert.AreEqual(created + 1, TemporaryTextures.Created(), "one 9 x 5 target");
            RenderTexture.ReleaseTemporary(target);
        }

        // Only a device of compute class (here a raised record) takes the second shader (green).
        [TestCase(false, 255, 0)]
        [TestCase(true, 0, 255)]
        public void TheComputeClassGrainRunsOnlyWhereTheDeviceCan(bool compute, int red, int green)
        {
            if (compute)
                DeviceLimits.Replace(true, true, 50, true);
            FilmGrainEffect grain = Grain();
            grain.preferComputePath = true;
            Pixels.Near(new Color32((byte)red, (byte)green, 0, 255), Effect.CentreAfterFrame(grain, 64, 64), "grain");
            Assert.AreEqual(compute, (bool)Effect.Field<Material>(grain, "computeGrainMaterial"));
        }

        [Test]
        public void WithoutANoiseTextureTheImageIsCopiedWithAWarning()
        {
            FilmGrainEffect grain = Grain();
            grain.grainNoiseTexture = null;
            LogCapture.Start();
            RenderTexture destination = Pixels.Target(16, 16, Color.black);
            Effect.Render(grain, Pixels.Target(16, 16, Color.blue), destination);
            StringAssert.Contains("no noise texture", LogCapture.Stop());
            Pixels.Near(new Color32(0, 0, 255, 255), Pixels.At(destination, 8, 8), "copy");
        }

        [Test]
        public void TheGrainDestroysItsMaterialWithItself()
        {
            FilmGrainEffect grain = Grain();
            Effect.CentreAfterFrame(grain, 16, 16);
            var material = Effect.Field<Material>(grain, "grainMaterial");
            Effect.Send(grain, "OnDestroy");
            Assert.IsFalse(material);
        }

        LensShadeEffect Lens(string blurPass, string shadePass, string fringePass)
        {
            var lens = OnCamera<LensShadeEffect>();
            lens.blurShader = TestShaders.Make("uniform highp vec4 _Offsets;", blurPass);
            lens.shadeShader = TestShaders.Make("uniform sampler2D _VignetteTex;", shadePass);
            const string uniforms = "uniform highp vec4 _BlurDistance; uniform highp float _Luminance;";
            lens.aberrationShader = TestShaders.Make(uniforms, PassTable.Copy, fringePass, "|vec4(0.0, 0.0, 1.0, 1.0)");
            return lens;
        }

        [Test]
        public void NoShadeAndNoBlurTakeNoTemporaryAndClampTheSource()
        {
            LensShadeEffect lens = Lens(PassTable.Copy, PassTable.Copy, "|vec4(-_BlurDistance.x / 4.0, _BlurDistance.y / 4.0, _Luminance / 8.0, 1.0)");
            lens.shadeIntensity = 0f;
            RenderTexture source = Pixels.Target(64, 64, Color.black);
            source.wrapMode = TextureWrapMode.Repeat;
            TemporaryTextures.DropFree();
            int created = TemporaryTextures.Created();
            RenderTexture destination = Pixels.Target(64, 64, Color.black);
            Effect.Render(lens, source, destination);
            Assert.AreEqual(created, TemporaryTextures.Created(), "no temporary");
            Assert.AreEqual(TextureWrapMode.Clamp, source.wrapMode);
            // Distance 2.5 as (-2.5, 2.5) and bias 0.25 as 4, written / 4, / 4, / 8.
            Pixels.Near(new Color32(159, 159, 128, 255), Pixels.At(destination, 32, 32), "fringe values");
        }

        // The blur writes its steps x 256 (green keeps the vertical one); the shade shows the edge image.
        // 1024 x 768, spread 0.75: 0.0014648 down (0.375), 0.0010986 across (0.28125).
        [Test]
        public void TheEdgeBlurStepsAreSpreadOver512CorrectedAcross()
        {
            LensShadeEffect lens = Lens("|vec4(_Offsets.x * 256.0, max(_Offsets.y * 256.0, texture2D(_MainTex, uv).g), 0.0, 1.0)",
                                        "|texture2D(_VignetteTex, uv)", PassTable.Copy);
            lens.cornerBlur = 1f;
            Pixels.Near(new Color32(72, 96, 0, 255), Effect.CentreAfterFrame(lens, 1024, 768), "blur steps");
        }

        [TestCase(1, 0, 0, 255)]
        [TestCase(2, 128, 128, 0)]
        public void TheAxialModeDrawsPassTwo(int mode, int red, int green, int blue)
        {
            LensShadeEffect lens = Lens(PassTable.Copy, PassTable.Copy, "|vec4(0.5, 0.5, 0.0, 1.0)");
            lens.shadeIntensity = 0f;
            lens.aberrationMode = mode;
            Pixels.Near(new Color32((byte)red, (byte)green, (byte)blue, 255), Effect.CentreAfterFrame(lens, 16, 16), "final pass");
        }
    }
}
