using ImageEffects;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The effects that keep images between frames: adaptation's one-pixel history and the accumulated frame.
    [TestFixture]
    public class HistoryEffectTests : EffectFixture
    {
        // Measure writes 0; each halving adds 0.25 to red; the blend writes the measurement's red, its
        // blend factor times 10 in green and the limits in blue and alpha; the output shows the history.
        ImageAdaptationEffect Adaptation()
        {
            var effect = OnCamera<ImageAdaptationEffect>();
            effect.measureShader = TestShaders.Make("", "|vec4(0.0, 0.0, 0.0, 1.0)");
            effect.halveShader = TestShaders.Make("", "|texture2D(_MainTex, uv) + vec4(0.25, 0.0, 0.0, 0.0)");
            effect.blendShader = TestShaders.Make("uniform sampler2D _MeasureTex;\nuniform highp vec4 _AdaptParams;",
                                                  "|vec4(texture2D(_MeasureTex, uv).r, _AdaptParams.x * 10.0, _AdaptParams.yz)");
            effect.outputShader = TestShaders.Make("uniform sampler2D _HistoryTex;", "|texture2D(_HistoryTex, vec2(0.5))");
            effect.Send("OnEnable");
            return effect;
        }

        // 5 x 3 halves to 2 x 1 and 1 x 1 (red 0.5); 1 x 1 is not halved. The blend factor at 1/30 s is the
        // rate, 0.02 (green 51); the limits 0.2 and 0.6 go to blue and alpha.
        [TestCase(5, 3, 128)]
        [TestCase(1, 1, 0)]
        public void TheMeasurementIsHalvedDownToOnePixel(int width, int height, int red)
        {
            FramesAt(30);
            ImageAdaptationEffect effect = Adaptation();
            RenderTexture destination = Pixels.Target(2, 2, Color.black);
            Effect.Render(effect, Pixels.Target(width, height, Color.black), destination);
            Pixels.Near(new Color32((byte)red, 51, 51, 153), Pixels.At(destination, 0, 0), "adapted");
        }

        // With (next to) no time passed the factor is (next to) 0, raised to 0.01 (green 26): frames of
        // 10 microseconds, the least the engine's clock reports.
        [Test]
        public void WithoutTimeTheHistoryStillMovesALittle()
        {
            FramesAt(100000);
            Assert.Less(Time.deltaTime, 1e-4f);
            ImageAdaptationEffect effect = Adaptation();
            RenderTexture destination = Pixels.Target(2, 2, Color.black);
            Effect.Render(effect, Pixels.Target(1, 1, Color.black), destination);
            Assert.AreEqual(26, Pixels.At(destination, 0, 0).g, 1);
        }

        [Test]
        public void TwoFramesWriteTheTwoHistorySlotsInTurn()
        {
            ImageAdaptationEffect effect = Adaptation();
            var slots = Effect.Field<RenderTexture[]>(effect, "historyTextures");
            Assert.AreEqual(1, slots[0].width);
            RenderTexture destination = Pixels.Target(2, 2, Color.black);
            Effect.Render(effect, Pixels.Target(1, 1, Color.black), destination);
            Assert.AreEqual(1, Effect.Field<int>(effect, "historyIndex"));
            Effect.Render(effect, Pixels.Target(1, 1, Color.black), destination);
            Assert.AreEqual(0, Effect.Field<int>(effect, "historyIndex"));
            effect.Send("OnDisable");
            Assert.IsNull(slots[0]);
            Assert.IsNull(slots[1]);
        }

        [Test]
        public void AnUnassignedShaderSwitchesTheAdaptationOff()
        {
            ImageAdaptationEffect effect = Adaptation();
            effect.halveShader = null;
            effect.Send("Start");
            Assert.IsFalse(effect.enabled);
        }

        FrameAccumulationEffect Accumulation()
        {
            var effect = OnCamera<FrameAccumulationEffect>();
            effect.shader = TestShaders.Make("uniform highp float _BlendWeight;", "|vec4(_BlendWeight)");
            return effect;
        }

        [TestCase(1.5f, 0.92f)]
        [TestCase(-1f, 0f)]
        public void TheTrailIsClampedAndHandedAsTheNewFramesWeight(float trail, float kept)
        {
            FrameAccumulationEffect effect = Accumulation();
            effect.trailAmount = trail;
            Effect.Render(effect, Pixels.Target(4, 4, Color.black), Pixels.Target(4, 4, Color.black));
            Assert.AreEqual(kept, effect.trailAmount);
            Assert.AreEqual(1f - kept, effect.material.GetFloat("_BlendWeight"), 1e-6f);
        }

        [Test]
        public void ANewImageSizeRestartsTheHistory()
        {
            FrameAccumulationEffect effect = Accumulation();
            Effect.Render(effect, Pixels.Target(1024, 768, Color.black), Pixels.Target(1024, 768, Color.black));
            var first = Effect.Field<RenderTexture>(effect, "historyTexture");
            Effect.Render(effect, Pixels.Target(768, 1024, Color.black), Pixels.Target(768, 1024, Color.black));
            var second = Effect.Field<RenderTexture>(effect, "historyTexture");
            Assert.IsFalse(first, "the old history is destroyed");
            Assert.AreEqual(768, second.width);
            Assert.AreEqual(1024, second.height);
        }

        [Test]
        public void SofteningGoesThroughAQuarterTemporary()
        {
            FrameAccumulationEffect effect = Accumulation();
            effect.softenHistory = true;
            Effect.Render(effect, Pixels.Target(10, 10, Color.black), Pixels.Target(10, 10, Color.black));
            int created = TemporaryTextures.Created();
            RenderTexture.ReleaseTemporary(RenderTexture.GetTemporary(2, 2, 0));
            Assert.AreEqual(created, TemporaryTextures.Created(), "the frame's 2 x 2 texture waits in the pool");
        }
    }
}
