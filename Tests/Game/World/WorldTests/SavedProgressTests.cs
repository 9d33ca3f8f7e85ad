using System.Collections.Generic;
using System.Text.RegularExpressions;
using NUnit.Framework;
using Battle;
using Persistence;
using World;

namespace NorvoTests
{
    // Progress and inventory written to the save file, read back after a restart, and damaged saves read.
    [TestFixture]
    public class SavedProgressTests : WorldSaveFixture
    {
        static int ErrorLines(string log) { return Regex.Matches(log, "^0: ", RegexOptions.Multiline).Count; }

        [Test]
        public void EveryProgressFieldSurvivesARestart()
        {
            Level level = PlayLevel("cave");
            Progress.UnlockNumber(4, false);
            Progress.MarkLevelStarted(level, false);
            Progress.MarkLevelCompleted(level, false);
            Progress.MarkRoomVisited(2, false, false);
            Progress.MarkRoomVisited(5, true, false);
            Progress.MarkOpenedObject("box", false);
            Progress.MarkOpenedDoor("door", false);
            Progress.MarkDoneEvent("talk", false);
            Progress.MarkUnlockedLock("lock", false);
            Progress.MarkCollectedPickup("key", false);
            Progress.MarkResolvedObject("arm", false);
            Progress.AddKeys(KeyType.Gold, 2, false);
            Progress.AddKeys(KeyType.Bronze, 1, false);
            foreach (int milestone in new[] { 5, 2, 7 })
                Progress.SetMilestone(milestone, false);
            Progress.Save(false);
            SaveAndRestart();

            Progress.LoadSaved();
            ProgressData data = Progress.GetData();
            CollectionAssert.AreEqual(new[] { 1, 4 }, data.unlockedNumbers);
            CollectionAssert.AreEqual(new[] { GameProgress.kFirstLevelId, "cave" }, data.levelIds);
            Progress.SetCurrentLevel(level);
            LevelRecord record = Progress.GetCurrentRecord();
            Assert.IsTrue(record.started && record.completed);
            CollectionAssert.AreEqual(new[] { 2, 5 }, record.visitedRooms);
            CollectionAssert.AreEqual(new[] { 5 }, record.coveredRoomsVisited);
            foreach (string id in new[] { "box", "door", "talk", "lock", "key", "arm" })
                Assert.AreEqual(1, CountOf(record, id), id);
            Assert.IsTrue(Progress.IsOpenedDoor("door") && Progress.IsResolvedObject("arm"));
            CollectionAssert.AreEqual(new[] { KeyType.Gold, KeyType.Bronze }, record.keyTypes);
            CollectionAssert.AreEqual(new[] { 2, 1 }, record.keyCounts);
            for (int milestone = 1; milestone <= 7; ++milestone)
                Assert.AreEqual(milestone == 2 || milestone == 5 || milestone == 7, Progress.HasMilestone(milestone),
                                "milestone " + milestone);
        }

        static int CountOf(LevelRecord record, string id)
        {
            int count = 0;
            foreach (List<string> set in new[] { record.openedObjects, record.openedDoors, record.doneEvents,
                                                 record.unlockedLocks, record.collectedPickups, record.resolvedObjects })
                count += set.FindAll(entry => entry == id).Count;
            return count;
        }

        [Test]
        public void TheInventorySurvivesARestart()
        {
            Item potion = MakeItem<Item>("Potion", 3);
            Item map = MakeItem<Item>("Map", 9, 1);
            InventoryState inventory = InventoryState.GetDefault();
            inventory.AddItems(potion, 4, false);
            inventory.AddItem(map, false);
            inventory.MarkItemSeen(map, false);
            inventory.SetCurrencyCap(250, false);
            inventory.SetCurrency(120, false);
            SaveAndRestart();

            InventoryState loaded = InventoryState.GetDefault();
            loaded.LoadSaved(new[] { potion, map, MakeItem<Item>("Never held", 4) });
            Assert.AreEqual(4, loaded.GetItemCount(potion));
            Assert.AreEqual(1, loaded.GetItemCount(map));
            CollectionAssert.AreEqual(new[] { potion, map }, loaded.GetItemOrder());
            Assert.IsTrue(loaded.IsItemSeen(map));
            Assert.IsFalse(loaded.IsItemSeen(potion));
            Assert.AreEqual(250, loaded.GetCurrencyCap());
            Assert.AreEqual(120, loaded.GetCurrency());
        }

        static ProgressData TwoLevels()
        {
            var data = new ProgressData();
            data.levelIds.AddRange(new[] { "cave", "tower" });
            var record = new LevelRecord();
            record.keyTypes.AddRange(new[] { KeyType.Gold, KeyType.Silver });
            record.keyCounts.AddRange(new[] { 2, 3 });
            record.openedDoors.Add("door");
            data.levelRecords.Add(record);
            data.levelRecords.Add(new LevelRecord());
            return data;
        }

