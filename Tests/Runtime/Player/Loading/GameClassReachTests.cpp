// The content build's count of the game's classes the chapter names: classes made at run time count
// through the class that makes them (as the compiled code or the list says), bases through the classes
// derived from them, listed classes are kept apart with their reason, and a list line that no longer
// holds or names two classes is reported.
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

GameClassReachReport Check(const std::set<std::string>& named, const std::string& list,
                           const GameClassCode& code = GameClassCode())
{
    GameClassReachReport report;
    std::string error;
    EXPECT_TRUE(CheckGameClassReach(kClasses, named, code, list, "Reach.list", report, error)) << error;
    return report;
}
} // namespace

TEST(GameClassReach, CountsNamedClassesAndThoseReachedClassesMakeOnlyInTheCoveredNamespaces)
{
    // Spark is made by Burn, which the named hero makes. The timeline class is named but outside the
    // covered namespaces, and counts for neither side.
    const GameClassReachReport report =
        Check({"Battle.Hero", "TimelineAnimation.Clip"}, "covers Battle Flow World\n"
                                                         "Spark made-by Burn\n"
                                                         "Burn made-by Hero its hit sets it alight\n"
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

TEST(GameClassReach, CountsBasesAndWhatReachedCodeMakesAndSaysHow)
{
    // The hero derives from Cloak through an abstract class the count leaves out; its code makes Burn and a
    // plain phase, whose code makes Spark. The orphan's code makes the shopkeeper, but nothing reaches the
    // orphan.
    GameClassCode code;
    code.bases = {{"Battle.Hero", "Battle.Fighter"}, {"Battle.Fighter", "Battle.Cloak"}};
    code.makes = {{"Battle.Hero", {"Battle.Burn", "Battle.Phase"}},
                  {"Battle.Phase", {"Battle.Spark"}},
                  {"World.Orphan", {"World.ShopKeeper"}}};
    const GameClassReachReport report = Check({"Battle.Hero"}, "covers Battle World\n", code);
    EXPECT_EQ(4, report.reached);
    EXPECT_NE(std::string::npos,
              report.text.find("reached through the code of reached classes, not named by the data (3):\n"
                               "  Battle.Burn: made by Battle.Hero\n"
                               "  Battle.Spark: made by Battle.Phase, made by Battle.Hero\n"
                               "  Battle.Cloak: base of Battle.Fighter, base of Battle.Hero\n"))
        << report.text;
    EXPECT_NE(std::string::npos, report.text.find("names them (2):\n  World.ShopKeeper\n  World.Orphan\n"))
        << report.text;
    EXPECT_TRUE(report.stale.empty());

    // A made-by line for what the code shows, or whose creator nothing reaches, no longer holds; so does a
    // class left out that the code reaches.
    const GameClassReachReport stale = Check({"Battle.Hero"},
                                             "covers Battle World\n"
                                             "Burn made-by Hero its hit sets it alight\n"
                                             "ShopKeeper made-by World.Orphan\n"
                                             "Cloak unused nothing wears it\n",
                                             code);
    ASSERT_EQ(3u, stale.stale.size()) << stale.text;
    EXPECT_NE(
        std::string::npos,
        stale.text.find("Reach.list:2: Battle.Burn is listed as made by Battle.Hero but is reached without the line"));
    EXPECT_NE(
        std::string::npos,
        stale.text.find("Reach.list:3: World.ShopKeeper is listed as made by World.Orphan, which nothing reaches"));
    EXPECT_NE(std::string::npos, stale.text.find("Reach.list:4: Battle.Cloak is listed as unused but is base of "
                                                 "Battle.Fighter, base of Battle.Hero"));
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
        {"covers Battle\nSpark used-by\n", "Reach.list:2: 'used-by' needs the class that calls Spark"},
    };
    for (const auto& entry : cases)
    {
        GameClassReachReport report;
        std::string error;
        EXPECT_FALSE(CheckGameClassReach(kClasses, {}, GameClassCode(), entry.list, "Reach.list", report, error))
            << entry.list;
        EXPECT_EQ(0u, error.find(entry.error)) << error;
    }
}
