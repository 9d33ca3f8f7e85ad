using Battle;
using NorvoEngine;
using World;

namespace Persistence
{
    // How far a copy of the save data has got, to keep the better of two copies: the sum over the
    // record's levels of found things / things to find, each level between 0 and 1.
    public static class SaveProgressScore
    {
        public static float Of(ProgressData record)
        {
            if (record == null || record.levelIds == null || record.levelRecords == null)
                return 0.0f;
            LevelRegistry registry = LevelRegistry.Instance;
            float sum = 0.0f;
            for (int index = 0; index < record.levelIds.Count; ++index)
            {
                // A level this build does not know scores nothing.
                Level level = registry != null ? registry.Get(record.levelIds[index]) : null;
                if (level != null && index < record.levelRecords.Count)
                    sum += OfLevel(record.levelRecords[index], level);
            }
            return sum;
        }

        public static float OfLevel(LevelRecord entry, Level level)
        {
            if (entry == null)
                return 0.0f;
            int found = Count(entry.openedObjects) + Count(entry.collectedPickups) + Count(entry.coveredRoomsVisited) +
                        Count(entry.openedDoors) + (entry.completed ? 1 : 0);
            if (entry.resolvedObjects != null)
                foreach (string item in level.goalNames)
                    if (entry.resolvedObjects.Contains(item))
                        ++found;
            int total = level.tallyA + level.GetTallyC() + level.GetTallyBD() + 1;
            return (float)found / total;
        }

        static int Count<T>(System.Collections.Generic.List<T> things) { return things != null ? things.Count : 0; }
    }
}