        public delegate void Damage(ProgressData data);

        static IEnumerable<TestCaseData> DamagedRecords()
        {
            yield return new TestCaseData((Damage)(d => d.levelIds.Add("extra")), 2, new[] { 2, 3 }).SetName("MoreLevelIdsThanRecords");
            yield return new TestCaseData((Damage)(d => d.levelRecords.RemoveAt(1)), 1, new[] { 2, 3 }).SetName("FewerRecordsThanIds");
            yield return new TestCaseData((Damage)(d => d.levelRecords[0].keyCounts.RemoveAt(1)), 2, new[] { 2 }).SetName("FewerKeyCounts");
            yield return new TestCaseData((Damage)(d => d.levelRecords[0].keyTypes.Add(KeyType.Bronze)), 2, new[] { 2, 3 }).SetName("MoreKeyTypes");
            yield return new TestCaseData((Damage)(d => d.levelRecords[0].keyCounts[1] = -4), 2, new[] { 2 }).SetName("ANegativeKeyCount");
            yield return new TestCaseData((Damage)(d => d.levelRecords[0].keyCounts[1] = int.MaxValue), 2,
                                          new[] { 2, ProgressDataRepair.kMaxKeyCount }).SetName("AHugeKeyCount");
        }

        [TestCaseSource("DamagedRecords")]
        public void AnInconsistentRecordLoadsWhatFitsWithOneErrorLine(Damage damage, int levels, int[] caveKeys)
        {
            ProgressData stored = TwoLevels();
            damage(stored);
            SaveUtility.SaveProgress(stored, false);
            string storedText = SaveUtility.GetSaveData().GetString(SaveNames.ProgressKey);

            LogCapture.Start();
            Assert.DoesNotThrow(() => Progress.LoadSaved());
            string log = LogCapture.Stop();
            Assert.AreEqual(1, ErrorLines(log), log);
            ProgressData data = Progress.GetData();
            Assert.AreEqual(levels, data.levelIds.Count);
            Assert.AreEqual(levels, data.levelRecords.Count);
            LevelRecord cave = data.levelRecords[0];
            CollectionAssert.AreEqual(caveKeys, cave.keyCounts);
            Assert.AreEqual(cave.keyTypes.Count, cave.keyCounts.Count);
            CollectionAssert.AreEqual(new[] { "door" }, cave.openedDoors, "the sound part is kept");
            Assert.AreEqual(storedText, SaveUtility.GetSaveData().GetString(SaveNames.ProgressKey), "nothing is written");
        }

        [Test]
        public void ATruncatedRecordKeepsTheProgressHeldAndItsText()
        {
            string text = SaveFormat.ToRecordText(TwoLevels());
            string truncated = text.Substring(0, text.Length / 2);
            SaveUtility.SetString(SaveNames.ProgressKey, truncated);
            Progress.UnlockNumber(3, false);
            SaveUtility.SetString(SaveNames.ProgressKey, truncated);

            LogCapture.Start();
            Assert.DoesNotThrow(() => Progress.LoadSaved());
            string log = LogCapture.Stop();
            Assert.AreEqual(1, ErrorLines(log), log);
            Assert.IsTrue(Progress.IsNumberUnlocked(3));
            Assert.AreEqual(truncated, SaveUtility.GetSaveData().GetString(SaveNames.ProgressKey));
        }

        [TestCase(-3, 0)]
        [TestCase(int.MaxValue, 5)]
        public void BadItemCountsLoadInRangeWithOneErrorLine(int stored, int kept)
        {
            Item potion = MakeItem<Item>("Potion", 3, 5);
            Item map = MakeItem<Item>("Map", 9);
            SaveUtility.SetInt(InventoryState.kItemCountPrefix + 3, stored, false);
            SaveUtility.SetInt(InventoryState.kItemCountPrefix + 9, 2, false);
            SaveUtility.SetInt(InventoryState.kCurrencyKey, -10, false);

            LogCapture.Start();
            InventoryState inventory = InventoryState.GetDefault();
            inventory.LoadSaved(new[] { potion, map });
            string log = LogCapture.Stop();
            Assert.AreEqual(1, ErrorLines(log), log);
            Assert.AreEqual(kept, inventory.GetItemCount(potion));
            Assert.AreEqual(2, inventory.GetItemCount(map), "the sound part is kept");
            Assert.AreEqual(0, inventory.GetCurrency());
            Assert.AreEqual(stored, SaveUtility.GetInt(InventoryState.kItemCountPrefix + 3, 0), "nothing is written");
        }
    }
}
