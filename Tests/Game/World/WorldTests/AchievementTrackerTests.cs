using System;
using System.Collections.Generic;
using System.Reflection;
using NUnit.Framework;
using NorvoEngine;
using Battle;
using Persistence.Social;
using World;

namespace NorvoTests
{
    [TestFixture]
    public class AchievementTrackerTests : WorldSaveFixture
    {
        class RecordingBackend : ISocialBackend
        {
            public bool signedIn = true;
            public readonly List<string> reports = new List<string>();

            public bool RunsOnIOS { get { return true; } }
            public bool HasNetwork { get { return true; } }
            public bool IsSignedIn { get { return signedIn; } }
            public void Authenticate(Action<bool> callback) {}
            public void ReportProgress(string identifier, double percent) { reports.Add(identifier); }
            public void ResetAllAchievements(Action<bool> callback) {}
            public void ShowDefaultAchievementBanner(bool shown) {}
            public void ShowAchievementsUI() {}
            public bool IsGameCenterAvailable() { return true; }
            public void DisplayTermsDialog() {}
            public void DisplayTermsDialog(string title, string message, string b1, string b2, string accept) {}
            public void OpenTermsOfUse() {}
            public void OpenPrivacyPolicy() {}
            public void DisplayRateThisGame() {}
            public void OpenNoInternetAlert() {}
            public void DisplayMoreGames() {}
            public void OpenInAppWarning() {}
        }

        class RecordingBanner : IAchievementBanner
        {
            public readonly List<string> shown = new List<string>();

            public void Show(AchievementData achievement) { shown.Add(achievement.text0); }
        }

        RecordingBackend backend;
        LevelRegistry registry;
        ItemTable table;

        [SetUp]
        public void StartTracker()
        {
            backend = new RecordingBackend();
            SocialSystem.ResetForTests(backend);
            registry = ScriptableObject.CreateInstance<LevelRegistry>();
            Keep(registry);
            Make("Tracker").AddComponent<AchievementTracker>();
            Frames.Run(1); // Start subscribes
        }

        [TearDown]
        public void StopTracker()
        {
            AchievementTracker.banner = null;
            SocialSystem.ResetForTests(null);
        }

        void MakeTable(int badges)
        {
            table = ScriptableObject.CreateInstance<ItemTable>();
            Keep(table);
            for (int index = 0; index < badges; ++index)
                table.items.Add(MakeItem<Badge>("Badge" + index, 100 + index));
            // Awake again, now that the table holds its items.
            typeof(ItemTable).GetMethod("Awake", BindingFlags.Instance | BindingFlags.NonPublic).Invoke(table, null);
        }

        int Unlocks(string identifier) { return backend.reports.FindAll(id => id == identifier).Count; }

        [Test]
        public void TheSpecialItemUnlocksItsAchievementOnce()
        {
            InventoryState.GetDefault().AddItem(MakeItem<Item>("Relic", AchievementTracker.specialItemId), false);
            Assert.IsTrue(SocialSystem.IsAchievementUnlocked(AchievementTracker.kSpecialItemAchievement));
            Assert.AreEqual(1, Unlocks(AchievementTracker.kSpecialItemAchievement));
            InventoryState.GetDefault().AddItem(MakeItem<Item>("Relic again", AchievementTracker.specialItemId), false);
            Assert.AreEqual(1, Unlocks(AchievementTracker.kSpecialItemAchievement), "marked locally: not unlocked again");
        }

        [Test]
        public void EveryBadgeOfTheTableUnlocksTheBadgeAchievement()
        {
            MakeTable(2);
            InventoryState inventory = InventoryState.GetDefault();
            inventory.AddItem(table.items[0], false);
            Assert.IsFalse(SocialSystem.IsAchievementUnlocked(AchievementTracker.kAllBadgesAchievement));
            inventory.AddItem(table.items[1], false);
            Assert.IsTrue(SocialSystem.IsAchievementUnlocked(AchievementTracker.kAllBadgesAchievement));
        }

        [Test]
        public void ANonBadgeItemNeverCountsBadges()
        {
            MakeTable(0);
            InventoryState.GetDefault().AddItem(MakeItem<ItemVariant>("Gem", 5), false);
            Assert.IsFalse(SocialSystem.IsAchievementUnlocked(AchievementTracker.kAllBadgesAchievement),
                           "a table without badges would otherwise be complete at once");
        }

        [Test]
        public void TheMilestoneRuleRunsAfterEverySaveRequest()
        {
            for (int milestone = 1; milestone <= 7; ++milestone)
                Progress.GetData().SetMilestone(milestone, true);
            Assert.IsFalse(SocialSystem.IsAchievementUnlocked(AchievementTracker.kAllMilestonesAchievement));
            Progress.UnlockNumber(2, false);
            Assert.IsTrue(SocialSystem.IsAchievementUnlocked(AchievementTracker.kAllMilestonesAchievement));
        }

        [Test]
        public void WithoutAFlaggedLevelCompletingOneUnlocksAllLevels()
        {
            Level level = PlayLevel("cave");
            level.flagB = false;
            registry.Add(level);
            Progress.MarkLevelCompleted(level, false);
            Assert.IsTrue(SocialSystem.IsAchievementUnlocked(AchievementTracker.kAllLevelsAchievement));
        }

        [Test]
        public void AnUnfinishedFlaggedLevelHoldsBackAllLevels()
        {
            Level done = PlayLevel("cave", 0, 0, 0);
            Level open = MakeLevel("tower");
            Progress.AddLevel(open, false);
            registry.Add(done);
            registry.Add(open);
            Progress.MarkLevelCompleted(done, false);
            Assert.IsFalse(SocialSystem.IsAchievementUnlocked(AchievementTracker.kAllLevelsAchievement));
        }

        [Test]
        public void ASignInReReportsAndAnUnlockShowsTheBanner()
        {
            var banner = new RecordingBanner();
            AchievementTracker.banner = banner;
            InventoryState.GetDefault().AddItem(MakeItem<Item>("Relic", AchievementTracker.specialItemId), false);
            CollectionAssert.AreEqual(new[] { AchievementTracker.kSpecialItemAchievement }, banner.shown);
            backend.reports.Clear();
            SocialSystem.OnAuthenticated(true);
            CollectionAssert.Contains(backend.reports, AchievementTracker.kSpecialItemAchievement);
        }

        // Unlocked by the game but absent from the table: no blank banner, and the next one still shows.
        [Test]
        public void AnAchievementTheTableLacksShowsNothingAndHoldsUpNoOther()
        {
            var banner = new RecordingBanner();
            AchievementTracker.banner = banner;
            SocialSystem.UnlockAchievement("norvo.not_in_the_table");
            InventoryState.GetDefault().AddItem(MakeItem<Item>("Relic", AchievementTracker.specialItemId), false);
            CollectionAssert.AreEqual(new[] { AchievementTracker.kSpecialItemAchievement }, banner.shown);
        }
    }
}
