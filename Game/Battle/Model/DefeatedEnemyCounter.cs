using Persistence;

namespace Battle
{
    // The persisted number of enemies the player has defeated; the battle controller counts them and
    // reports the achievement. The scene loader calls Load once; a count read before that loads first, so
    // that a battle never counts up from 0 over a saved number.
    public static class DefeatedEnemyCounter
    {
        public const string kSaveKey = "defeated_enemies";
        public const string kAchievementId = "defeat_100_enemies";
        public const int kAchievementCount = 100;

        static int count = -1; // -1: not loaded yet

        public static void Load()
        {
            count = SaveUtility.GetInt(kSaveKey, 0);
            if (count >= 0)
                return;
            NorvoEngine.Debug.LogError("DefeatedEnemyCounter: the saved count " + count + " is negative; counting from 0");
            count = 0;
        }

        public static int GetCount()
        {
            if (count < 0)
                Load();
            return count;
        }

        // Stored and saved at once.
        public static void SetCount(int value)
        {
            count = value;
            SaveUtility.SetInt(kSaveKey, value, true);
        }

        // A state as in a new process.
        internal static void ResetForTests() { count = -1; }
    }
}
