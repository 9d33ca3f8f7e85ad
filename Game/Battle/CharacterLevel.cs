using System;
using NorvoEngine;

namespace Battle
{
    // A party member's level and experience within it, as the experience bar reads them.
    public class CharacterLevel : MonoBehaviour
    {
        public LevelTable table;
        // The table entry of the current level.
        public LevelData currentLevel;
        // Total experience.
        public int xp;

        public event Action ProgressChanged;

        // 0 at the start of the current level, 1 where the next begins.
        public float GetLevelProgress()
        {
            if (currentLevel == null || currentLevel.xpEnd == currentLevel.xpStart)
                return 0f;
            return (float)(xp - currentLevel.xpStart) / (currentLevel.xpEnd - currentLevel.xpStart);
        }

        public bool IsMaxLevel()
        {
            return table && currentLevel != null && currentLevel.level == table.levels.Count;
        }

        // Tells the listeners after the level or the experience changed.
        public void RaiseProgressChanged()
        {
            Action handlers = ProgressChanged;
            if (handlers != null)
                handlers();
        }
    }
}
