namespace Persistence.Social
{
    // The game's achievements; the identifiers are those configured for the application in Game Center
    // and, as preference keys, part of every player's saved unlocks.
    static class AchievementTable
    {
        public static AchievementData[] Build()
        {
            return new[] {
                new AchievementData("norvo.first_battle", "First Blood", "Win your first battle.", "1"),
                new AchievementData("norvo.battles_10", "Seasoned", "Win 10 battles.", "10"),
                new AchievementData("norvo.battles_100", "Veteran", "Win 100 battles.", "100"),
                new AchievementData("norvo.perfect_battle", "Untouched", "Win a battle without taking damage.", "1"),
                new AchievementData("norvo.level_up", "Growing Stronger", "Reach level 2 with any hero.", "2"),
                new AchievementData("norvo.level_10", "Hero", "Reach level 10 with any hero.", "10"),
                new AchievementData("norvo.full_party", "Fellowship", "Gather a party of four.", "4"),
                new AchievementData("norvo.first_badge", "Decorated", "Equip your first badge.", "1"),
                new AchievementData("norvo.badges_all", "Collector", "Find every badge.", "15"),
                new AchievementData("norvo.chests_50", "Treasure Hunter", "Open 50 chests.", "50"),
                new AchievementData("norvo.secrets_10", "Explorer", "Find 10 secrets.", "10"),
                new AchievementData("norvo.coins_1000", "Wealthy", "Hold 1000 coins.", "1000"),
                new AchievementData("norvo.chapter_1", "Chapter One", "Complete the first chapter.", "1"),
                new AchievementData("norvo.chapter_2", "Chapter Two", "Complete the second chapter.", "1"),
                new AchievementData("norvo.all_levels", "Completionist", "Complete every level.", "1"),
            };
        }
    }
}
