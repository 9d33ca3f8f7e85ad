using System.Collections.Generic;
using Battle;
using Flow;
using NUnit.Framework;
using NorvoEngine;
using Persistence;
using Persistence.Social;
using SpriteToolkit;
using World;

namespace NorvoTests
{
    public class BootstrapTests : ScreenFixture
    {
        // Records the level load and the movies; the test decides how far the load has come.
        class RecordingPlatform : IStartupPlatform, IStartupLevelLoad
        {
            public readonly List<string> calls = new List<string>();
            public float loadProgress;

            public IStartupLevelLoad LoadLevelAdditiveAsync(int index)
            {
                calls.Add("load " + index);
                return this;
            }

            public void PlayFullScreenMovie(string path, Color background, FullScreenMovieControlMode controlMode,
                                            FullScreenMovieScalingMode scalingMode)
            {
                calls.Add("movie " + path + " " + background + " " + (int)controlMode + " " + (int)scalingMode +
                          " multitouch " + Input.multiTouchEnabled);
            }

            public float progress { get { return loadProgress; } }

            public bool allowSceneActivation
            {
                set
                {
                    calls.Add("activation " + value);
                    if (value)
                        capAtActivation = InventoryState.GetDefault().GetCurrencyCap();
                }
            }

            // The inventory's maximum when level 1 was let in: the restore must be done by then.
            public int capAtActivation = -1;
        }

        RecordingPlatform platform;
        IStartupPlatform enginePlatform;
        int frameRate;
        string platformName;

        [SetUp]
        public void RecordThePlatform()
        {
            enginePlatform = GameBootstrap.platform;
            platform = new RecordingPlatform();
            GameBootstrap.platform = platform;
            frameRate = Application.targetFrameRate;
            platformName = sp2dSystemSettings.GetCurrentPlatform();
            AchievementCounter.value = 0;
        }

        [TearDown]
        public void RestoreThePlatform()
        {
            GameBootstrap.platform = enginePlatform;
            Application.targetFrameRate = frameRate;
            Screen.sleepTimeout = -2;
            Input.multiTouchEnabled = true;
            sp2dSystemSettings.SetCurrentPlatform(platformName);
        }

        [TestCase(480, 320, 1)]
        [TestCase(960, 640, 2)]
        [TestCase(1136, 640, 2)]
        [TestCase(1024, 768, 2)]
        [TestCase(927, 640, 1)]
        [TestCase(928, 640, 2)]
        [TestCase(1920, 1080, 4)]
        [TestCase(2048, 1536, 4)]
        public void TheScreenSizePicksTheResolutionTier(int width, int height, int tier)
        {
            Assert.AreEqual(tier, GameBootstrap.TierForSize(width, height));
            Assert.AreEqual(tier + GameTexts.MultiplierMark, GameBootstrap.PlatformNameForTier(tier));
        }

        GameBootstrap Boot(ItemTable catalogue = null)
        {
            GameObject holder = Make("Bootstrap");
            holder.SetActive(false);
            GameBootstrap bootstrap = holder.AddComponent<GameBootstrap>();
            bootstrap.itemCatalog = catalogue;
            holder.SetActive(true);
            return bootstrap;
        }

        [Test]
        public void WakingFixesTheProcessSettings()
        {
            Input.multiTouchEnabled = true;
            Boot();
            Assert.AreEqual(60, Application.targetFrameRate);
            Assert.AreEqual(-1, Screen.sleepTimeout);
            Assert.IsFalse(Input.multiTouchEnabled);
            Assert.AreEqual(GameBootstrap.ResolutionTier + GameTexts.MultiplierMark,
                            sp2dSystemSettings.GetCurrentPlatform());
            Assert.IsTrue(SoundManager.GetInstance(), "the audio manager exists");
        }

        [Test]
        public void LevelOneWaitsAtNinetyPercentAndActivatesOnlyAfterTheThirdMovie()
        {
            Boot();
            Frames.Run(3, kFrame);
            CollectionAssert.AreEqual(new[] { "load 1", "activation False" }, platform.calls);
            platform.loadProgress = 0.89f;
            Frames.Run(3, kFrame);
            Assert.AreEqual(2, platform.calls.Count, "no movie below 0.9");
            platform.loadProgress = 0.9f;
            Frames.Run(1, kFrame);
            Assert.AreEqual(3, platform.calls.Count);
            StringAssert.StartsWith("movie Intro1.clip RGBA(0.000, 0.000, 0.000, 1.000) 2 2 multitouch False",
                                    platform.calls[2]);
            Wait(0.25f);
            Assert.AreEqual(3, platform.calls.Count, "0.3 s between two movies");
            Wait(0.1f);
            StringAssert.StartsWith("movie Intro2.clip", platform.calls[3]);
            Wait(0.35f);
            CollectionAssert.AreEqual(new[] { "movie Intro3.clip", "activation True" },
                                      new[] { platform.calls[4].Substring(0, 17), platform.calls[5] });
            StringAssert.EndsWith("multitouch False", platform.calls[4], "single touch throughout");
            Frames.Run(5, kFrame);
            Assert.AreEqual(6, platform.calls.Count, "the routine runs once");
        }

