using ImageEffects;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The quick glow's passes and size, the bulge's strengths and the overlay's pass.
    [TestFixture]
    public class GlowOverlayTests : EffectFixture
    {
        // Pass k writes k / 8 into red and moves red and green on to green and blue: the last three passes
        // show in the glow texture, which the composite (pass 0) moves on once more.
        static string Shift(int pass, string texture)
        {
            return string.Format("|vec4({0}.0 / 8.0, texture2D({1}, uv).r, texture2D({1}, uv).g, 1.0)", pass, texture);
        }

        QuickGlowEffect Glow()
        {
            var glow = OnCamera<QuickGlowEffect>();
            var passes = new string[6];
            passes[0] = Shift(0, "_Bloom");
            for (int pass = 1; pass < 6; pass++)
                passes[pass] = Shift(pass, "_MainTex");
            glow.glowShader = TestShaders.Make("uniform sampler2D _Bloom;", passes);
            return glow;
        }

        // Defaults on 1024 x 768: passes 1, 2, 3 at 256 x 192, then 0: (0, 3/8, 2/8).
        [Test]
        public void TheGlowExtractsBlursAndCompositesAtAQuarter()
        {
            QuickGlowEffect glow = Glow();
            TemporaryTextures.DropFree();
            int created = TemporaryTextures.Created();
            Pixels.Near(new Color32(0, 96, 64, 255), Effect.CentreAfterFrame(glow, 1024, 768), "passes 1, 2, 3, 0");
            RenderTexture quarter = RenderTexture.GetTemporary(256, 192, 0, RenderTextureFormat.Default);
            Assert.AreEqual(created + 2, TemporaryTextures.Created(), "two quarter targets");
            RenderTexture.ReleaseTemporary(quarter);
        }

        // Variant 1 blurs with passes 4 and 5; with no iteration only the extract (1) reaches the composite.
        [TestCase(3, 1, 0, 160, 128)]
        [TestCase(0, 0, 0, 32, 0)]
        public void TheBlurVariantAndIterationsPickThePasses(int iterations, int variant, int red, int green, int blue)
        {
            QuickGlowEffect glow = Glow();
            glow.glowBlurIterations = iterations;
            glow.glowBlurVariant = variant;
            Pixels.Near(new Color32((byte)red, (byte)green, (byte)blue, 255), Effect.CentreAfterFrame(glow, 64, 64), "passes");
        }

        [Test]
        public void TheGlowMaterialGoesWithOnDisable()
        {
            QuickGlowEffect glow = Glow();
            Effect.CentreAfterFrame(glow, 16, 16);
            var material = Effect.Field<Material>(glow, "glowMaterial");
            Effect.Send(glow, "OnDisable");
            Assert.IsFalse(material);
        }

        // Defaults on 1024 x 768: (0.05 x 4/3 x 0.15625, 0.05 x 0.15625, ...) = (0.0104167, 0.0078125),
        // written x 16.
        [Test]
        public void TheBulgeCorrectsItsHorizontalStrengthForTheAspect()
        {
            var bulge = OnCamera<LensBulgeEffect>();
            bulge.bulgeShader = TestShaders.Make("uniform highp vec4 _Intensity;", "|_Intensity * 16.0");
            Pixels.Near(new Color32(43, 32, 43, 32), Effect.CentreAfterFrame(bulge, 1024, 768), "strengths");
        }

        [Test]
        public void TheOverlayBlendsWithThePassItNames()
        {
            var overlay = OnCamera<TextureOverlayEffect>();
            overlay.overlayShader = TestShaders.Make("uniform highp float _Intensity; uniform highp vec4 _UV_Transform;",
                                                     PassTable.Of(5, "|vec4(1.0, 1.0, 1.0, 1.0)", 2,
                                                                  "|vec4(_Intensity / 2.0, _UV_Transform.x, _UV_Transform.y, 1.0)"));
            overlay.overlayBlend = 2;
            Pixels.Near(new Color32(128, 255, 0, 255), Effect.CentreAfterFrame(overlay, 16, 16), "pass 2");
        }
    }
}
