using System.Collections.Generic;

namespace World
{
    // The id sets of the current level's record, its keys and the milestones.
    public partial class GameProgress
    {
        const int kMilestoneCount = 7;

        public void MarkOpenedObject(string id, bool save) { Mark(Set(r => r.openedObjects), id, true, save); }
        public void MarkOpenedDoor(string id, bool save) { Mark(Set(r => r.openedDoors), id, true, save); }
        public void MarkDoneEvent(string id, bool save) { Mark(Set(r => r.doneEvents), id, false, save); }
        public void MarkUnlockedLock(string id, bool save) { Mark(Set(r => r.unlockedLocks), id, false, save); }
        public void MarkCollectedPickup(string id, bool save) { Mark(Set(r => r.collectedPickups), id, false, save); }
        public void MarkResolvedObject(string id, bool save) { Mark(Set(r => r.resolvedObjects), id, false, save); }

        // The keys of completed tap sequences share the record's done-event list, so one saved key stands for
        // both. Saves at once; an empty key, a key already held or no current level changes nothing.
        public void AddCompletedKey(string key) { Mark(Set(r => r.doneEvents), key, false, true); }

        public bool IsOpenedObject(string id) { return Holds(Set(r => r.openedObjects), id); }
        public bool IsOpenedDoor(string id) { return Holds(Set(r => r.openedDoors), id); }
        public bool IsDoneEvent(string id) { return Holds(Set(r => r.doneEvents), id); }
        public bool IsUnlockedLock(string id) { return Holds(Set(r => r.unlockedLocks), id); }
        public bool IsCollectedPickup(string id) { return Holds(Set(r => r.collectedPickups), id); }
        public bool IsResolvedObject(string id) { return Holds(Set(r => r.resolvedObjects), id); }

        delegate List<string> SetOf(LevelRecord record);

        List<string> Set(SetOf of) { return currentRecord != null ? of(currentRecord) : null; }

        // The opened-object and opened-door marks take an empty id as it comes; the others ignore it.
        void Mark(List<string> set, string id, bool takesEmpty, bool save)
        {
            if (set == null || id == null || !takesEmpty && id.Length == 0 || set.Contains(id))
                return;
            set.Add(id);
            Save(save);
        }

        static bool Holds(List<string> set, string id) { return set != null && !string.IsNullOrEmpty(id) && set.Contains(id); }

        public void AddKeys(KeyType type, int count, bool save)
        {
            if (currentRecord == null)
                return;
            int index = currentRecord.keyTypes.IndexOf(type);
            if (index >= 0)
            {
                currentRecord.keyCounts[index] += count;
            }
            else
            {
                currentRecord.keyTypes.Add(type);
                currentRecord.keyCounts.Add(count);
            }
            Save(save);
        }

        // One key fewer; the type leaves the record when none is left.
        public void RemoveKey(KeyType type, bool save)
        {
            if (currentRecord == null)
                return;
            int index = currentRecord.keyTypes.IndexOf(type);
            if (index < 0)
                return;
            currentRecord.keyCounts[index] -= 1;
            if (currentRecord.keyCounts[index] <= 0)
            {
                currentRecord.keyTypes.RemoveAt(index);
                currentRecord.keyCounts.RemoveAt(index);
            }
            Save(save);
        }

        public Dictionary<KeyType, int> GetKeyCounts()
        {
            var counts = new Dictionary<KeyType, int>();
            if (currentRecord != null)
                for (int index = 0; index < currentRecord.keyTypes.Count; ++index)
                    counts[currentRecord.keyTypes[index]] = currentRecord.keyCounts[index];
            return counts;
        }

        // A number outside 1 to 7 changes nothing but is still saved.
        public void SetMilestone(int number, bool save)
        {
            data.SetMilestone(number, true);
            Save(save);
        }

        public void ClearMilestone(int number, bool save)
        {
            data.SetMilestone(number, false);
            Save(save);
        }

        public bool HasMilestone(int number) { return data.GetMilestone(number); }

        public bool AllMilestonesSet()
        {
            for (int number = 1; number <= kMilestoneCount; ++number)
                if (!data.GetMilestone(number))
                    return false;
            return true;
        }
    }
}