        void RunToTheEnd()
        {
            platform.loadProgress = 1f;
            Frames.Run(1, kFrame);
            Wait(0.7f);
            Assert.Contains("activation True", platform.calls);
        }

        [Test]
        public void TheRestoreSkipsAbsentItemKeysAndStillAddsAStoredZero()
        {
            Item stored = MakeItem<Item>("Potion", 4);
            Item absent = MakeItem<Item>("Ether", 5);
            Item zero = MakeItem<Item>("Elixir", 6);
            var catalogue = Keep(ScriptableObject.CreateInstance<ItemTable>());
            catalogue.items = new List<Item> { stored, absent, zero };
            InventoryState inventory = InventoryState.GetDefault();
            inventory.AddItems(zero, 2, false);
            SaveUtility.SetInt(InventoryState.kItemCountPrefix + 4, 3, false);
            SaveUtility.SetInt(InventoryState.kItemCountPrefix + 6, 0, false);
            SaveUtility.SetInt(AchievementCounter.kSaveKey, 7, false);
            SaveUtility.SetInt(InventoryState.kCurrencyCapKey, 250, false);
            var added = new List<string>();
            inventory.ItemAdded += (item, amount) => added.Add(item.name + " " + amount);

            Boot(catalogue);
            RunToTheEnd();

            CollectionAssert.AreEqual(new[] { "Potion 3", "Elixir 0" }, added);
            Assert.AreEqual(3, inventory.GetItemCount(stored));
            Assert.AreEqual(0, inventory.GetItemCount(absent));
            Assert.AreEqual(7, AchievementCounter.value);
            Assert.AreEqual(250, platform.capAtActivation, "restored before level 1 may appear");
            Assert.AreSame(inventory, GameProgress.GetInstance().GetInventory());
        }

        [Test]
        public void AMissingSaveGivesACounterOf100And0AndNoProgressObject()
        {
            InventoryState inventory = InventoryState.GetDefault();
            inventory.SetCurrencyCap(500, false);
            inventory.SetCurrency(40, false);
            PlayerPrefs.DeleteAll();
            SaveUtility.ResetForTests(folder);

            GameBootstrap bootstrap = Boot();
            RunToTheEnd();

            Assert.AreEqual(100, inventory.GetCurrencyCap());
            Assert.AreEqual(0, inventory.GetCurrency());
            Assert.IsNull(bootstrap.restoredProgress);
        }

        [Test]
        public void AStoredProgressRecordReplacesTheProgress()
        {
            var stored = new ProgressData();
            stored.unlockedNumbers = new List<int> { 1, 2, 3 };
            stored.levelIds = new List<string> { GameProgress.kFirstLevelId };
            stored.levelRecords = new List<LevelRecord> { new LevelRecord() };
            SaveUtility.SaveProgress(stored, false);

            GameBootstrap bootstrap = Boot();
            RunToTheEnd();

            Assert.IsNotNull(bootstrap.restoredProgress);
            Assert.IsTrue(GameProgress.GetInstance().IsNumberUnlocked(3));
        }

        [Test]
        public void AfterTheStartAnUnlockedAchievementShowsOnTheToast()
        {
            GameObject toastObject = Make("Toast");
            Toast toast = toastObject.AddComponent<Toast>();
            toastObject.SetActive(false);
            Make("Tracker").AddComponent<AchievementTracker>();
            AchievementTracker.banner = null;
            Boot();
            RunToTheEnd();
            Assert.AreSame(Toast.Banner, AchievementTracker.banner);
            SocialSystem.UnlockAchievement(AchievementTracker.kAllLevelsAchievement);
            Assert.IsTrue(toast.gameObject.activeSelf, "the toast shows the unlock");
            Assert.AreEqual(AchievementTracker.kAllLevelsAchievement, toast.GetShown().text0);
            AchievementTracker.banner = null;
        }

        [Test]
        public void TheAdsCredentialsNeverReachTheLog()
        {
            LogCapture.Start();
            GameBootstrap bootstrap = Boot();
            bootstrap.adsToken = "token-123456";
            bootstrap.adsSecret = "secret-654321";
            RunToTheEnd();
            string log = LogCapture.Stop() + LogCapture.Printed();
            StringAssert.DoesNotContain("token-123456", log);
            StringAssert.DoesNotContain("secret-654321", log);
            StringAssert.Contains("GameBootstrap: save load marker", log);
        }
    }
}
