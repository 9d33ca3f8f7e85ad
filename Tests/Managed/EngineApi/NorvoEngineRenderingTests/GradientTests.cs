using System.Reflection;
using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class GradientTests
    {
        static Gradient WhiteToBlack()
        {
            var gradient = new Gradient();
            gradient.SetKeys(new[] { new GradientColorKey(Color.white, 0), new GradientColorKey(Color.black, 1) },
                             new[] { new GradientAlphaKey(1, 0), new GradientAlphaKey(0, 1) });
            return gradient;
        }

        // Bytes interpolate with an 8-bit weight: 255 + floor(-255 * w / 256).
        [TestCase(0.5f, 127)]
        [TestCase(0.25f, 191)]
        [TestCase(0.0f, 255)]
        [TestCase(-1.0f, 255)]
        [TestCase(1.0f, 0)]
        [TestCase(2.0f, 0)]
        public void EvaluationFollowsTheByteTable(float time, int channel)
        {
            Color c = WhiteToBlack().Evaluate(time);
            Assert.AreEqual(channel / 255.0f, c.r, 1e-6f);
            Assert.AreEqual(channel / 255.0f, c.b, 1e-6f);
            Assert.AreEqual(channel / 255.0f, c.a, 1e-6f);
        }

        [Test]
        public void KeysReadBackAndTooManyAreRefusedUnchanged()
        {
            Gradient gradient = WhiteToBlack();
            GradientColorKey[] keys = gradient.colorKeys;
            Assert.AreEqual(2, keys.Length);
            Assert.AreEqual(1.0f, keys[1].time);
            Assert.AreEqual(0.0f, keys[1].color.r);
            Assert.AreEqual(0.0f, gradient.alphaKeys[1].alpha);

            LogCapture.Start();
            gradient.colorKeys = new GradientColorKey[9];
            gradient.alphaKeys = null;
            string log = LogCapture.Stop();
            StringAssert.Contains("Max number of color keys is 8 (given 9)", log);
            StringAssert.Contains("SetKeys: Invalid input AlphaKey array", log);
            Assert.AreEqual(2, gradient.colorKeys.Length);
            Assert.AreEqual(0.0f, gradient.alphaKeys[1].alpha);
        }

        // The finaliser's clean-up may run while the gradient is still reachable (a resurrected
        // object): later calls raise instead of reaching the freed native value, and a second
        // clean-up does nothing.
        [Test]
        public void CallsAfterCleanUpRaiseAndCleanUpRunsOnce()
        {
            Gradient gradient = WhiteToBlack();
            MethodInfo cleanup = typeof(Gradient).GetMethod("Cleanup", BindingFlags.Instance | BindingFlags.NonPublic);
            cleanup.Invoke(gradient, null);
            cleanup.Invoke(gradient, null);
            var thrown = Assert.Throws<System.NullReferenceException>(() => gradient.Evaluate(0.5f));
            Assert.AreEqual("GetRef", thrown.Message);
            Assert.Throws<System.NullReferenceException>(() => { var k = gradient.colorKeys; });
            System.GC.SuppressFinalize(gradient);
        }
    }
}
