using System;
using System.Collections.Generic;
using Battle;
using Persistence;

namespace World
{
    // What the player has achieved across levels: the levels in the save and their records (visited
    // rooms, used world objects, keys held), numbers unlocked and seven milestones. World objects test
    // and mark ids in the current level's record; every change with a save flag is handed to the save
    // manager at once, which then also writes out. Owns the running game's inventory. Main thread only.
    //
    //     GameProgress progress = GameProgress.GetInstance();
    //     progress.SetCurrentLevel(level);
    //     progress.MarkOpenedDoor(door.id, true);
    public partial class GameProgress
    {
        public const string kFirstLevelId = "level1";

        public event Action Saved;
        public event Action<Level> LevelCompleted;

        ProgressData data = new ProgressData();
        Level currentLevel;
        LevelRecord currentRecord;
        InventoryState inventory;

        static GameProgress instance;
        // Set once the ending has played; the title screen reads it.
        public static bool endingSeen;

        GameProgress() { Reset(); }

        public static GameProgress GetInstance()
        {
            if (instance == null)
                instance = new GameProgress();
            return instance;
        }

        // A state as in a new process.
        internal static void ResetForTests()
        {
            instance = null;
            InventoryState.ResetActiveForTests();
        }

        public void Save(bool immediate)
        {
            SaveUtility.SaveProgress(data, immediate);
            Action handlers = Saved;
            if (handlers != null)
                handlers();
        }

        // Back to one level with an empty record and number 1 unlocked; nothing is saved.
        public void Reset()
        {
            data.unlockedNumbers = new List<int> { 1 };
            data.levelIds = new List<string> { kFirstLevelId };
            data.levelRecords = new List<LevelRecord> { new LevelRecord() };
            for (int number = 1; number <= kMilestoneCount; ++number)
                data.SetMilestone(number, false);
            currentLevel = null;
            currentRecord = null;
        }

        public void ReplaceData(ProgressData replacement, bool save)
        {
            if (replacement == null)
                return;
            data = replacement;
            KeepSelectionInData();
            Save(save);
        }

        public void SetInventory(InventoryState held)
        {
            if (held != null && held != inventory)
                inventory = held;
        }

        public InventoryState GetInventory()
        {
            if (inventory == null)
                inventory = new InventoryState();
            return inventory;
        }

        public ProgressData GetData() { return data; }
        public Level GetCurrentLevel() { return currentLevel; }
        public LevelRecord GetCurrentRecord() { return currentRecord; }

        // The current level's hint setting; 0 without a current level.
        public int GetHintValue() { return currentLevel && currentRecord != null ? currentLevel.hintValue : 0; }

        public bool HasTemporaryInventory() { return currentLevel && currentLevel.temporaryInventory; }

        public void UnlockNumber(int number, bool save)
        {
            if (data.unlockedNumbers.Contains(number))
                return;
            data.unlockedNumbers.Add(number);
            Save(save);
        }

        public bool IsNumberUnlocked(int number) { return data.unlockedNumbers.Contains(number); }

        public void AddLevel(string id, bool save)
        {
            if (id == null || data.levelIds.Contains(id))
                return;
            data.levelIds.Add(id);
            data.levelRecords.Add(new LevelRecord());
            Save(save);
        }

        public void AddLevel(Level level, bool save)
        {
            if (level)
                AddLevel(level.levelKey, save);
        }

        public bool HasLevelId(string id) { return id != null && data.levelIds.Contains(id); }
        public bool HasLevel(Level level) { return level && HasLevelId(level.levelKey); }

        // Null clears the selection; an unknown level is refused and the selection kept.
        public void SetCurrentLevel(Level level)
        {
            if (!level)
            {
                currentLevel = null;
                currentRecord = null;
                return;
            }
            LevelRecord record = GetRecord(level);
            if (record == null)
            {
                NorvoEngine.Debug.LogError("GameProgress: the level " + level.levelKey + " is not in the progress");
                return;
            }
            currentLevel = level;
            currentRecord = record;
        }

        // The destination chosen for travel becomes the current level; none, or a level that is not in the
        // progress, is logged and the selection kept.
        public void SelectDestination(Level destination)
        {
            if (!destination || GetRecord(destination) == null)
            {
                NorvoEngine.Debug.LogError("GameProgress: no such destination " +
                                           (destination ? destination.levelKey : "(none)"));
                return;
            }
            SetCurrentLevel(destination);
        }

        public LevelRecord GetRecord(Level level)
        {
            if (!level)
                return null;
            int index = data.levelIds.IndexOf(level.levelKey);
            return index >= 0 && index < data.levelRecords.Count ? data.levelRecords[index] : null;
        }

        public void MarkLevelStarted(Level level, bool save)
        {
            LevelRecord record = GetRecord(level);
            if (record == null || record.started)
                return;
            record.started = true;
            Save(save);
        }

        // The level being played is marked as started, and the progress is saved at once.
        public void RecordLevelPlayed()
        {
            LevelRecord record = GetRecord(currentLevel);
            if (record == null)
                return;
            record.started = true;
            Save(true);
        }

        public bool IsLevelStarted(Level level)
        {
            LevelRecord record = GetRecord(level);
            return record != null && record.started;
        }

        // Raises LevelCompleted every time; saves only the first completion.
        public void MarkLevelCompleted(Level level, bool save)
        {
            LevelRecord record = GetRecord(level);
            bool first = record != null && !record.completed;
            if (first)
                record.completed = true;
            Action<Level> handlers = LevelCompleted;
            if (handlers != null)
                handlers(level);
            if (first)
                Save(save);
        }

        public bool IsLevelCompleted(Level level)
        {
            LevelRecord record = GetRecord(level);
            return record != null && record.completed;
        }

        // Found things over the level's counts plus its completion, never above 1; 0 for an unknown level.
        public float GetCompletion(Level level)
        {
            LevelRecord record = GetRecord(level);
            if (record == null)
                return 0f;
            int found = record.openedObjects.Count + record.collectedPickups.Count + record.coveredRoomsVisited.Count +
                        record.openedDoors.Count;
            foreach (string collectible in level.goalNames)
                if (record.resolvedObjects.Contains(collectible))
                    ++found;
            if (record.completed)
                ++found;
            int total = level.tallyB + level.tallyC + level.tallyD + 1;
            return found < total ? (float)found / total : 1.0f;
        }

        public void MarkRoomVisited(int index, bool covered, bool save)
        {
            if (currentRecord == null || currentRecord.visitedRooms.Contains(index))
                return;
            currentRecord.visitedRooms.Add(index);
            if (covered)
                currentRecord.coveredRoomsVisited.Add(index);
            Save(save);
        }
    }
}
