using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class TimeTests
    {
        float fixedDelta, maximumDelta, scale;

        [SetUp]
        public void Keep()
        {
            fixedDelta = Time.fixedDeltaTime;
            maximumDelta = Time.maximumDeltaTime;
            scale = Time.timeScale;
        }

        [TearDown]
        public void Restore()
        {
            Time.fixedDeltaTime = fixedDelta;
            Time.maximumDeltaTime = maximumDelta;
            Time.timeScale = scale;
        }

        [Test]
        public void FixedStepIsClampedAndRaisesTheMaximum()
        {
            Time.fixedDeltaTime = 0.0f;
            Assert.AreEqual(0.0001f, Time.fixedDeltaTime);
            Time.maximumDeltaTime = 1.0f;
            Time.fixedDeltaTime = 20.0f;
            Assert.AreEqual(10.0f, Time.fixedDeltaTime);
            Assert.AreEqual(10.0f, Time.maximumDeltaTime);
            Time.maximumDeltaTime = 3.0f;
            Assert.AreEqual(10.0f, Time.maximumDeltaTime, "never below the fixed step");
        }

        [Test]
        public void TimeScaleOutsideItsRangeIsRefused()
        {
            Time.timeScale = 100.0f;
            Assert.AreEqual(100.0f, Time.timeScale);
            LogCapture.Start();
            Time.timeScale = 100.5f;
            StringAssert.Contains("Time.timeScale is out of range. Needs to be between 0 and 100.", LogCapture.Stop());
            Assert.AreEqual(100.0f, Time.timeScale);
        }

        [Test]
        public void FramesAdvanceTheClocks()
        {
            Time.timeScale = 1.0f;
            int frames = Time.frameCount;
            float unscaled = Time.unscaledTime;
            Frames.Run(3, 0.05f);
            Assert.AreEqual(frames + 3, Time.frameCount);
            Assert.Greater(Time.unscaledTime, unscaled);
            Assert.Greater(Time.realtimeSinceStartup, 0.0f);
            Time.captureFramerate = 25;
            Assert.AreEqual(25, Time.captureFramerate);
            Time.captureFramerate = 0;
        }
    }
}
