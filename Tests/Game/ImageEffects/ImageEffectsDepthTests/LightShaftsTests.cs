using ImageEffects;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The light shafts' target sizes, radial steps, clamps and the light behind the camera.
    [TestFixture]
    public class LightShaftsTests : EffectFixture
    {
        const string kUniforms = "uniform highp vec4 _BlurRadius4; uniform mediump vec4 _SunColor; uniform sampler2D _ColorBuffer;";
        // The radial pass writes its step in units of 2.5 / 768, / 32, and moves red and green on to green and
        // blue; the extraction writes its radius / 4 into red; the blend shows the shafts with the step
        // set last in alpha.
        static readonly string[] kStepPasses = {
            "|vec4(texture2D(_ColorBuffer, uv).rgb, _BlurRadius4.x * 768.0 / 2.5 / 32.0)",
            "|vec4(_BlurRadius4.x * 768.0 / 2.5 / 32.0, texture2D(_MainTex, uv).r, texture2D(_MainTex, uv).g, 1.0)",
            "|vec4(_BlurRadius4.x / 4.0, 0.0, 0.0, 1.0)", "|vec4(_BlurRadius4.x / 4.0, 0.0, 0.0, 1.0)",
            "|vec4(0.0, 0.0, 0.0, 1.0)"};

        LightShaftsEffect Shafts(params string[] passes)
        {
            var shafts = OnCamera<LightShaftsEffect>();
            shafts.shaftShader = TestShaders.Make(kUniforms, passes);
            shafts.edgeClearShader = TestShaders.Make("", "|vec4(0.0, 0.0, 0.0, 0.0)");
            return shafts;
        }

        // Two iterations: steps of 1, 6, 12 and 18 units in the four radial blits, 24 set last; one
        // iteration: 1 and 6, then 12, with the extraction's radius 2.5 (0.625) still in blue.
        [TestCase(2, 143, 96, 48, 191)]
        [TestCase(1, 48, 8, 159, 96)]
        public void TheRadialStepsWidenAcrossTheIterations(int passes, int red, int green, int blue, int alpha)
        {
            LightShaftsEffect shafts = Shafts(kStepPasses);
            shafts.radialBlurPasses = passes;
            Pixels.Near(new Color32((byte)red, (byte)green, (byte)blue, (byte)alpha), Effect.CentreAfterFrame(shafts, 64, 64), "steps");
        }

        [TestCase(0, 1)]
        [TestCase(9, 4)]
        public void TheRadialPassesAreKeptWithinOneToFour(int passes, int kept)
        {
            LightShaftsEffect shafts = Shafts(kStepPasses);
            shafts.radialBlurPasses = passes;
            Effect.CentreAfterFrame(shafts, 16, 16);
            Assert.AreEqual(kept, shafts.radialBlurPasses);
        }

        // The blend writes the shaft colour / 2: white at 1.15 for a light ahead, nothing for one behind.
        [TestCase(10f, 147)]
        [TestCase(-10f, 0)]
        public void ALightBehindTheCameraShedsNoShafts(float z, int value)
        {
            LightShaftsEffect shafts = Shafts(PassTable.Of(5, PassTable.Copy, 0, "|_SunColor / 2.0"));
            GameObject light = Make("Light");
            light.transform.position = new Vector3(0f, 0f, z);
            shafts.lightSource = light.transform;
            Pixels.Near(new Color32((byte)value, (byte)value, (byte)value, (byte)value), Effect.CentreAfterFrame(shafts, 16, 16), "shaft colour");
        }

        // 1024 x 768: value 1 works at 512 x 384; without the depth mask the skybox target is full size and
        // the camera's depth-texture mode is left alone.
        [TestCase(true, 512, 384)]
        [TestCase(false, 1024, 768)]
        public void TheTargetsFollowTheResolutionAndTheMask(bool depthMask, int width, int height)
        {
            LightShaftsEffect shafts = Shafts(PassTable.Of(5, PassTable.Copy));
            shafts.useDepthMask = depthMask;
            shafts.camera.depthTextureMode = DepthTextureMode.None;
            TemporaryTextures.DropFree();
            int created = TemporaryTextures.Created();
            Effect.CentreAfterFrame(shafts, 1024, 768);
            int made = TemporaryTextures.Created() - created;
            RenderTexture target = RenderTexture.GetTemporary(width, height, 0);
            Assert.AreEqual(created + made, TemporaryTextures.Created(), "a target of that size was the frame's");
            RenderTexture.ReleaseTemporary(target);
            Assert.AreEqual(depthMask ? DepthTextureMode.Depth : DepthTextureMode.None, shafts.camera.depthTextureMode);
        }
    }
}
