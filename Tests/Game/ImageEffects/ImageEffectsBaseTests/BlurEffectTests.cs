using ImageEffects;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The quarter-size four-tap blurs: sizes, temporaries, tap distances and the glow's clamps.
    [TestFixture]
    public class BlurEffectTests : EffectFixture
    {
        // The first tap offset of the pass (the engine hands it as _BlurOffsets), negated, a quarter of it.
        const string kTapDistance = "vec4(-_BlurOffsets.x / 4.0, -_BlurOffsets.y / 4.0, 0.0, 1.0)";

        TapBlurEffect TapBlur(int repeats)
        {
            var blur = OnCamera<TapBlurEffect>();
            blur.shader = TestShaders.Make("uniform highp vec4 _BlurOffsets;", "|" + kTapDistance);
            blur.repeatCount = repeats;
            blur.Send("OnDisable"); // a material of an earlier test's shader is shared class-wide
            return blur;
        }

        [Test]
        public void TheTapBlurWorksAtAQuarterWithTwoTemporariesAtMost()
        {
            TapBlurEffect blur = TapBlur(3);
            RenderTexture source = Pixels.Target(1022, 766, Color.black);
            RenderTexture destination = Pixels.Target(1022, 766, Color.black);
            int created = TemporaryTextures.Created();
            Effect.Render(blur, source, destination);
            Assert.LessOrEqual(TemporaryTextures.Created() - created, 2, "textures made for the frame");
            // The frame's textures were 255 x 191: asking for one now takes it from the pool.
            created = TemporaryTextures.Created();
            RenderTexture again = RenderTexture.GetTemporary(255, 191, 0);
            Assert.AreEqual(created, TemporaryTextures.Created());
            RenderTexture.ReleaseTemporary(again);
        }

        // The last pass shows: pass 2 reaches 0.5 + 2 x 0.6 = 1.7 texels (108 of 255 at a quarter); with
        // no pass the quarter copy's one texel shows (64).
        [TestCase(3, 108)]
        [TestCase(0, 64)]
        public void TheTapBlursLastPassReachesItsDistance(int repeats, int quarterDistance)
        {
            TapBlurEffect blur = TapBlur(repeats);
            RenderTexture destination = Pixels.Target(16, 16, Color.black);
            Effect.Render(blur, Pixels.Target(16, 16, Color.black), destination);
            var expected = new Color32((byte)quarterDistance, (byte)quarterDistance, 0, 255);
            Pixels.Near(expected, Pixels.At(destination, 8, 8), "tap distance");
        }

        // The shrink writes its alpha (a quarter of the tint's) into blue, the spread its alpha into red
        // at half, the merge its alpha into green; each passes the others on.
        SoftGlowEffect Glow(float strength, int repeats)
        {
            var glow = OnCamera<SoftGlowEffect>();
            glow.shrinkShader = TestShaders.Make("uniform lowp vec4 _Color;", "|vec4(0.0, 0.0, _Color.a, 1.0)");
            glow.spreadShader = TestShaders.Make("uniform lowp vec4 _Color;",
                                                 "|vec4(_Color.a / 2.0, 0.0, texture2D(_MainTex, tap0).b, 1.0)");
            glow.mergeShader = TestShaders.Make("uniform lowp vec4 _Color;",
                                                "|vec4(texture2D(_MainTex, uv).r, _Color.a, texture2D(_MainTex, uv).b, 1.0)");
            glow.glowTint = new Color(1f, 1f, 1f, 1f);
            glow.glowStrength = strength;
            glow.repeatCount = repeats;
            return glow;
        }

        // Strength 12 is kept as 10: boost 1, spread alpha 1.25 (red 159), merge alpha 1 (green 255).
        // Strength 0.5: boost 0, spread alpha 0.25 (red 32), merge alpha 0.5 (green 128). Strength 3: boost
        // 0.5, spread alpha 0.75 (red 96), merge alpha 1.
        [TestCase(12f, 10f, 159, 255)]
        [TestCase(3f, 3f, 96, 255)]
        [TestCase(0.5f, 0.5f, 32, 128)]
        public void TheGlowClampsItsStrengthAndBoostsTheSpread(float strength, float kept, int spread, int merge)
        {
            SoftGlowEffect glow = Glow(strength, 3);
            RenderTexture destination = Pixels.Target(16, 16, Color.black);
            Effect.Render(glow, Pixels.Target(16, 16, Color.black), destination);
            Assert.AreEqual(kept, glow.glowStrength);
            Pixels.Near(new Color32((byte)spread, (byte)merge, 64, 255), Pixels.At(destination, 8, 8), "glow");
        }

        [Test]
        public void TheGlowKeepsItsRepeatsAndSpreadInRange()
        {
            SoftGlowEffect glow = Glow(1f, 40);
            glow.tapSpread = 3f;
            RenderTexture source = Pixels.Target(1022, 766, Color.black);
            int created = TemporaryTextures.Created();
            Effect.Render(glow, source, Pixels.Target(1022, 766, Color.black));
            Assert.AreEqual(30, glow.repeatCount);
            Assert.AreEqual(1f, glow.tapSpread);
            Assert.LessOrEqual(TemporaryTextures.Created() - created, 2, "textures made for the frame");
        }

        [Test]
        public void WithoutRepeatsTheGlowCompositesTheTintedCopy()
        {
            SoftGlowEffect glow = Glow(1f, 0);
            RenderTexture destination = Pixels.Target(16, 16, Color.black);
            Effect.Render(glow, Pixels.Target(16, 16, Color.black), destination);
            // No spread: red stays 0; the shrink's quarter tint alpha reaches the merge.
            Pixels.Near(new Color32(0, 255, 64, 255), Pixels.At(destination, 8, 8), "unblurred glow");
        }

        [Test]
        public void TheGlowWithoutAShrinkShaderSwitchesOff()
        {
            SoftGlowEffect glow = Glow(1f, 3);
            glow.shrinkShader = null;
            LogCapture.Start();
            glow.Send("Start");
            StringAssert.Contains("No downsample shader", LogCapture.Stop());
            Assert.IsFalse(glow.enabled);
        }
    }

    static class EffectMessages
    {
        public static void Send(this Component effect, string message) { Effect.Send(effect, message); }
    }
}
