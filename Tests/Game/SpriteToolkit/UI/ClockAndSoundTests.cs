using NUnit.Framework;
using NorvoEngine;
using SpriteToolkit;

namespace NorvoTests
{
    [TestFixture]
    public class ClockAndSoundTests : SceneFixture
    {
        [TestCase(0f, 0.5f, 0.5f, 0.06666667f)] // paused: real time, capped at 1/15 s
        [TestCase(0f, 0.02f, 0.02f, 0.02f)]
        [TestCase(0.5f, 0.01f, 0.01f, 0.02f)] // slowed: the unscaled frame
        public void TheUIClockIgnoresTheTimeScale(float timeScale, float realStep, float frameDelta, float expected)
        {
            sp2dUIClock.Step(100f, frameDelta, 1f);
            sp2dUIClock.Step(100f + realStep, frameDelta, timeScale);
            Assert.AreEqual(expected, sp2dUIClock.DeltaTime, 1e-5f);
        }

        [Test]
        public void ASoundPlayerAddsASilentSourceAndASecondOneRemovesItself()
        {
            var first = Make("Sounds").AddComponent<sp2dUISoundPlayer>();
            AudioSource source = first.GetComponent<AudioSource>();
            Assert.IsNotNull(source);
            Assert.IsFalse(source.playOnAwake);
            var second = Make("More sounds").AddComponent<sp2dUISoundPlayer>();
            Frames.Run(1);
            Assert.IsTrue(second == null, "the second player destroyed itself");
            Assert.AreSame(first, sp2dUISoundPlayer.Instance);
        }
    }
}
