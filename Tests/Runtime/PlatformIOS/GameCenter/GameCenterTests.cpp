/*
 * Runs the Game Center players, achievements and scores code against a LocalGameCenter in a
 * temporary folder and compares the script calls it makes, written as text. Requests go to the
 * service's worker, and their results wait in m_Queue until Deliver passes them to
 * RecordingManagedCalls on the main thread, though some answers skip the queue and arrive at once.
 * Start has to run before anything else, and SignIn before whatever needs a player. The later
 * tests report from several threads and from inside callbacks to check that each request is still
 * answered once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "Platform/GameKit/LocalGameCenter.h"
#include "Runtime/PlatformIOS/GameCenter/GameCenterAchievements.h"
#include "Runtime/PlatformIOS/GameCenter/GameCenterManagedCalls.h"
#include "Runtime/PlatformIOS/GameCenter/GameCenterPlayers.h"
#include "Runtime/PlatformIOS/GameCenter/GameCenterScores.h"
#include "Runtime/PlatformIOS/GameCenter/PendingGameCenterCallbacks.h"

namespace
{
GKLeaderboardQuery Board(const char* category)
{
    GKLeaderboardQuery query;
    query.category = category;
    return query;
}

// Records every managed call as one text, checking that each arrives on the main thread.
class RecordingManagedCalls : public GameCenterManagedCalls
{
  public:
    std::vector<std::string> calls;
    // Taken when the fixture is built, which happens on the thread that runs the test, so that
    // thread counts as the main one.
    std::thread::id mainThread = std::this_thread::get_id();
    // Kept apart from the call texts, so a release does not show up in the expected call lists.
    std::vector<GameCenterLeaderboardRef> released;
    GKLeaderboardResult filled;
    // What a script does when it is called back, after the call is recorded.
    std::function<void(const std::string&)> onCall;

    void Call(const char* method) override { Record(std::string(method) + "()"); }
    void Call(const char* method, int32_t value) override { Record(Text(method, std::to_string(value))); }
    void CallWithUser(const char* method, const GKPlayerInfo& player, int32_t index) override
    {
        Record(Text(method, player.playerID + "," + std::to_string(index)));
    }
    void CallWithImage(const char* method, const GameCenterImage& image, int32_t index) override
    {
        // Naming the kind of image lets a test tell a failed photo from a loaded one.
        Record(Text(method, std::string(image.placeholder ? "placeholder," : "photo,") + std::to_string(index)));
    }
    void CallWithDescription(const char* method, const GKAchievementDescriptionInfo& description,
                             int32_t index) override
    {
        Record(Text(method, description.identifier + "," + std::to_string(index)));
    }
    void CallWithAchievements(const char* method, const std::vector<GKAchievementInfo>& achievements) override
    {
        Record(Text(method, std::to_string(achievements.size())));
    }
    void CallWithScores(const char* method, const std::vector<GKScoreInfo>& scores) override
    {
        Record(Text(method, std::to_string(scores.size())));
    }
    void FillLeaderboard(GameCenterLeaderboardRef board, const GKLeaderboardResult& result) override
    {
        // Stored before recording, so a hook that runs on the Fill call already sees the result.
        // Only the latest result is kept.
        filled = result;
        Record("Fill(" + std::to_string(board) + ")");
    }
    void ReleaseLeaderboard(GameCenterLeaderboardRef board) override { released.push_back(board); }

    // Counts the calls that start with the prefix. Ending a prefix with the opening bracket keeps
    // longer method names out of the count.
    size_t Count(const std::string& prefix) const
    {
        return std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
    }

  private:
    static std::string Text(const char* method, const std::string& arguments)
    {
        return std::string(method) + "(" + arguments + ")";
    }
    void Record(const std::string& text)
    {
        EXPECT_EQ(mainThread, std::this_thread::get_id()) << text;
        // No lock is taken, because every call is expected on the main thread and the check above
        // reports one that is not.
        calls.push_back(text);
        if (onCall)
            onCall(text);
    }
};

class GameCenterTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/norvo_gamecenter_XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        m_Folder = pattern;
        // The first flag makes a player a friend and the second lets the photo load. So G:4 is
        // missing from the friends list but can be loaded by id, and G:2 gets the placeholder
        // image.
        m_Setup.players = {{"G:1", "Ann", true, true},
                           {"G:2", "Bob", true, false},
                           {"G:3", "Cid", true, true},
                           {"G:4", "Dee", false, true}};
        m_Setup.descriptions = {{"first", "First", "Done", "To do", false, 10},
                                {"second", "Second", "", "", false, 20}};
        m_Setup.leaderboardTitles["board"] = "High Scores";
    }
    // The order matters. The three users of the context go first, since it holds plain pointers to
    // the service, the queue and the recorder. The service follows, and the queue is cleared only
    // once the worker has stopped and can add nothing more.
    void TearDown() override
    {
        m_Players.reset();
        m_Achievements.reset();
        m_Scores.reset();
        m_GameKit.reset(); // waits for its worker
        m_Queue.Clear();
        // rmdir removes only an empty directory, so the data file has to go first.
        std::remove((m_Folder + "/GameCenter.dat").c_str());
        rmdir(m_Folder.c_str());
    }

    void Start(bool available = true)
    {
        m_Setup.available = available;
        m_GameKit.reset(new LocalGameCenter(m_Folder, m_Setup));
        GameCenterContext context{m_GameKit.get(), &m_Queue, &m_Managed};
        m_Players.reset(new GameCenterPlayers(context));
        m_Achievements.reset(new GameCenterAchievements(context));
        m_Scores.reset(new GameCenterScores(context));
    }

    // One frame's delivery, after the platform finished what it was given.
    void Frame()
    {
        // Draining first means that whatever the worker has finished is already queued when
        // Deliver looks. Without it the number of frames a test needs would depend on timing.
        m_GameKit->Drain();
        m_Queue.Deliver(m_Managed);
    }
    // Several frames are needed because Deliver hands over one queued callback at a time, and a
    // completed step may start another.
    void RunFrames(int frames)
    {
        for (int i = 0; i < frames; ++i)
            Frame();
    }
    // Signs in and then forgets the calls this made, so a test compares only its own. A failed
    // assertion here returns from this helper and does not stop the calling test by itself.
    void SignIn()
    {
        m_Players->Authenticate();
        RunFrames(3);
        ASSERT_TRUE(m_Players->Authenticated());
        m_Managed.calls.clear();
    }

    std::string m_Folder;
    LocalGameCenter::Setup m_Setup;
    PendingGameCenterCallbacks m_Queue;
    RecordingManagedCalls m_Managed;
    std::unique_ptr<LocalGameCenter> m_GameKit;
    std::unique_ptr<GameCenterPlayers> m_Players;
    std::unique_ptr<GameCenterAchievements> m_Achievements;
    std::unique_ptr<GameCenterScores> m_Scores;
};

TEST_F(GameCenterTest, AuthenticationAnswersOnceImmediateOrQueued)
{
    Start(false);
    m_Players->Authenticate();
    // No frame has run yet, so this answer was made directly inside Authenticate.
    EXPECT_EQ(std::vector<std::string>{"AuthenticateCallbackWrapper(0)"}, m_Managed.calls) << "no Game Center: at once";
    EXPECT_EQ("", m_Players->UserName());
    EXPECT_EQ("", m_Players->UserID());

    m_Managed.calls.clear();
    Start(true);
    m_Players->Authenticate();
    // With the service available nothing may arrive until frames are delivered.
    EXPECT_TRUE(m_Managed.calls.empty());
    RunFrames(3);
    EXPECT_EQ(std::vector<std::string>{"AuthenticateCallbackWrapper(1)"}, m_Managed.calls) << "queued after the photo";
    EXPECT_EQ("Me", m_Players->UserName());

    m_Players->Authenticate();
    EXPECT_EQ("AuthenticateCallbackWrapper(1)", m_Managed.calls.back()) << "already signed in: at once";
    // One answer came from the frames and one from the repeated call, which needed no frame.
    EXPECT_EQ(2u, m_Managed.calls.size());
}

TEST_F(GameCenterTest, FriendsLoadClearsFillsImagesAndTriggersLast)
{
    Start();
    // Without a signed-in player the load still ends with its trigger, carrying 0, and neither
    // clears nor fills the list.
    m_Players->LoadFriends();
    Frame();
    EXPECT_EQ(std::vector<std::string>{"TriggerFriendsCallbackWrapper(0)"}, m_Managed.calls) << "signed out";

    SignIn();
    m_Players->LoadFriends();
    RunFrames(6);
    std::vector<std::string> expected = {"ClearFriends(3)", "SetFriends(G:1,0)", "SetFriends(G:2,1)",
                                         "SetFriends(G:3,2)"};
    // Checked first because the range below takes four elements and would run past the end of a
    // shorter list.
    ASSERT_LE(expected.size(), m_Managed.calls.size());
    EXPECT_EQ(expected, std::vector<std::string>(m_Managed.calls.begin(), m_Managed.calls.begin() + 4));
    // The order of the images among themselves is left open. Only the first four calls and the
    // closing trigger have a fixed place.
    EXPECT_EQ(3u, m_Managed.Count("SetFriendImage("));
    EXPECT_EQ(1u, m_Managed.Count("SetFriendImage(placeholder,1)")) << "a failed photo";
    EXPECT_EQ("TriggerFriendsCallbackWrapper(1)", m_Managed.calls.back());
    // One clear, three friends, three images and one trigger.
    EXPECT_EQ(8u, m_Managed.calls.size());
}

TEST_F(GameCenterTest, UsersLoadWithoutIdsOrWithUnknownIdsOnlyTriggers)
{
    Start();
    SignIn();
    // An empty list and an id nobody has both end in the trigger alone, so a script waiting for
    // the load is still told that it is over.
    m_Players->LoadUsers({});
    m_Players->LoadUsers({"G:404"});
    RunFrames(4);
    EXPECT_EQ((std::vector<std::string>{"TriggerUsersCallbackWrapper()", "TriggerUsersCallbackWrapper()"}),
              m_Managed.calls);
}

TEST_F(GameCenterTest, QueuedCallbacksArriveOnePerFrameOldestFirst)
{
    Start();
    m_Queue.QueueGameCenterCallback("ScoreCallbackWrapper", 1);
    m_Queue.QueueGameCenterCallbackNoArgument("TriggerUsersCallbackWrapper");
    m_Queue.QueueGameCenterCallback(nullptr, 3); // a nameless entry still takes its frame
    m_Queue.Deliver(m_Managed);
    EXPECT_EQ(std::vector<std::string>{"ScoreCallbackWrapper(1)"}, m_Managed.calls);
    // The first delivery made the score call and this one makes the users call. The third uses up
    // the nameless entry without calling anything, and the fourth finds the queue empty and does
    // nothing.
    m_Queue.Deliver(m_Managed);
    m_Queue.Deliver(m_Managed);
    m_Queue.Deliver(m_Managed);
    EXPECT_EQ((std::vector<std::string>{"ScoreCallbackWrapper(1)", "TriggerUsersCallbackWrapper()"}), m_Managed.calls);
    EXPECT_EQ(0u, m_Queue.QueuedCount());
}

TEST_F(GameCenterTest, ProgressIsSentOnlyWhenItRaisesTheCachedValue)
{
    Start();
    SignIn();
    // The rows build on each other through the cache. 50 is new and is sent, 40 is lower and 50 is
    // equal, so both are answered with 0, and 100 is sent. 150 does not count as a raise over 100.
    // "other" has an entry of its own, so 5 is sent.
    struct Case
    {
        const char* id;
        double percent;
        const char* outcome;
    } cases[] = {
        {"first", 50.0, "ProgressCallbackWrapper(1)"},  {"first", 40.0, "ProgressCallbackWrapper(0)"},
        {"first", 50.0, "ProgressCallbackWrapper(0)"},  {"first", 100.0, "ProgressCallbackWrapper(1)"},
        {"first", 150.0, "ProgressCallbackWrapper(0)"}, {"other", 5.0, "ProgressCallbackWrapper(1)"},
    };
    for (const Case& c : cases)
    {
        m_Managed.calls.clear();
        m_Achievements->ReportProgress(c.id, c.percent);
        RunFrames(3);
        EXPECT_EQ(std::vector<std::string>{c.outcome}, m_Managed.calls) << c.id << " " << c.percent;
    }

    // A reset leaves the cache as it was.
    m_Achievements->ResetAllAchievements();
    RunFrames(2);
    double cached = 0.0;
    // The value is still 100, so by the rule above a report of 50 after the reset would not be
    // sent.
    EXPECT_TRUE(m_Achievements->CachedProgress("first", cached));
    EXPECT_EQ(100.0, cached);
}

TEST_F(GameCenterTest, AReportWhoseFirstLoadFailsIsDropped)
{
    Start();
    SignIn();
    // Switched off after signing in, so the failure falls on the achievements load that the first
    // report needs. No callback follows, not even one with 0.
    m_GameKit->SetOffline(true);
    m_Achievements->ReportProgress("first", 10.0);
    RunFrames(3);
    EXPECT_TRUE(m_Managed.calls.empty());
}

TEST_F(GameCenterTest, DescriptionsArriveWithImagesThenTheTrigger)
{
    Start();
    SignIn();
    m_Achievements->LoadAchievementDescriptions();
    RunFrames(4);
    // All descriptions come before the first image, and the trigger comes last, when the script
    // can count on the list being complete.
    EXPECT_EQ((std::vector<std::string>{
                  "ClearAchievementDescriptions(2)", "SetAchievementDescription(first,0)",
                  "SetAchievementDescription(second,1)", "SetAchievementDescriptionImage(photo,0)",
                  "SetAchievementDescriptionImage(photo,1)", "TriggerAchievementDescriptionCallback()"}),
              m_Managed.calls);

    m_Managed.calls.clear();
    // A failed load still clears the list with a count of 0 and triggers, so the script is not
    // left waiting.
    m_GameKit->SetOffline(true);
    m_Achievements->LoadAchievementDescriptions();
    RunFrames(3);
    EXPECT_EQ((std::vector<std::string>{"ClearAchievementDescriptions(0)", "TriggerAchievementDescriptionCallback()"}),
              m_Managed.calls);
}

TEST_F(GameCenterTest, ALeaderboardIsFilledThenCalledBackAndReleased)
{
    Start();
    SignIn();
    // This is the largest unsigned 32-bit number and does not fit a signed one, so reading it back
    // below shows that the score stays 64 bits wide all the way.
    m_Scores->ReportScore(4294967295LL, "board");
    RunFrames(2);
    EXPECT_EQ(std::vector<std::string>{"ScoreCallbackWrapper(1)"}, m_Managed.calls);

    m_Managed.calls.clear();
    GKLeaderboardQuery query = Board("board");
    // The caller owns the request. The 7 identifies the script's board and comes back in the fill
    // and in the release.
    std::unique_ptr<GameCenterLeaderboardRequest> request = m_Scores->LoadLeaderboard(7, query);
    RunFrames(3);
    EXPECT_FALSE(request->IsLoading());
    EXPECT_EQ((std::vector<std::string>{"Fill(7)", "LeaderboardCallbackWrapper(1)"}), m_Managed.calls);
    EXPECT_EQ(std::vector<GameCenterLeaderboardRef>{7}, m_Managed.released);
    // Asserted and not just expected, because the next line reads the first element.
    ASSERT_EQ(1u, m_Managed.filled.scores.size());
    EXPECT_EQ(4294967295LL, m_Managed.filled.scores[0].value);
    EXPECT_EQ("High Scores", m_Managed.filled.title);

    m_Managed.calls.clear();
    m_Scores->LoadScores("unknown");
    // Board 8 is unknown, so its callback carries 0 and no fill is recorded. The released list
    // then holds 7 and 8.
    request = m_Scores->LoadLeaderboard(8, Board("unknown"));
    RunFrames(3);
    EXPECT_EQ((std::vector<std::string>{"ScoreLoaderCallbackWrapper(0)", "LeaderboardCallbackWrapper(0)"}),
              m_Managed.calls);
    EXPECT_EQ(2u, m_Managed.released.size()) << "a failed load releases its board too";
}

// Friends and users loads, and reports from several threads, complete side by side on the worker and
// on reporting threads; each load finishes exactly once (run under ThreadSanitizer).
TEST_F(GameCenterTest, ConcurrentLoadsAndReportsFinishEachOnce)
{
    Start();
    SignIn();
    const int rounds = 20;
    // Each reporter uses its own achievement id and climbs from 10 to 100, so the three never
    // compete for one cached value and each must end at 100.
    std::vector<std::thread> reporters;
    for (int t = 0; t < 3; ++t)
        reporters.emplace_back(
            [this, t]
            {
                for (int i = 1; i <= 10; ++i)
                    m_Achievements->ReportProgress("thread" + std::to_string(t), i * 10.0);
            });
    for (int i = 0; i < rounds; ++i)
    {
        m_Players->LoadFriends();
        m_Players->LoadUsers({"G:4", "G:1"});
        // Delivery stays on this thread while the reporters and the worker run, which is what lets
        // the loads overlap with it.
        m_Queue.Deliver(m_Managed);
    }
    // Once the reporters are joined no new reports come in. The loop after that runs at least two
    // frames, since the queue can be empty while the worker still has work, and its limit of 1000
    // turns a lost callback into a failed count instead of a hang.
    for (std::thread& reporter : reporters)
        reporter.join();
    // Everything has been handed over once a frame leaves nothing queued.
    for (int frame = 0; frame < 1000 && (frame < 2 || m_Queue.QueuedCount() > 0); ++frame)
        Frame();
    EXPECT_EQ(size_t(rounds), m_Managed.Count("TriggerFriendsCallbackWrapper(1)"));
    EXPECT_EQ(size_t(rounds), m_Managed.Count("TriggerUsersCallbackWrapper()"));
    // Twenty rounds with three friends make 60 images, and the two users asked for in each round
    // make 40.
    EXPECT_EQ(size_t(rounds * 3), m_Managed.Count("SetFriendImage("));
    EXPECT_EQ(size_t(rounds * 2), m_Managed.Count("SetUserImage("));
    double cached = 0.0;
    for (int t = 0; t < 3; ++t)
    {
        EXPECT_TRUE(m_Achievements->CachedProgress("thread" + std::to_string(t), cached));
        EXPECT_EQ(100.0, cached);
    }
}
// A script called back by the delivery must not hold up completions on other threads: one that
// queues while the callback still runs is answered at once.
TEST_F(GameCenterTest, ACallbackRunsWithoutHoldingUpQueueingOnOtherThreads)
{
    Start();
    SignIn();
    std::future<void> other;
    bool queuedMeanwhile = false;
    m_Managed.onCall = [&](const std::string& call)
    {
        // The hook acts only on the first progress callback, because the future is valid from then
        // on.
        if (call.rfind("ProgressCallbackWrapper(", 0) != 0 || other.valid())
            return;
        // The launch policy forces a real thread. A deferred task would not run until waited for,
        // and then on this same thread, proving nothing about the lock.
        other = std::async(std::launch::async,
                           [this] { m_Queue.QueueGameCenterCallback("TriggerResetAchievementCallback", 1); });
        // If the queue kept its lock during the callback, the other thread would block until this
        // hook returned. The limited wait then ends with false, and the test fails without
        // deadlocking.
        queuedMeanwhile = other.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    };
    m_Achievements->ReportProgress("first", 50.0);
    RunFrames(2);
    ASSERT_TRUE(other.valid()) << "the report was never called back";
    // The callback must be queued before the next frame, or that frame could miss it.
    other.wait();
    EXPECT_TRUE(queuedMeanwhile) << "the queue stayed locked while the script ran";
    Frame();
    EXPECT_EQ(1u, m_Managed.Count("TriggerResetAchievementCallback(1)"));
}

// The game's scripts report the next achievement from inside a progress callback while reports made
// on other threads complete on the service's thread and queue their own callbacks: both lock orders
// meet, and every report is still answered once (under ThreadSanitizer the two orders are checked).
TEST_F(GameCenterTest, ReportsFromCallbacksAndFromOtherThreadsAreEachAnsweredOnce)
{
    Start();
    SignIn();
    const int chained = 20, threads = 3, perThread = 10;
    // Counts the reports made so far on the chain. It starts at 1 for the 4.0 that the test itself
    // sends below.
    int chainReports = 1;
    // Any progress callback moves the chain on, including those caused by the reporter threads.
    // The count goes up before the value is formed, so the second report sends 8.0 and the
    // twentieth 80.0. Each one raises the cached value and stays below 100.
    m_Managed.onCall = [&](const std::string& call)
    {
        if (call.rfind("ProgressCallbackWrapper(", 0) == 0 && chainReports < chained)
            m_Achievements->ReportProgress("chain", ++chainReports * 4.0);
    };
    m_Achievements->ReportProgress("chain", 4.0);
    std::vector<std::thread> reporters;
    for (int t = 0; t < threads; ++t)
        reporters.emplace_back(
            [this, t]
            {
                // The second report of each value raises nothing and is answered at once.
                for (int i = 1; i <= perThread; ++i)
                    for (int twice = 0; twice < 2; ++twice)
                        m_Achievements->ReportProgress("thread" + std::to_string(t), i * 10.0);
            });
    // Delivers without draining while the reporters are still running, so callbacks that report
    // again overlap with completions on the worker.
    for (int frame = 0; frame < 200; ++frame)
        m_Queue.Deliver(m_Managed);
    for (std::thread& reporter : reporters)
        reporter.join();
    // The chain count is part of the condition because the queue can be empty between two links
    // while the next report is still with the worker.
    for (int frame = 0; frame < 1000 && (frame < 2 || m_Queue.QueuedCount() > 0 || chainReports < chained); ++frame)
        Frame();
    // Twenty chained reports and three threads sending ten values twice make 20 + 60 = 80 answers,
    // whether or not a report raised anything.
    EXPECT_EQ(size_t(chained + threads * perThread * 2), m_Managed.Count("ProgressCallbackWrapper("));
    double cached = 0.0;
    EXPECT_TRUE(m_Achievements->CachedProgress("chain", cached));
    EXPECT_EQ(chained * 4.0, cached);
}
} // namespace
