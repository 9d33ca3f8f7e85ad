using ImageEffects;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The shader base's material and start checks, and what the single-pass effects hand their shaders.
    [TestFixture]
    public class ShaderEffectBaseTests : EffectFixture
    {
        // Pass 0 writes the centre into red and green, pass 1 the radius x into blue and the angle (in
        // radians, a quarter of it above 0.5) into alpha.
        const string kSpinUniforms = "uniform highp vec4 _CenterRadius;\nuniform highp float _Angle;\nuniform highp mat4 _Rotation;";
        static readonly string[] kSpinPasses = {
            "ColorMask RG|vec4(_CenterRadius.xy, 0.0, 0.0)",
            "ColorMask BA|vec4(0.0, 0.0, _CenterRadius.z, 0.5 + _Angle / 4.0)",
        };

        [Test]
        public void TheMaterialIsMadeOnceAndAnewAfterDisabling()
        {
            var effect = OnCamera<PlainShaderEffect>();
            effect.shader = TestShaders.Make("", "|vec4(1.0)");
            Material first = effect.material;
            Assert.AreSame(first, effect.material);
            Assert.AreEqual(HideFlags.HideAndDontSave, first.hideFlags);
            effect.OnDisable();
            Assert.IsFalse(first, "destroyed when disabled");
            Material second = effect.material;
            Assert.IsTrue(second);
            Assert.AreNotSame(first, second);
        }

        [Test]
        public void StartSwitchesOffAnEffectWithoutAShader()
        {
            var effect = OnCamera<PlainShaderEffect>();
            effect.Start();
            Assert.IsFalse(effect.enabled);
            effect.enabled = true;
            effect.shader = TestShaders.Make("", "|vec4(1.0)");
            effect.Start();
            Assert.IsTrue(effect.enabled);
        }

        // Angle 50 degrees is 0.8727 radians: alpha 0.5 + 0.218 (183 of 255), or 0.5 - 0.218 (72) upside down.
        [TestCase(false, 0.2f, 0.1f, 51, 26, 183)]
        [TestCase(true, 0.2f, 0.1f, 51, 230, 72)]
        [TestCase(true, 0.5f, 0.5f, 128, 128, 72)]
        public void TheSpinHandsItsCentreRadiusAndAngle(bool upsideDown, float x, float y, int red, int green, int alpha)
        {
            var effect = OnCamera<SpinDistortEffect>();
            effect.shader = TestShaders.Make(kSpinUniforms, kSpinPasses);
            effect.center = new Vector2(x, y);
            RenderTexture source = Pixels.Target(4, 4, Color.black);
            if (upsideDown)
                DeviceLimits.StoreUpsideDown(source);
            RenderTexture destination = Pixels.Target(4, 4, Color.black);
            Effect.Render(effect, source, destination);
            Pixels.Near(new Color32((byte)red, (byte)green, 77, (byte)alpha), Pixels.At(destination, 1, 1), "spin");
            Assert.AreEqual(new Vector2(x, y), effect.center, "the effect's own centre is not changed");
        }

        // The rotation turns by the angle handed in: its first column is (cos, sin) of 50 or -50 degrees.
        [TestCase(false, 225)]
        [TestCase(true, 30)]
        public void TheSpinsRotationTurnsWithTheAngle(bool upsideDown, int sine)
        {
            var effect = OnCamera<SpinDistortEffect>();
            effect.shader = TestShaders.Make("uniform highp mat4 _Rotation;",
                                             "|vec4(0.5 + 0.5 * _Rotation[0].x, 0.5 + 0.5 * _Rotation[0].y, 0.0, 1.0)");
            RenderTexture source = Pixels.Target(4, 4, Color.black);
            if (upsideDown)
                DeviceLimits.StoreUpsideDown(source);
            RenderTexture destination = Pixels.Target(4, 4, Color.black);
            Effect.Render(effect, source, destination);
            Pixels.Near(new Color32(209, (byte)sine, 0, 255), Pixels.At(destination, 2, 2), "rotation");
        }

        [Test]
        public void TheWideSpinReachesFarther()
        {
            var effect = OnCamera<SpinDistortWideEffect>();
            effect.shader = TestShaders.Make(kSpinUniforms, kSpinPasses);
            RenderTexture destination = Pixels.Target(4, 4, Color.black);
            Effect.Render(effect, Pixels.Target(4, 4, Color.black), destination);
            Pixels.Near(new Color32(128, 128, 102, 183), Pixels.At(destination, 0, 3), "wide spin");
        }

        [Test]
        public void TheTextureEffectsHandTheirTextureAndAmount()
        {
            var texture = new Texture2D(1, 1);
            texture.SetPixel(0, 0, new Color(0.2f, 0.4f, 0.6f, 1f));
            texture.Apply();
            Shader shader = TestShaders.Make("uniform sampler2D _ExtraTex;\nuniform highp float _Amount;",
                                             "|vec4(texture2D(_ExtraTex, uv).rgb, _Amount)");
            var amount = OnCamera<TextureAmountEffect>();
            amount.shader = shader;
            amount.extraTexture = texture;
            amount.amount = 0.5f;
            RenderTexture destination = Pixels.Target(2, 2, Color.black);
            Effect.Render(amount, Pixels.Target(2, 2, Color.black), destination);
            Pixels.Near(new Color32(51, 102, 153, 128), Pixels.At(destination, 0, 0), "texture and amount");

            var tinted = OnCamera<TextureShaderEffect>();
            tinted.shader = shader;
            tinted.extraTexture = texture;
            destination = Pixels.Target(2, 2, Color.black);
            Effect.Render(tinted, Pixels.Target(2, 2, Color.black), destination);
            Pixels.Near(new Color32(51, 102, 153, 0), Pixels.At(destination, 0, 0), "texture without an amount");
            Assert.AreEqual(0f, OnCamera<TextureAmountEffect>().amount, "the amount starts at 0");
        }
    }
}
