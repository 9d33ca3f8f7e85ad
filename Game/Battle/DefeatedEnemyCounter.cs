using Persistence;

namespace Battle
{
    // The persisted count of defeated enemies. For now the class-wide count and its store.
    public static class DefeatedEnemyCounter
    {
        public const string kSaveKey = "defeated_enemies";
        public const string kAchievementId = "defeat_100_enemies";
        public const int kAchievementCount = 100;

        static int count = -1;

        public static int GetCount()
        {
            if (count < 0)
                count = SaveUtility.GetInt(kSaveKey, 0);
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
