using ImageEffects;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The grain and scratch overlay's random sequence, clamps and materials.
    [TestFixture]
    public class GrainScratchTests : EffectFixture
    {
        const int kSeed = 20;

        GrainScratchEffect Grain()
        {
            var effect = OnCamera<GrainScratchEffect>();
            effect.baseNoiseShader = TestShaders.Make("", "|vec4(0.25)");
            effect.channelNoiseShader = TestShaders.Make("", "|vec4(0.75)");
            var grain = new Texture2D(256, 256);
            effect.grainImage = grain;
            effect.scratchImage = grain;
            effect.Send("Start");
            return effect;
        }

        // How many values a frame of the effect takes from the generator: the position of the next value in
        // the sequence from the same seed (a range draw takes one value).
        static int DrawsOf(GrainScratchEffect effect)
        {
            var sequence = new float[32];
            Random.seed = kSeed;
            for (int i = 0; i < sequence.Length; i++)
                sequence[i] = Random.value;
            Random.seed = kSeed;
            Effect.Render(effect, Pixels.Target(4, 4, Color.black), Pixels.Target(4, 4, Color.black));
            return System.Array.IndexOf(sequence, Random.value);
        }

        // Four values a frame (two for the grain's offset, two for the scratch's wobble), three more when
        // the scratch moves, then the two strengths.
        [Test]
        public void AFrameDrawsSevenValuesWhenTheScratchMovesAndFourWhileItHolds()
        {
            FramesAt(30);
            GrainScratchEffect effect = Grain();
            effect.scratchRate = 1f; // the hold lies within 0..2 s
            Random.seed = kSeed;
            Assume.That(Random.value * 2f > 2f * Time.deltaTime, "the seed's scratch holds over the next frame");
            Assert.AreEqual(7 + 2, DrawsOf(effect), "the moving scratch's frame");
            Assert.AreEqual(4 + 2, DrawsOf(effect), "a held scratch's frame");
        }

        // The screen over the 256 x 256 grain texture at a tenth of a grain texel per pixel.
        [Test]
        public void GrainScaleZeroIsKeptAsATenth()
        {
            GrainScratchEffect effect = Grain();
            effect.grainScale = 0f;
            effect.scratchRate = 0f;
            Effect.Render(effect, Pixels.Target(4, 4, Color.black), Pixels.Target(4, 4, Color.black));
            Assert.AreEqual(0.1f, effect.grainScale);
            Assert.AreEqual(1f, effect.scratchRate);
            Vector4 grain = effect.material.GetVector("_GrainOffsetScale");
            Assert.AreEqual(Screen.width / 256f * 10f, grain.z, 1e-3f);
            Assert.AreEqual(Screen.height / 256f * 10f, grain.w, 1e-3f);
        }

        [Test]
        public void TheChannelMaterialIsUsedUnlessSingleChannelIsSet()
        {
            GrainScratchEffect effect = Grain();
            effect.singleChannel = false;
            RenderTexture destination = Pixels.Target(2, 2, Color.black);
            Effect.Render(effect, Pixels.Target(2, 2, Color.black), destination);
            Assert.AreEqual(191, Pixels.At(destination, 0, 0).r, 1);
            effect.singleChannel = true;
            Effect.Render(effect, Pixels.Target(2, 2, Color.black), destination);
            Assert.AreEqual(64, Pixels.At(destination, 0, 0).r, 1);
        }

        [Test]
        public void AMissingNoiseShaderSwitchesTheEffectOff()
        {
            var effect = OnCamera<GrainScratchEffect>();
            effect.baseNoiseShader = TestShaders.Make("", "|vec4(0.25)");
            LogCapture.Start();
            effect.Send("Start");
            StringAssert.Contains("noise shader is not assigned", LogCapture.Stop());
            Assert.IsFalse(effect.enabled);
        }
    }
}
