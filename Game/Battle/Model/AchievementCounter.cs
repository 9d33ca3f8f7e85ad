using Persistence;

namespace Battle
{
    // The count the RPG model advances towards one achievement, kept in the save.
    public static class AchievementCounter
    {
        public const string kSaveKey = "achievementCounter";

        public static int value;

        public static void Load() { value = SaveUtility.GetInt(kSaveKey, 0); }
    }
}
