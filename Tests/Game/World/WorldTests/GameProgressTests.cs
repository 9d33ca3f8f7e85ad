using System.Collections.Generic;
using NUnit.Framework;
using Battle;
using Persistence;
using World;

namespace NorvoTests
{
    [TestFixture]
    public class GameProgressTests : WorldSaveFixture
    {
        int saves;
        readonly List<Level> completions = new List<Level>();

        [SetUp]
        public void Listen()
        {
            saves = 0;
            completions.Clear();
            Progress.Saved += () => ++saves;
            Progress.LevelCompleted += level => completions.Add(level);
        }

        [Test]
        public void ANewProgressHoldsTheFirstLevelAndNumberOne()
        {
            ProgressData data = Progress.GetData();
            CollectionAssert.AreEqual(new[] { 1 }, data.unlockedNumbers);
            CollectionAssert.AreEqual(new[] { GameProgress.kFirstLevelId }, data.levelIds);
            Assert.AreEqual(1, data.levelRecords.Count);
            Assert.IsFalse(Progress.HasMilestone(1));
            Assert.AreSame(Progress, GameProgress.GetInstance());
        }

        // Three counts (1 + 1 + 0) plus completion: a total of 3.
        [TestCase(0, false, 0f)]
        [TestCase(1, false, 1f / 3f)]
        [TestCase(2, true, 1f)]
        [TestCase(6, true, 1f)]
        public void CompletionIsFoundOverTheCountsAndNeverAboveOne(int opened, bool completed, float expected)
        {
            Level level = PlayLevel("cave");
            for (int index = 0; index < opened; ++index)
                Progress.MarkOpenedObject("chest" + index, false);
            if (completed)
                Progress.MarkLevelCompleted(level, false);
            Assert.AreEqual(expected, Progress.GetCompletion(level), 1e-6f);
            Assert.AreEqual(0f, Progress.GetCompletion(MakeLevel("unknown")));
        }

        [Test]
        public void CompletionCountsTheLevelsCollectiblesAmongTheResolvedObjects()
        {
            Level level = PlayLevel("cave", 2, 1, 1); // total 5
            level.goalNames.Add("map");
            Progress.MarkResolvedObject("map", false);
            Progress.MarkResolvedObject("shop", false);
            Progress.MarkCollectedPickup("key1", false);
            Progress.MarkRoomVisited(4, true, false);
            Progress.MarkOpenedDoor("door", false);
            Assert.AreEqual(4f / 5f, Progress.GetCompletion(level), 1e-6f);
        }

        [Test]
        public void ASecondCompletionIsAnnouncedButNotSaved()
        {
            Level level = PlayLevel("cave");
            saves = 0;
            Progress.MarkLevelCompleted(level, false);
            Assert.AreEqual(1, saves);
            Progress.MarkLevelCompleted(level, false);
            Assert.AreEqual(1, saves);
            CollectionAssert.AreEqual(new[] { level, level }, completions);
            Assert.IsTrue(Progress.IsLevelCompleted(level));
        }

        [Test]
        public void KeysCountUpAndATypeAtZeroLeavesTheRecord()
        {
            PlayLevel("cave");
            Progress.AddKeys(KeyType.Gold, 2, false);
            Progress.RemoveKey(KeyType.Gold, false);
            Assert.AreEqual(1, Progress.GetKeyCounts()[KeyType.Gold]);
            Progress.RemoveKey(KeyType.Gold, false);
            Assert.IsFalse(Progress.GetKeyCounts().ContainsKey(KeyType.Gold));
            Assert.IsEmpty(Progress.GetCurrentRecord().keyTypes);
            Assert.IsEmpty(Progress.GetCurrentRecord().keyCounts);
            int before = saves;
            Progress.RemoveKey(KeyType.Gold, false);
            Assert.AreEqual(before, saves, "an absent type saves nothing");
        }

        [TestCase(0)]
        [TestCase(8)]
        public void AMilestoneOutsideOneToSevenSavesAndChangesNothing(int number)
        {
            Progress.SetMilestone(number, true);
            Assert.AreEqual(1, saves);
            for (int milestone = 1; milestone <= 7; ++milestone)
                Assert.IsFalse(Progress.HasMilestone(milestone));
            Assert.IsFalse(Progress.HasMilestone(number));
        }

        [Test]
        public void AllSevenMilestonesAreNeededAndSaveFlagsWriteAtOnce()
        {
            for (int milestone = 1; milestone <= 6; ++milestone)
                Progress.SetMilestone(milestone, false);
            Assert.IsFalse(Progress.AllMilestonesSet());
            Progress.SetMilestone(7, true);
            Assert.IsTrue(Progress.AllMilestonesSet());
            Assert.IsTrue(SaveUtility.HasKey(SaveNames.ProgressKey));
            Progress.ClearMilestone(5, false);
            Assert.IsFalse(Progress.AllMilestonesSet());
        }

