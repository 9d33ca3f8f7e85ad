namespace Persistence.Social
{
    // The game's achievements; the identifiers are those configured for the application in Game Center
    // and, as preference keys, part of every player's saved unlocks. Each names the sprite the toast
    // shows as its icon; the toast takes the title and description shown from the "Achievements" text
    // table under the identifier, the texts here are what Game Center and a missing table fall back on.
    static class AchievementTable
    {
        public static AchievementData[] Build()
        {
            return new[] {
                new AchievementData("norvo.first_battle", "First Blood", "Win your first battle.", "hero_attack"),
                new AchievementData("norvo.battles_10", "Seasoned", "Win 10 battles.", "hero_victory"),
                new AchievementData("norvo.battles_100", "Veteran", "Win 100 battles.", "hero_victory"),
                new AchievementData("norvo.perfect_battle", "Untouched", "Win a battle without taking damage.", "stat_icon_defense"),
                new AchievementData("norvo.level_up", "Growing Stronger", "Reach level 2 with any hero.", "stat_icon_hp"),
                new AchievementData("norvo.level_10", "Hero", "Reach level 10 with any hero.", "stat_icon_attack"),
                new AchievementData("norvo.full_party", "Fellowship", "Gather a party of four.", "mage_victory"),
                new AchievementData("norvo.first_badge", "Decorated", "Equip your first badge.", "stat_icon_critical"),
                new AchievementData("norvo.badges_all", "Collector", "Find every badge.", "new_marker"),
                new AchievementData("norvo.chests_50", "Treasure Hunter", "Open 50 chests.", "chest"),
                new AchievementData("norvo.secrets_10", "Explorer", "Find 10 secrets.", "key"),
                new AchievementData("norvo.coins_1000", "Wealthy", "Hold 1000 coins.", "complete_mark"),
                new AchievementData("norvo.chapter_1", "Chapter One", "Complete the first chapter.", "level_keep"),
                new AchievementData("norvo.chapter_2", "Chapter Two", "Complete the second chapter.", "level_hall"),
                new AchievementData("norvo.all_levels", "Completionist", "Complete every level.", "title_trophy"),
            };
        }
    }
}
