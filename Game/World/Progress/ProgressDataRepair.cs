using System;
using System.Collections.Generic;

namespace World
{
    // Makes a progress record read from a save consistent: missing lists become empty, parallel lists are
    // cut to the shorter one, and key counts that no game could reach are dropped or limited. Answers what
    // it changed (null when the record was sound), so the caller can report it in one line.
    public static class ProgressDataRepair
    {
        // More keys of one type than any level holds; a larger count is limited to it.
        public const int kMaxKeyCount = 999;

        public static string Repair(ProgressData data)
        {
            var problems = new List<string>();
            if (data.unlockedNumbers == null)
                data.unlockedNumbers = new List<int>();
            if (data.levelIds == null)
                data.levelIds = new List<string>();
            if (data.levelRecords == null)
                data.levelRecords = new List<LevelRecord>();
            if (data.levelIds.Count != data.levelRecords.Count)
            {
                problems.Add(data.levelIds.Count + " level ids for " + data.levelRecords.Count + " records");
                CutToShorter(data.levelIds, data.levelRecords);
            }
            for (int index = 0; index < data.levelRecords.Count; ++index)
            {
                if (data.levelRecords[index] == null)
                {
                    problems.Add("level " + data.levelIds[index] + " has no record");
                    data.levelRecords[index] = new LevelRecord();
                }
                RepairRecord(data.levelIds[index], data.levelRecords[index], problems);
            }
            return problems.Count > 0 ? string.Join("; ", problems.ToArray()) : null;
        }

        static void RepairRecord(string id, LevelRecord record, List<string> problems)
        {
            record.visitedRooms = record.visitedRooms ?? new List<int>();
            record.coveredRoomsVisited = record.coveredRoomsVisited ?? new List<int>();
            record.openedObjects = record.openedObjects ?? new List<string>();
            record.openedDoors = record.openedDoors ?? new List<string>();
            record.doneEvents = record.doneEvents ?? new List<string>();
            record.unlockedLocks = record.unlockedLocks ?? new List<string>();
            record.collectedPickups = record.collectedPickups ?? new List<string>();
            record.resolvedObjects = record.resolvedObjects ?? new List<string>();
            record.keyTypes = record.keyTypes ?? new List<KeyType>();
            record.keyCounts = record.keyCounts ?? new List<int>();
            if (record.keyTypes.Count != record.keyCounts.Count)
            {
                problems.Add("level " + id + " has " + record.keyTypes.Count + " key types for " + record.keyCounts.Count +
                             " counts");
                CutToShorter(record.keyTypes, record.keyCounts);
            }
            for (int index = record.keyTypes.Count - 1; index >= 0; --index)
            {
                int count = record.keyCounts[index];
                if (count <= 0 || !Enum.IsDefined(typeof(KeyType), record.keyTypes[index]))
                {
                    problems.Add("level " + id + " holds " + count + " keys of type " + (int)record.keyTypes[index]);
                    record.keyTypes.RemoveAt(index);
                    record.keyCounts.RemoveAt(index);
                }
                else if (count > kMaxKeyCount)
                {
                    problems.Add("level " + id + " holds " + count + " keys of type " + record.keyTypes[index]);
                    record.keyCounts[index] = kMaxKeyCount;
                }
            }
        }

        static void CutToShorter<A, B>(List<A> first, List<B> second)
        {
            int count = Math.Min(first.Count, second.Count);
            first.RemoveRange(count, first.Count - count);
            second.RemoveRange(count, second.Count - count);
        }
    }
}
