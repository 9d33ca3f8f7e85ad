using ImageEffects;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The multi-filter's modes and the downsampled blur's sizes, steps and passes.
    [TestFixture]
    public class FilterTests : EffectFixture
    {
        static readonly Color kSource = new Color(0.25f, 0.5f, 0.75f, 1f);

        MultiFilterEffect Filters(int mode)
        {
            var filter = OnCamera<MultiFilterEffect>();
            Shader plain = TestShaders.Make("", "|vec4(1.0, 1.0, 1.0, 1.0)");
            filter.shaderMode0 = filter.shaderMode1 = filter.shaderMode2 = filter.shaderMode3 = plain;
            filter.shaderMode4 = filter.shaderMode5 = filter.shaderMode6 = plain;
            filter.selectedFilter = mode;
            return filter;
        }

        static Color32 Frame(Component effect, RenderTexture source)
        {
            RenderTexture destination = Pixels.Target(source.width, source.height, Color.black);
            Effect.Render(effect, source, destination);
            return Pixels.At(destination, source.width / 2, source.height / 2);
        }

        [Test]
        public void AModeOutsideTheSevenCopiesTheImageAndHasNoMaterial()
        {
            MultiFilterEffect filter = Filters(7);
            Pixels.Near(new Color32(64, 128, 191, 255), Frame(filter, Pixels.Target(16, 16, kSource)), "copy");
            Assert.IsNull(filter.CurrentMaterial());
        }

        // Mode 1 gets 0.05, 0.2 and 4 (written x 4, x 2, / 8); mode 4 gets 0.2 and 18 (written x 1, / 32)
        // and draws pass 0, whose neighbour writes blue.
        [Test]
        public void TheFirstAndFourthFiltersGetTheirValues()
        {
            MultiFilterEffect filter = Filters(1);
            filter.shaderMode1 = TestShaders.Make("uniform highp float _ModeOneA; uniform highp float _ModeOneB; uniform highp float _ModeOneC;",
                                                  "|vec4(_ModeOneA * 4.0, _ModeOneB * 2.0, _ModeOneC / 8.0, 1.0)");
            Pixels.Near(new Color32(51, 102, 128, 255), Frame(filter, Pixels.Target(16, 16, kSource)), "mode 1");
            filter.shaderMode4 = TestShaders.Make("uniform highp float _ModeFourA; uniform highp float _ModeFourB;",
                                                  "|vec4(_ModeFourA, _ModeFourB / 32.0, 0.0, 1.0)", "|vec4(0.0, 0.0, 1.0, 1.0)");
            filter.selectedFilter = 4;
            Pixels.Near(new Color32(51, 143, 0, 255), Frame(filter, Pixels.Target(16, 16, kSource)), "mode 4");
        }

        // Pass 0 keeps red, pass 1 would write green, pass 2 adds blue: one temporary between them.
        [Test]
        public void TheSixthFiltersAlternateDrawsPassesZeroAndTwoThroughOneTemporary()
        {
            MultiFilterEffect filter = Filters(6);
            filter.shaderMode6 = TestShaders.Make("", "|vec4(texture2D(_MainTex, uv).r, 0.0, 0.0, 1.0)",
                                                  "|vec4(0.0, 1.0, 0.0, 1.0)", "|vec4(texture2D(_MainTex, uv).r, 0.0, 1.0, 1.0)");
            filter.modeSixAltPass = true;
            TemporaryTextures.DropFree();
            int created = TemporaryTextures.Created();
            Pixels.Near(new Color32(64, 0, 255, 255), Frame(filter, Pixels.Target(16, 16, kSource)), "passes 0 and 2");
            Assert.AreEqual(created + 1, TemporaryTextures.Created(), "temporaries made for the frame");
        }

        [Test]
        public void TheSecondFilterLeavesTheSourceWithoutAnisotropy()
        {
            MultiFilterEffect filter = Filters(2);
            RenderTexture source = Pixels.Target(16, 16, kSource);
            source.anisoLevel = 3;
            Pixels.Near(new Color32(255, 255, 255, 255), Frame(filter, source), "mode 2");
            Assert.AreEqual(0, source.anisoLevel);
        }

        [Test]
        public void WithoutTheFifthShaderTheFiltersSwitchOffAndCopy()
        {
            MultiFilterEffect filter = Filters(1);
            filter.shaderMode5 = null;
            Pixels.Near(new Color32(64, 128, 191, 255), Frame(filter, Pixels.Target(16, 16, kSource)), "copy");
            Assert.IsFalse(filter.enabled);
        }

        [Test]
        public void AnUnsupportedFilterCopiesAndTheEffectStaysOn()
        {
            MultiFilterEffect filter = Filters(3);
            filter.shaderMode3 = new Material("Shader \"Test/Unsupported\" { SubShader { Pass { Program \"vp\" { SubProgram { \"!!ARBvp1.0\n\" } } } } }").shader;
            Pixels.Near(new Color32(64, 128, 191, 255), Frame(filter, Pixels.Target(16, 16, kSource)), "copy");
            Assert.IsTrue(filter.enabled);
        }

        // Pass 0 writes the blur parameter's x / 4; pass 1 moves red on to green and writes the new x / 4 in
        // red; pass 2 copies. With shift 1 and spread 3: 1.5 for the shrink and the first round, 2.5 next.
        DownsampledBlurEffect Blur(int shift, params string[] passes)
        {
            var blur = OnCamera<DownsampledBlurEffect>();
            blur.blurShader = TestShaders.Make("uniform highp vec4 _Parameter;", passes);
            blur.downsampleShift = shift;
            return blur;
        }

        static readonly string[] kParameterPasses = {
            "|vec4(_Parameter.x / 4.0, -_Parameter.y / 4.0, 0.0, 1.0)",
            "|vec4(_Parameter.x / 4.0, texture2D(_MainTex, uv).r, texture2D(_MainTex, uv).g, 1.0)", PassTable.Copy,
            PassTable.Copy, PassTable.Copy};

        [Test]
        public void TheBlurWorksAtTheShiftedSizeWithASpreadGrowingATexelARound()
        {
            DownsampledBlurEffect blur = Blur(1, kParameterPasses);
            TemporaryTextures.DropFree();
            int created = TemporaryTextures.Created();
            Pixels.Near(new Color32(159, 96, 96, 255), Frame(blur, Pixels.Target(1024, 768, kSource)), "rounds");
            Assert.AreEqual(created + 2, TemporaryTextures.Created(), "two temporaries at most");
            RenderTexture again = RenderTexture.GetTemporary(512, 384, 0, RenderTextureFormat.Default);
            Assert.AreEqual(created + 2, TemporaryTextures.Created(), "the work size is in the pool");
            RenderTexture.ReleaseTemporary(again);
        }

        // A negative shift counts as none: full size, spread 3 (0.75).
        [Test]
        public void ANegativeShiftWorksAtFullSize()
        {
            DownsampledBlurEffect blur = Blur(-1, kParameterPasses);
            blur.blurPasses = 0;
            Pixels.Near(new Color32(191, 191, 0, 255), Frame(blur, Pixels.Target(64, 64, kSource)), "full size");
        }

        // Passes 1 and 2 write red, 3 green and 4 adds blue.
        [TestCase(0, 255, 0, 0)]
        [TestCase(1, 0, 255, 255)]
        public void TheBlurKindPicksItsPairOfPasses(int kind, int red, int green, int blue)
        {
            DownsampledBlurEffect blur = Blur(1, PassTable.Copy, "|vec4(1.0, 0.0, 0.0, 1.0)", "|vec4(1.0, 0.0, 0.0, 1.0)",
                                              "|vec4(0.0, 1.0, 0.0, 1.0)", "|texture2D(_MainTex, uv) + vec4(0.0, 0.0, 1.0, 0.0)");
            blur.blurKind = kind;
            Pixels.Near(new Color32((byte)red, (byte)green, (byte)blue, 255), Frame(blur, Pixels.Target(32, 32, kSource)), "kind");
        }
    }
}
