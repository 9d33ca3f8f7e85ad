/*
 * Tests the local game service on a temporary folder with three made-up players and one titled
 * board. Requests are queued and their callbacks fill local variables, so each test calls Drain
 * before it looks at the results. What is kept between services lies in one data file in that
 * folder, which a test can also write itself.
 */
#include "Platform/GameKit/LocalGameCenter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>

#include "Tests/Support/LogCapture.h"

namespace
{
GKLeaderboardQuery Board(const char* category)
{
    GKLeaderboardQuery query;
    query.category = category;
    return query;
}

class LocalGameCenterTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/norvo_gamekit_XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        m_Folder = pattern;
        m_Setup.players = {{"G:1", "Ann", true, true}, {"G:2", "Bob", false, true}, {"G:3", "Cid", true, false}};
        m_Setup.leaderboardTitles["board"] = "High Scores";
    }
    void TearDown() override
    {
        // rmdir needs an empty folder, so the data file goes first; if a test made none, the
        // remove fails and that is ignored.
        std::remove((m_Folder + "/GameCenter.dat").c_str());
        rmdir(m_Folder.c_str());
    }

    // Waits for the sign-in to be answered before checking it. The assertion ends this helper but
    // not the calling test.
    void SignIn(LocalGameCenter& service)
    {
        service.Authenticate([](bool) {});
        service.Drain();
        ASSERT_TRUE(service.IsAuthenticated());
    }

    std::string m_Folder;
    LocalGameCenter::Setup m_Setup;
};

TEST_F(LocalGameCenterTest, AchievementsAndScoresOutliveTheService)
{
    {
        // The block destroys this service before the next one opens the folder, so what the second
        // one loads must come from the file.
        LocalGameCenter service(m_Folder, m_Setup);
        SignIn(service);
        GKAchievementInfo achievement;
        achievement.identifier = "first";
        achievement.percentComplete = 100.0;
        service.ReportAchievement(achievement, [](bool error) { EXPECT_FALSE(error); });
        // The largest unsigned 32-bit number: kept in a signed 32-bit field it would come back as
        // -1.
        service.ReportScore("board", 4294967295LL, [](bool error) { EXPECT_FALSE(error); });
        service.Drain();
    }
    LocalGameCenter reopened(m_Folder, m_Setup);
    SignIn(reopened);
    std::vector<GKAchievementInfo> achievements;
    // The lambdas write to locals by reference, so these have to outlive the Drain below.
    reopened.LoadAchievements([&](std::vector<GKAchievementInfo> loaded, bool) { achievements = loaded; });
    GKLeaderboardResult board;
    reopened.LoadScores(Board("board"), [&](GKLeaderboardResult result, bool) { board = result; });
    reopened.Drain();
    ASSERT_EQ(1u, achievements.size());
    EXPECT_EQ("first", achievements[0].identifier);
    // The test set just the percentage; 100 has to come back as completed.
    EXPECT_TRUE(achievements[0].completed);
    ASSERT_EQ(1u, board.scores.size());
    EXPECT_EQ(4294967295LL, board.scores[0].value);
    EXPECT_EQ("4294967295", board.scores[0].formattedValue);
}

TEST_F(LocalGameCenterTest, ADamagedStoreLineIsLoggedAndSkipped)
{
    // The first line is whole, the second has text where the percentage belongs and the third has
    // no fields at all: one achievement is kept and two lines are logged.
    std::ofstream(m_Folder + "/GameCenter.dat") << "A\tkept\t50\t0\t0\t1\nA\tbroken\tnot-a-number\t0\t0\t1\ngarbage\n";
    // Made before the service, so messages logged while the store is being read are caught.
    LogCapture capture;
    LocalGameCenter service(m_Folder, m_Setup);
    SignIn(service);
    std::vector<GKAchievementInfo> achievements;
    service.LoadAchievements([&](std::vector<GKAchievementInfo> loaded, bool) { achievements = loaded; });
    service.Drain();
    ASSERT_EQ(1u, achievements.size());
    EXPECT_EQ("kept", achievements[0].identifier);
    EXPECT_EQ(2u, capture.CountContaining("is damaged and was skipped"));
}

TEST_F(LocalGameCenterTest, ScoresAreRankedPerPlayerWithinTheRange)
{
    LocalGameCenter service(m_Folder, m_Setup);
    SignIn(service);
    // The best score is neither the first nor the last reported, so keeping either of those would
    // show.
    for (int64_t value : {10, 400, 55})
        service.ReportScore("board", value, [](bool) {});
    service.Drain();

    GKLeaderboardResult top;
    GKLeaderboardQuery query = Board("board");
    query.rangeLength = 1;
    service.LoadScores(query, [&](GKLeaderboardResult result, bool) { top = result; });
    service.Drain();
    ASSERT_EQ(1u, top.scores.size());
    EXPECT_EQ(400, top.scores[0].value);
    EXPECT_EQ(1, top.scores[0].rank);
    // Counts ranked players, not reports: three scores by one player make a range of 1.
    EXPECT_EQ(1u, top.maxRange) << "one player, its best score";
    EXPECT_TRUE(top.hasLocalPlayerScore);
    EXPECT_EQ("High Scores", top.title);
}

TEST_F(LocalGameCenterTest, RequestsFailOfflineSignedOutOrForUnknownBoards)
{
    // Four requests must fail: a score while signed out, an unknown board, a board name with a
    // tab, which is the separator in the stored lines, and a load while offline.
    LocalGameCenter service(m_Folder, m_Setup);
    int errors = 0;
    auto count = [&](bool error) { errors += error ? 1 : 0; };
    service.ReportScore("board", 1, count); // signed out
    service.Drain();
    SignIn(service);
    service.LoadScores(Board("unknown"), [&](GKLeaderboardResult, bool error) { count(error); });
    service.ReportScore("bad\tname", 1, count);
    // Set without a drain before it. The two requests above may still be waiting, but they fail
    // either way, so the count does not depend on timing.
    service.SetOffline(true);
    service.LoadAchievements([&](std::vector<GKAchievementInfo>, bool error) { count(error); });
    service.Drain();
    EXPECT_EQ(4, errors);
}
} // namespace