        [Test]
        public void MarksWithoutACurrentLevelAreDropped()
        {
            Progress.MarkDoneEvent("event", true);
            Progress.MarkRoomVisited(1, false, true);
            Progress.AddKeys(KeyType.Bronze, 1, true);
            Assert.IsFalse(Progress.IsDoneEvent("event"));
            Assert.AreEqual(0, saves);
            Assert.IsEmpty(Progress.GetKeyCounts());
        }

        [Test]
        public void ACompletedKeyIsSavedAtOnceAndOnlyOnce()
        {
            Progress.AddCompletedKey("bridge");
            Assert.AreEqual(0, saves, "no current level: nothing to add to");
            PlayLevel("cave");
            saves = 0;
            Progress.AddCompletedKey("bridge");
            Progress.AddCompletedKey("bridge");
            Progress.AddCompletedKey("");
            Progress.AddCompletedKey(null);
            CollectionAssert.AreEqual(new[] { "bridge" }, Progress.GetCurrentRecord().doneEvents);
            Assert.AreEqual(1, saves);
            Assert.IsTrue(SaveUtility.HasKey(SaveNames.ProgressKey), "written out, not only queued");
            Assert.IsTrue(Progress.IsDoneEvent("bridge"));
        }

        [Test]
        public void SelectingADestinationMakesItCurrentAndAnUnknownOneKeepsTheSelection()
        {
            PlayLevel("cave");
            Level lake = MakeLevel("lake");
            Progress.AddLevel(lake, false);
            Progress.SelectDestination(lake);
            Assert.AreSame(lake, Progress.GetCurrentLevel());
            Assert.AreSame(Progress.GetRecord(lake), Progress.GetCurrentRecord());

            foreach (Level unknown in new[] { MakeLevel("nowhere"), null })
            {
                LogCapture.Start();
                Progress.SelectDestination(unknown);
                StringAssert.Contains("no such destination", LogCapture.Stop());
                Assert.AreSame(lake, Progress.GetCurrentLevel());
            }
        }

        [Test]
        public void EmptyIdsAreIgnoredExceptByOpenedObjectsAndDoors()
        {
            PlayLevel("cave");
            Progress.MarkDoneEvent("", false);
            Progress.MarkUnlockedLock(null, false);
            Progress.MarkCollectedPickup("", false);
            Progress.MarkResolvedObject("", false);
            Progress.MarkOpenedObject("", false);
            Progress.MarkOpenedDoor("", false);
            LevelRecord record = Progress.GetCurrentRecord();
            Assert.IsEmpty(record.doneEvents);
            Assert.IsEmpty(record.unlockedLocks);
            Assert.IsEmpty(record.collectedPickups);
            Assert.IsEmpty(record.resolvedObjects);
            CollectionAssert.AreEqual(new[] { "" }, record.openedObjects);
            CollectionAssert.AreEqual(new[] { "" }, record.openedDoors);
            Assert.IsFalse(Progress.IsOpenedObject(""), "tests answer false for an empty id");
        }

        [Test]
        public void AVisitedRoomIsListedOnce()
        {
            PlayLevel("cave");
            Progress.MarkRoomVisited(3, false, false);
            Progress.MarkRoomVisited(3, true, false);
            CollectionAssert.AreEqual(new[] { 3 }, Progress.GetCurrentRecord().visitedRooms);
            Assert.IsEmpty(Progress.GetCurrentRecord().coveredRoomsVisited);
        }

        [Test]
        public void SelectingAnUnknownLevelIsLoggedAndKeepsTheSelection()
        {
            Level level = PlayLevel("cave");
            LogCapture.Start();
            Progress.SetCurrentLevel(MakeLevel("elsewhere"));
            StringAssert.Contains("elsewhere", LogCapture.Stop());
            Assert.AreSame(level, Progress.GetCurrentLevel());
            Progress.SetCurrentLevel(null);
            Assert.IsNull(Progress.GetCurrentRecord());
        }

        [Test]
        public void ReplacedDataKeepsNoRecordOfTheOldData()
        {
            Level level = PlayLevel("cave");
            var replacement = new ProgressData();
            replacement.levelIds.Add("cave");
            replacement.levelRecords.Add(new LevelRecord());
            Progress.ReplaceData(replacement, false);
            Assert.AreSame(replacement.levelRecords[0], Progress.GetCurrentRecord());
            Progress.ReplaceData(null, false);
            Assert.AreSame(replacement, Progress.GetData());
            Assert.AreSame(level, Progress.GetCurrentLevel());
        }

        [Test]
        public void TheInventoryIsMadeOnceAndCanBeReplaced()
        {
            InventoryState held = Progress.GetInventory();
            Assert.AreSame(held, Progress.GetInventory());
            var other = new InventoryState();
            Progress.SetInventory(null);
            Assert.AreSame(held, Progress.GetInventory());
            Progress.SetInventory(other);
            Assert.AreSame(other, Progress.GetInventory());
        }
    }
}
