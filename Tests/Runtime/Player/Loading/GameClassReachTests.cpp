// The content build's count of the game's classes the chapter names: classes made at run time count
// through the class that makes them, listed classes are kept apart with their reason, and a list line
// that no longer holds or names two classes is reported.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tools/GameContent/GameClassReach.h"

namespace
{
const std::vector<std::string> kClasses = {"Battle.Hero",
                                           "Battle.Burn",
                                           "Battle.Spark",
                                           "Battle.Cloak",
                                           "Flow.Stick",
                                           "World.ShopKeeper",
                                           "World.Orphan",
                                           "TimelineAnimation.Clip",
                                           "TimelineAnimation.Orphan"};

GameClassReachReport Check(const std::set<std::string>& named, const std::string& list)
{
    GameClassReachReport report;
    std::string error;
    EXPECT_TRUE(CheckGameClassReach(kClasses, named, list, "Reach.list", report, error)) << error;
    return report;
}
} // namespace

TEST(GameClassReach, CountsNamedClassesAndThoseReachedClassesMakeOnlyInTheCoveredNamespaces)
{
    // Spark is made by Burn, which the named hero makes; Cloak's maker is never reached. The timeline
    // class is named but outside the covered namespaces, and counts for neither side.
    const GameClassReachReport report =
        Check({"Battle.Hero", "TimelineAnimation.Clip"}, "covers Battle Flow World\n"
                                                         "Spark made-by Burn\n"
                                                         "Burn made-by Hero its hit sets it alight\n"
                                                         "Cloak made-by ShopKeeper\n"
                                                         "Stick platform the touch joystick of the phone build\n"
                                                         "# a comment\n");
    EXPECT_EQ(3, report.reached);
    EXPECT_EQ(7, report.total);
    EXPECT_NE(std::string::npos, report.text.find("reached 3 of 7 game classes (42 %)\n"));
    EXPECT_NE(std::string::npos, report.text.find("  Flow.Stick: platform, the touch joystick of the phone build\n"));
    EXPECT_NE(std::string::npos, report.text.find("not reached, no scene, prefab, table or level-up names them (3):\n"
                                                  "  Battle.Cloak\n  World.ShopKeeper\n  World.Orphan\n"));
    EXPECT_TRUE(report.stale.empty());
}

TEST(GameClassReach, ReportsListLinesThatNoLongerHold)
{
    const GameClassReachReport report = Check({"Battle.Hero", "World.Orphan"}, "covers Battle World\n"
                                                                               "World.Orphan unused nothing opens it\n"
                                                                               "Gone unused removed long ago\n"
                                                                               "Spark made-by Vanished\n"
                                                                               "Orphan unused which one\n");
    ASSERT_EQ(4u, report.stale.size());
    EXPECT_NE(std::string::npos, report.text.find("stale list line: Reach.list:2: World.Orphan is listed as unused"));
    EXPECT_NE(std::string::npos, report.text.find("Reach.list:3: Gone line names no class"));
    EXPECT_NE(std::string::npos, report.text.find("Reach.list:4: Vanished line names no class"));
    EXPECT_NE(std::string::npos, report.text.find("Reach.list:5: Orphan names 2 classes: write its namespace"));
}

TEST(GameClassReach, RefusesListLinesItCannotRead)
{
    const struct
    {
        const char* list;
        const char* error;
    } cases[] = {
        {"Hero unused nothing\n", "Reach.list: no 'covers' line"},
        {"covers Battle\nHero forgotten it is\n", "Reach.list:2: 'forgotten' is none of unused, platform, made-by"},
        {"covers Battle\nHero unused\n", "Reach.list:2: Hero needs the reason it is left out"},
        {"covers Battle\nSpark made-by\n", "Reach.list:2: 'made-by' needs the class that makes Spark"},
    };
    for (const auto& entry : cases)
    {
        GameClassReachReport report;
        std::string error;
        EXPECT_FALSE(CheckGameClassReach(kClasses, {}, entry.list, "Reach.list", report, error)) << entry.list;
        EXPECT_EQ(0u, error.find(entry.error)) << error;
    }
}
