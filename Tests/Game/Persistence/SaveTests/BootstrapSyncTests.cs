using System.IO;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using Persistence;

namespace NorvoTests
{
    // The game's start-up runs the save host's cloud sync to its end before it asks for the first level.
    [TestFixture]
    public class BootstrapSyncTests : SaveFixture
    {
        // Notes what the save data held when the first level was asked for; the load never completes.
        class LoadWatcher : IStartupPlatform, IStartupLevelLoad
        {
            public int loads;
            public bool localKeyAtLoad;
            public float scoreAtLoad = -1.0f;
            public string statusAtLoad = "not loaded";

            public IStartupLevelLoad LoadLevelAdditiveAsync(int index)
            {
                ++loads;
                localKeyAtLoad = SaveUtility.HasKey("local");
                scoreAtLoad = SaveUtility.ComputeProgress(SaveUtility.GetSaveData());
                statusAtLoad = SaveUtility.Instance ? SaveUtility.Instance.statusMessage : "no host";
                return this;
            }

            public void PlayFullScreenMovie(string path, Color background, FullScreenMovieControlMode controlMode,
                                            FullScreenMovieScalingMode scalingMode)
            {
            }

            public float progress { get { return 0.0f; } }
            public bool allowSceneActivation { set { } }
        }

        IStartupPlatform enginePlatform;
        LoadWatcher watcher;

        [SetUp]
        public void WatchTheLevelLoad()
        {
            enginePlatform = GameBootstrap.platform;
            watcher = new LoadWatcher();
            GameBootstrap.platform = watcher;
        }

        [TearDown]
        public void RestoreThePlatform()
        {
            GameBootstrap.platform = enginePlatform;
            Application.targetFrameRate = -1;
            Screen.sleepTimeout = -2;
            Input.multiTouchEnabled = true;
        }

        void Boot()
        {
            GameObject holder = Make("Bootstrap");
            holder.SetActive(false);
            holder.AddComponent<GameBootstrap>();
            holder.SetActive(true);
        }

        [Test]
        public void TheBetterCloudCopyIsInPlaceBeforeTheFirstLevelLoads()
        {
            AddLevel("cave");
            Directory.CreateDirectory(Path.GetDirectoryName(CloudFile));
            File.WriteAllBytes(CloudFile, SaveFormat.Write(WithProgress("cave", 2)));
            SaveUtility host = MakeHost();
            SaveUtility.SetInt("local", 1, false);
            Boot();
            for (int frame = 0; frame < 60 && watcher.loads == 0; ++frame)
                Step(1);
            Assert.AreEqual(1, watcher.loads);
            Assert.IsFalse(watcher.localKeyAtLoad, "the local copy was replaced first");
            Assert.AreEqual(2.0f / 3.0f, watcher.scoreAtLoad, 1e-6f);
            Assert.IsNull(watcher.statusAtLoad);
            Assert.IsNull(host.statusMessage);
        }

        [Test]
        public void WithoutACloudDocumentTheLocalDataGoesOn()
        {
            MakeHost();
            SaveUtility.SetInt("local", 1, false);
            Boot();
            for (int frame = 0; frame < 60 && watcher.loads == 0; ++frame)
                Step(1);
            Assert.AreEqual(1, watcher.loads);
            Assert.IsTrue(watcher.localKeyAtLoad);
            Assert.AreEqual(SaveUtility.StatusNoDocument, watcher.statusAtLoad, "the sync ended before the load");
        }
    }
}
