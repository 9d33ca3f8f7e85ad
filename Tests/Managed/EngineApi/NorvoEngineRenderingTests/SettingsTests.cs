using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class QualitySettingsTests
    {
        int before;

        [SetUp]
        public void Remember() { before = QualitySettings.GetQualityLevel(); }

        [TearDown]
        public void Restore() { QualitySettings.SetQualityLevel(before, false); }

        [Test]
        public void ASelectedLevelIsClampedAndSavedInThePreferences()
        {
            string[] names = QualitySettings.names;
            Assert.Greater(names.Length, 1);
            QualitySettings.SetQualityLevel(99, true);
            Assert.AreEqual(names.Length - 1, QualitySettings.GetQualityLevel());
            Assert.AreEqual(names.Length - 1, PlayerPrefs.GetInt("NorvoGraphicsQuality", -1));

            QualitySettings.currentLevel = QualityLevel.Fastest;
            QualitySettings.DecreaseLevel();
            Assert.AreEqual(0, QualitySettings.GetQualityLevel());
            Assert.AreEqual(0, PlayerPrefs.GetInt("NorvoGraphicsQuality", -1));
            QualitySettings.IncreaseLevel();
            Assert.AreEqual(1, (int)QualitySettings.currentLevel);
        }

        [Test]
        public void LevelValuesAreClampedWhereTheEngineLimitsThem()
        {
            QualitySettings.shadowDistance = -10;
            Assert.AreEqual(0, QualitySettings.shadowDistance);
            QualitySettings.maxQueuedFrames = 25;
            Assert.AreEqual(10, QualitySettings.maxQueuedFrames);
            QualitySettings.maxQueuedFrames = -7;
            Assert.AreEqual(-1, QualitySettings.maxQueuedFrames);
            QualitySettings.pixelLightCount = 3;
            Assert.AreEqual(3, QualitySettings.pixelLightCount);
            Assert.AreEqual(3, Light.pixelLightCount, "the light's count is the level's");
        }
    }

    [TestFixture]
    public class ScreenTests
    {
        [Test]
        public void ResolutionAndOrientationRequestsWaitForTheNextFrame()
        {
            Screen.SetResolution(320, 480, true);
            Screen.orientation = ScreenOrientation.LandscapeLeft;
            int width, height, orientation;
            Window.Requested(out width, out height, out orientation);
            Assert.AreEqual(320, width);
            Assert.AreEqual(480, height);
            Assert.AreEqual((int)ScreenOrientation.LandscapeLeft, orientation);
            Assert.AreEqual(0, Screen.resolutions.Length, "the device reports no resolution list");
        }

        [Test]
        public void EachAutorotationFlagIsItsOwnBit()
        {
            Screen.autorotateToPortrait = true;
            Screen.autorotateToLandscapeLeft = true;
            Screen.autorotateToLandscapeRight = true;
            Screen.autorotateToLandscapeLeft = false;
            Assert.IsTrue(Screen.autorotateToPortrait);
            Assert.IsFalse(Screen.autorotateToLandscapeLeft);
            Assert.IsTrue(Screen.autorotateToLandscapeRight);
        }
    }

    [TestFixture]
    public class ComputeBufferTests
    {
        [TestFixtureSetUp]
        public void StartGraphics() { Graphics.StartOrIgnore(); }

        [Test]
        public void ReleaseClearsThePointerAndCanBeRepeated()
        {
            var buffer = new ComputeBuffer(4, 8);
            Assert.AreEqual(4, buffer.count);
            Assert.AreEqual(8, buffer.stride);
            buffer.Release();
            buffer.Release();
            buffer.Dispose();
            var thrown = Assert.Throws<System.NullReferenceException>(() => { int unused = buffer.count; });
            Assert.AreEqual("GetRef", thrown.Message);
            Assert.Throws<System.NullReferenceException>(() => buffer.SetData(new int[2]));
        }

        [Test]
        public void TheNativeDestroyClearsTheFieldItself()
        {
            const System.Reflection.BindingFlags hidden =
                System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Static |
                System.Reflection.BindingFlags.Instance;
            var buffer = new ComputeBuffer(2, 4);
            System.Reflection.MethodInfo destroy = typeof(ComputeBuffer).GetMethod("DestroyBuffer", hidden);
            System.Reflection.FieldInfo pointer = typeof(ComputeBuffer).GetField("m_Ptr", hidden);
            Assert.AreNotEqual(System.IntPtr.Zero, pointer.GetValue(buffer));
            destroy.Invoke(null, new object[] { buffer });
            Assert.AreEqual(System.IntPtr.Zero, pointer.GetValue(buffer));
            destroy.Invoke(null, new object[] { buffer });
            destroy.Invoke(null, new object[] { null });
        }
    }
}

namespace NorvoTests
{
    // Scripts may run before graphics start: calls that need the device report it and change nothing.
    [TestFixture]
    public class CallsWithoutADeviceTests
    {
        [TestFixtureSetUp]
        public void StartGraphics() { Graphics.StartOrIgnore(); }

        [Test]
        public void GLAndTheQueueDepthReportTheMissingDeviceAndAnswerSafely()
        {
            Graphics.Detach();
            try
            {
                LogCapture.Start();
                GL.PushMatrix();
                GL.Begin(GL.TRIANGLES);
                GL.Vertex3(0, 0, 0);
                GL.End();
                GL.PopMatrix();
                Assert.IsFalse(GL.wireframe);
                QualitySettings.maxQueuedFrames = 5;
                Assert.AreEqual(1, QualitySettings.maxQueuedFrames);
                string log = LogCapture.Stop();
                StringAssert.Contains("GL functions need a graphics device, and there is none.", log);
                StringAssert.Contains("QualitySettings.maxQueuedFrames needs a graphics device, and there is none.", log);
            }
            finally
            {
                Graphics.Reattach();
            }
        }
    }
}
