using ImageEffects;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    // The checked base's device questions, materials and edge frame.
    [TestFixture]
    public class CheckedEffectBaseTests : EffectFixture
    {
        // An effect of the family that shows the base's flags.
        class ProbeEffect : CheckedEffectBase
        {
            public bool Supported { get { return effectSupported; } }
            public bool Hdr { get { return hdrTexturesSupported; } }
            public bool Compute { get { return computeCapable; } }
            public override bool VerifyResources() { return effectSupported; }
        }

        const string kPlain = "vec4(1.0)";

        [Test]
        public void NeedingDepthAddsTheDepthFlagOnceAndKeepsTheOthers()
        {
            var effect = OnCamera<ProbeEffect>();
            Camera camera = effect.GetComponent<Camera>();
            camera.depthTextureMode = DepthTextureMode.DepthNormals; // 2
            Assert.IsTrue(effect.VerifySupport(true));
            Assert.AreEqual(3, (int)camera.depthTextureMode);
            Assert.IsTrue(effect.VerifySupport(true));
            Assert.AreEqual(3, (int)camera.depthTextureMode);
            Assert.IsTrue(effect.enabled);
        }

        [Test]
        public void WithoutADepthFormatTheEffectSwitchesOffAndLeavesTheMode()
        {
            var effect = OnCamera<ProbeEffect>();
            Camera camera = effect.GetComponent<Camera>();
            camera.depthTextureMode = DepthTextureMode.DepthNormals;
            DeviceLimits.Replace(false, true, SystemInfo.graphicsShaderLevel, false);
            Assert.IsFalse(effect.VerifySupport(true));
            Assert.IsFalse(effect.enabled);
            Assert.IsFalse(effect.Supported);
            Assert.AreEqual(2, (int)camera.depthTextureMode);
            // Enabling it again lets it run.
            effect.enabled = true;
            Assert.IsTrue(effect.Supported);
        }

        [TestCase(false, false, false)]
        [TestCase(true, true, true)]
        public void NeedingHdrAsksForHalfFloatTargets(bool halfFloat, bool answer, bool staysEnabled)
        {
            var effect = OnCamera<ProbeEffect>();
            DeviceLimits.Replace(true, halfFloat, SystemInfo.graphicsShaderLevel, false);
            Assert.AreEqual(answer, effect.VerifySupport(false, true));
            Assert.AreEqual(halfFloat, effect.Hdr);
            Assert.AreEqual(staysEnabled, effect.enabled);
        }

        // Compute counts only from shader level 50, whatever the device says below it.
        [TestCase(49, true, false)]
        [TestCase(50, true, true)]
        [TestCase(50, false, false)]
        public void ComputeNeedsLevelFiftyAndTheDevicesWord(int level, bool compute, bool capable)
        {
            var effect = OnCamera<ProbeEffect>();
            DeviceLimits.Replace(true, true, level, compute);
            Assert.IsTrue(effect.VerifySupport());
            Assert.AreEqual(capable, effect.IsComputeCapable());
        }

        [Test]
        public void PrepareMaterialKeepsAMaterialOfTheSameShaderAndMakesOneForAnother()
        {
            var effect = OnCamera<ProbeEffect>();
            Shader shader = TestShaders.Make("", "|" + kPlain);
            var existing = new Material(shader);
            Assert.AreSame(existing, effect.PrepareMaterial(shader, existing));
            Material other = new Material(TestShaders.Make("", "|" + kPlain));
            Material made = effect.PrepareMaterial(shader, other);
            Assert.AreNotSame(other, made);
            Assert.AreEqual(shader, made.shader);
            Assert.AreEqual(HideFlags.DontSave, made.hideFlags);
            Assert.IsTrue(other, "the material handed in is left alive");
        }

        [Test]
        public void PrepareMaterialWithoutAShaderSwitchesOffButStaysSupported()
        {
            var effect = OnCamera<ProbeEffect>();
            LogCapture.Start();
            Assert.IsNull(effect.PrepareMaterial(null, null));
            StringAssert.Contains("Missing shader in", LogCapture.Stop());
            Assert.IsFalse(effect.enabled);
            Assert.IsTrue(effect.Supported);
        }

        [Test]
        public void MakeMaterialWithoutAShaderLeavesTheEffectOn()
        {
            var effect = OnCamera<ProbeEffect>();
            LogCapture.Start();
            Assert.IsNull(effect.MakeMaterial(null, null));
            LogCapture.Stop();
            Assert.IsTrue(effect.enabled);
        }

        [Test]
        public void RejectShaderAnswersFalseAndKeepsASupportedShadersEffectOn()
        {
            var effect = OnCamera<ProbeEffect>();
            LogCapture.Start();
            Assert.IsFalse(effect.RejectShader(TestShaders.Make("", "|" + kPlain)));
            StringAssert.Contains("Test/Effect", LogCapture.Stop());
            Assert.IsTrue(effect.enabled);
        }

        // On 4 x 2 the side strips are a quarter wide and the bottom and top ones half high: every texel
        // is in one strip, the corners in two. Each pass adds its own colour once per strip.
        [Test]
        public void TheEdgeFrameDrawsFourOneTexelStripsWithEveryPass()
        {
            var effect = OnCamera<ProbeEffect>();
            var material = new Material(TestShaders.Make("", "Blend One One|vec4(0.25, 0.0, 0.0, 0.0)",
                                                         "Blend One One|vec4(0.0, 0.125, 0.0, 0.0)"));
            RenderTexture target = Pixels.Target(4, 2, Color.clear);
            effect.DrawEdgeFrame(target, material);
            Assert.AreSame(target, RenderTexture.active);
            var once = new Color32(64, 32, 0, 0);
            var twice = new Color32(128, 64, 0, 0);
            Pixels.Near(twice, Pixels.At(target, 0, 0), "bottom left");
            Pixels.Near(once, Pixels.At(target, 1, 0), "bottom");
            Pixels.Near(once, Pixels.At(target, 2, 1), "top");
            Pixels.Near(twice, Pixels.At(target, 3, 1), "top right");
            RenderTexture wide = Pixels.Target(8, 8, Color.clear);
            EffectDrawUtility.DrawEdgeFrame(wide, material);
            Pixels.Near(new Color32(0, 0, 0, 0), Pixels.At(wide, 3, 4), "inside");
            Pixels.Near(once, Pixels.At(wide, 0, 4), "left");
            Pixels.Near(once, Pixels.At(wide, 7, 4), "right");
        }
    }
}
