using ImageEffects;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The tone map's direct mappings, its curve and the adaptive path's levels and history.
    [TestFixture]
    public class ToneMapTests : EffectFixture
    {
        const string kUniforms = "uniform highp float _ExposureAdjustment; uniform highp float _RangeScale;"
                                 + "uniform sampler2D _SmallTex;";

        HdrToneMapEffect ToneMap(int mapping, params object[] numbered)
        {
            var tone = OnCamera<HdrToneMapEffect>();
            tone.toneShader = TestShaders.Make(kUniforms, PassTable.Of(11, PassTable.Copy, numbered));
            tone.mapping = mapping;
            return tone;
        }

        static Color32 Frame(Component effect)
        {
            RenderTexture destination = Pixels.Target(16, 16, Color.black);
            Effect.Render(effect, Pixels.Target(16, 16, Color.black), destination);
            return Pixels.At(destination, 8, 8);
        }

        // -1 is kept as 0.001; mapping 4 sends half of it (written x 1000: 0.5).
        [Test]
        public void AnExposureBelowAThousandthIsRaisedAndTheFourthMappingHalvesIt()
        {
            HdrToneMapEffect tone = ToneMap(4, 7, "|vec4(_ExposureAdjustment * 1000.0, 0.0, 0.0, 1.0)");
            tone.exposure = -1f;
            Pixels.Near(new Color32(128, 0, 0, 255), Frame(tone), "half the exposure");
            Assert.AreEqual(0.001f, tone.exposure);
        }

        [TestCase(0, 6)]
        [TestCase(2, 5)]
        [TestCase(3, 8)]
        public void EachDirectMappingDrawsItsPass(int mapping, int pass)
        {
            HdrToneMapEffect tone = ToneMap(mapping, pass, "|vec4(_ExposureAdjustment / 2.0, 1.0, 0.0, 1.0)");
            Pixels.Near(new Color32(191, 255, 0, 255), Frame(tone), "exposure 1.5");
        }

        [Test]
        public void ACurveWithoutKeysBecomesZeroToOneOverTwo()
        {
            HdrToneMapEffect tone = ToneMap(1, 4, "|vec4(_RangeScale, 0.0, 0.0, 1.0)");
            tone.responseCurve = new AnimationCurve();
            Pixels.Near(new Color32(128, 0, 0, 255), Frame(tone), "range scale");
            Keyframe[] keys = tone.responseCurve.keys;
            Assert.AreEqual(2, keys.Length);
            Assert.AreEqual(2f, keys[1].time);
            Assert.AreEqual(1f, keys[1].value);
        }

        // 256 halves into 128 .. 1: eight levels and the square, all temporaries of the frame.
        [Test]
        public void TheAdaptivePathHalvesDownToOnePixel()
        {
            HdrToneMapEffect tone = ToneMap(5);
            TemporaryTextures.DropFree();
            int created = TemporaryTextures.Created();
            Frame(tone);
            Assert.AreEqual(created + 9, TemporaryTextures.Created(), "the square and eight levels");
            var format = (RenderTextureFormat)tone.luminanceFormat;
            RenderTexture smallest = RenderTexture.GetTemporary(1, 1, 0, format);
            RenderTexture largest = RenderTexture.GetTemporary(128, 128, 0, format);
            Assert.AreEqual(created + 9, TemporaryTextures.Created(), "levels of 128 down to 1");
            RenderTexture.ReleaseTemporary(smallest);
            RenderTexture.ReleaseTemporary(largest);
        }

        // Pass 3 writes red into the new one-pixel history, pass 2 green; the final pass shows the history.
        [Test]
        public void TheFirstAdaptiveFrameAfterEnablingStartsTheHistory()
        {
            HdrToneMapEffect tone = ToneMap(5, 3, "|vec4(1.0, 0.0, 0.0, 1.0)", 2, "|vec4(0.0, 1.0, 0.0, 1.0)",
                                            0, "|texture2D(_SmallTex, vec2(0.5))");
            Pixels.Near(new Color32(255, 0, 0, 255), Frame(tone), "first frame");
            Pixels.Near(new Color32(0, 255, 0, 255), Frame(tone), "second frame");
            tone.enabled = false;
            tone.enabled = true;
            Pixels.Near(new Color32(255, 0, 0, 255), Frame(tone), "first frame after enabling");
        }

        [Test]
        public void ALuminanceSizeBelowTwoStillMeasures()
        {
            HdrToneMapEffect tone = ToneMap(6, 10, "|vec4(0.0, 0.0, 1.0, 1.0)");
            tone.luminanceTextureSize = 1;
            Pixels.Near(new Color32(0, 0, 255, 255), Frame(tone), "adaptive pass 10");
        }
    }
}
