using NUnit.Framework;
using NorvoEngine;

namespace NorvoTests
{
    [TestFixture]
    public class ApplicationTests
    {
        [Test]
        public void PlatformAnswersAreThoseOfThePlayer()
        {
            Assert.AreEqual(RuntimePlatform.IPhonePlayer, Application.platform);
            Assert.IsFalse(Application.isEditor);
            Assert.IsTrue(Application.isPlayer);
            Assert.IsFalse(Application.isWebPlayer);
            Assert.IsTrue(Application.isMobilePlatform);
            Assert.IsFalse(Application.isConsolePlatform);
            Assert.AreEqual("4.6.3f1", Application.norvoVersion);
            Assert.IsFalse(Application.webSecurityEnabled);
            Assert.AreEqual("", Application.webSecurityHostUrl);
            StringAssert.EndsWith("Data", Application.dataPath);
            Assert.AreEqual(Application.dataPath + "/Raw", Application.streamingAssetsPath);
        }

        [Test]
        public void StreamingAnswersFollowTheBuildsLevels()
        {
            int count = Application.levelCount;
            Assert.Greater(count, 0);
            Assert.AreEqual(1.0f, Application.GetStreamProgressForLevel(count - 1));
            Assert.AreEqual(0.0f, Application.GetStreamProgressForLevel(count));
            Assert.AreEqual(0.0f, Application.GetStreamProgressForLevel(-1));
            Assert.AreEqual(1.0f, Application.GetStreamProgressForLevel("anything"));
            Assert.IsTrue(Application.CanStreamedLevelBeLoaded(0));
            Assert.IsFalse(Application.CanStreamedLevelBeLoaded(count));
            Assert.IsFalse(Application.CanStreamedLevelBeLoaded("no such level"));
            Assert.AreEqual(0, Application.streamedBytes);
        }

        [Test]
        public void ALevelOutsideTheBuildQueuesNothing()
        {
            LogCapture.Start();
            AsyncOperation operation = Application.LoadLevelAsync(Application.levelCount + 3);
            string log = LogCapture.Stop();
            Assert.IsNull(operation);
            StringAssert.Contains("couldn't be loaded because it has not been added to the build settings", log);
            Assert.IsFalse(Application.isLoadingLevel);
        }

        [Test]
        public void AnOperationWithoutNativeSideRaises()
        {
            var operation = new AsyncOperation();
            var thrown = Assert.Throws<System.NullReferenceException>(() => { bool done = operation.isDone; });
            Assert.AreEqual("GetRef", thrown.Message);
            LogCapture.Start();
            Assert.Throws<System.NullReferenceException>(() => operation.priority = -5);
            StringAssert.Contains("Priority can't be set to negative value", LogCapture.Stop());
        }

        [Test]
        public void FrameRateAndLoadingPriorityAreStored()
        {
            int rate = Application.targetFrameRate;
            ThreadPriority priority = Application.backgroundLoadingPriority;
            Application.targetFrameRate = 24;
            Application.backgroundLoadingPriority = ThreadPriority.Low;
            Assert.AreEqual(24, Application.targetFrameRate);
            Assert.AreEqual(ThreadPriority.Low, Application.backgroundLoadingPriority);
            Application.targetFrameRate = rate;
            Application.backgroundLoadingPriority = priority;
        }

        [Test]
        public void ExternalCallsAreOnlyLogged()
        {
            LogCapture.Start();
            Application.ExternalCall("show", "say \"hi\"", 3, 1.5f, null, new[] { 1, 2 });
            Application.ExternalEval("reload()");
            string log = LogCapture.Stop();
            StringAssert.Contains("External Call: show(\"say \\\"hi\\\"\", 3, 1.5, null, [1, 2]);", log);
            StringAssert.Contains("External Call: reload();", log);
        }

        [Test]
        public void NoAuthorizationIsAskedForNothing()
        {
            Assert.IsTrue(Application.HasUserAuthorization((UserAuthorization)0));
        }

        [Test]
        public void DeviceAnswersAreInTheirRanges()
        {
            Assert.That((int)Application.systemLanguage, Is.InRange(0, 40));
            Assert.That((int)Application.internetReachability, Is.InRange(0, 2));
            Assert.IsNotEmpty(SystemInfo.deviceModel);
            Assert.IsNotNull(SystemInfo.deviceName);
            Assert.AreEqual(SystemInfo.deviceModel.StartsWith("iPhone"), SystemInfo.supportsVibration);
        }

        [Test]
        public void AScreenshotNameWithAFolderIsRefused()
        {
            LogCapture.Start();
            Application.CaptureScreenshot("../outside.png");
            StringAssert.Contains("Screenshot name \"../outside.png\" refused", LogCapture.Stop());
        }
    }
}
