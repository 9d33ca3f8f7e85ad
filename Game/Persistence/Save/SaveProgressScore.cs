using Battle;
using NorvoEngine;
using World;

namespace Persistence
{
    // How far a copy of the save data has got, to keep the better of two copies: the sum over the
    // record's levels of found things / things to find, each level between 0 and 1.
    public static class SaveProgressScore
    {
        public static float Of(GameProgressData record)
        {
            if (record == null || record.levelKeys == null || record.levels == null)
                return 0.0f;
            LevelRegistry registry = LevelRegistry.Instance;
            float sum = 0.0f;
            for (int index = 0; index < record.levelKeys.Count; ++index)
            {
                // A level this build does not know scores nothing.
                Level level = registry != null ? registry.Get(record.levelKeys[index]) : null;
                if (level != null && index < record.levels.Count)
                    sum += OfLevel(record.levels[index], level);
            }
            return sum;
        }

        public static float OfLevel(LevelProgress entry, Level level)
        {
            if (entry == null)
                return 0.0f;
            int found = Count(entry.openedChests) + Count(entry.foundSecrets) + Count(entry.defeatedEnemies) +
                        Count(entry.pressedSwitches) + (entry.completed ? 1 : 0);
            if (entry.foundItems != null)
                foreach (string item in level.goalNames)
                    if (entry.foundItems.Contains(item))
                        ++found;
            int total = level.tallyA + level.GetTallyC() + level.GetTallyBD() + 1;
            return (float)found / total;
        }

        static int Count(System.Collections.Generic.List<string> things) { return things != null ? things.Count : 0; }
    }
}
