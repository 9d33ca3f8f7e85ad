/*
 * Checks how a running player reacts to pause, focus, background, frame rate and quit requests.
 * The fixture writes the sample data, starts the engine and then installs the recording hooks, so
 * each test reads the reactions as an ordered list of event names. That list is shared and keeps
 * growing until a test clears it, so counts cover everything since the last clear. The quit tests
 * end with the engine already down, which the base TearDown allows for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Objects/Persistent/PersistentManager.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Player/Input/InputManager.h"
#include "Runtime/Player/Loop/PlayerLoop.h"
#include "Runtime/Player/Services/ScriptingServices.h"
#include "Runtime/Player/Settings/BuildSettings.h"
#include "Runtime/Player/Settings/PlayerSettings.h"
#include "Runtime/Player/Startup/EngineShutdown.h"
#include "Runtime/Player/Startup/PlayerFrame.h"
#include "Runtime/Player/Startup/PlayerPause.h"
#include "Runtime/Player/Startup/PlayerState.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "Tests/Runtime/Player/Loop/RecordingHooks.h"
#include "Tests/Runtime/Player/Startup/PlayerEngineFixture.h"

namespace
{
class PlayerPauseTest : public PlayerEngineTest
{
  protected:
    void SetUp() override
    {
        PlayerEngineTest::SetUp();
        ASSERT_TRUE(WriteMainData());
        ASSERT_TRUE(StartEngine());
        // Comes last, so that the list holds what a test causes and not the start-up; the first
        // test relies on finding it empty.
        RecordingHooks::Install();
    }
};

TEST_F(PlayerPauseTest, PauseAndResumeEachReachTheObjectsOnce)
{
    // The player already runs, so asking for the same state must send nothing.
    PlayerSetPause(kPlayerRunning);
    EXPECT_TRUE(RecordingHooks::Events().empty());

    PlayerSetPause(kPlayerPaused);
    // The repeat is deliberate: the counts below stay at 1 only if the second call does nothing.
    PlayerSetPause(kPlayerPaused);
    EXPECT_EQ(PlayerIsPausedState(), kPlayerPaused);
    EXPECT_EQ(RecordingHooks::Count("OnApplicationPause(true)"), 1);
    EXPECT_EQ(RecordingHooks::Count("audioSetPaused(true)"), 1);
    EXPECT_EQ(RecordingHooks::Count("screenSetMouseInside(false)"), 1);

    // No frame while paused, not even input processing.
    RecordingHooks::Events().clear();
    EXPECT_EQ(PlayerRunFrameUntilQuit(), kPlayerFrameSkippedPaused);
    EXPECT_TRUE(RecordingHooks::Events().empty());

    PlayerSetPause(kPlayerRunning);
    PlayerSetPause(kPlayerRunning);
    EXPECT_EQ(PlayerIsPausedState(), kPlayerRunning);
    // The whole list is compared, which fixes the order too: audio resumes before the objects are
    // told, and the repeated call adds nothing.
    EXPECT_EQ(RecordingHooks::Events(),
              (std::vector<std::string>{"audioSetPaused(false)", "OnApplicationPause(false)"}));
}

TEST_F(PlayerPauseTest, TimeSpentPausedDoesNotBecomeOneLongFrame)
{
    SetClock(0.0);
    // Two frames take the time manager through its special first frames, so the step measured
    // below comes from the resume.
    PlayerLoop();
    PlayerLoop();
    PlayerSetPause(kPlayerPaused);
    SetClock(Clock() + 10.0);
    PlayerSetPause(kPlayerRunning);
    PlayerLoop();
    // The clock moved 10 s during the pause, yet the frame after it lasts a single 0.02 s step.
    EXPECT_NEAR(GetTimeManager().GetDeltaTime(), 0.02f, 1e-5f);
}

TEST_F(PlayerPauseTest, FocusMessagesDependOnTheContentVersion)
{
    struct Case
    {
        const char* version;
        bool sent;
    };
    // The first and third entries sit on either side of the limit: 2.6.1f3 sends no focus message,
    // 2.6.1f4 does.
    const Case cases[] = {{"2.6.1f3", false}, {"2.6.0f1", false}, {"2.6.1f4", true}, {"4.6.3f1", true}};
    for (const Case& c : cases)
    {
        // The version changes under an engine that keeps running, so the gate is reset for each
        // case to decide afresh. Each case also ends unpaused, which makes the next pause a real
        // change.
        ResetFocusMessageGate();
        RecordingHooks::Events().clear();
        GetBuildSettings().m_Version = c.version;
        PlayerSetFocus(false);
        PlayerSetPause(kPlayerPaused);
        PlayerSetPause(kPlayerRunning);
        std::vector<std::string> expected;
        if (c.sent)
            expected.push_back("OnApplicationFocus(false)");
        expected.push_back("OnApplicationPause(true)");
        expected.push_back("OnApplicationPause(false)");
        EXPECT_EQ(
            RecordingHooks::Without({"audioSetPaused(true)", "audioSetPaused(false)", "screenSetMouseInside(false)"}),
            expected)
            << c.version;
    }
}

TEST_F(PlayerPauseTest, RunInBackgroundWhilePausedResumes)
{
    EXPECT_FALSE(GetRunInBackground());
    PlayerSetPause(kPlayerPaused);
    RecordingHooks::Events().clear();
    SetRunInBackground(true);
    EXPECT_TRUE(GetRunInBackground());
    // Nobody called PlayerSetPause here; turning the setting on ended the pause by itself.
    EXPECT_EQ(PlayerIsPausedState(), kPlayerRunning);
    EXPECT_EQ(RecordingHooks::Count("OnApplicationPause(false)"), 1);
    // Storing the same value again changes nothing.
    RecordingHooks::Events().clear();
    SetRunInBackground(true);
    EXPECT_TRUE(RecordingHooks::Events().empty());
}

TEST_F(PlayerPauseTest, TargetFrameRateIsStoredAndHandedToTheShell)
{
    SetTargetFrameRate(45);
    EXPECT_EQ(GetTargetFrameRate(), 45);
    SetTargetFrameRate(-1);
    EXPECT_EQ(GetTargetFrameRate(), -1);
    // Both values arrive as given, -1 included, with one notification for each call.
    EXPECT_EQ(RecordingHooks::Events(),
              (std::vector<std::string>{"notifyFramerateChange(45)", "notifyFramerateChange(-1)"}));
}

TEST_F(PlayerPauseTest, QuitAskedByAScriptHappensAfterThatFrame)
{
    PlayerTestBehaviour* behaviour = MakeBehaviour();
    behaviour->JoinManagers();
    // The flag is set in the middle of the frame. PlayerRunFrameUntilQuit still finishes that
    // frame, then shuts down and answers kPlayerFrameQuit.
    behaviour->onUpdate = [] { GetInputManager().SetShouldQuit(true); };

    EXPECT_EQ(PlayerRunFrameUntilQuit(), kPlayerFrameQuit);
    const std::vector<std::string>& events = RecordingHooks::Events();
    EXPECT_EQ(RecordingHooks::Count("OnApplicationQuit"), 1);
    EXPECT_EQ(RecordingHooks::Count("stopPreloadManager"), 1);
    // The whole frame ran first: its last step comes before the quit message.
    const auto lastStep = std::find(events.begin(), events.end(), "gfxBeginFrameStats");
    // A missing event would give end() and still pass the order check below; the count of 1 above
    // is what proves the quit message was sent.
    const auto quit = std::find(events.begin(), events.end(), "OnApplicationQuit");
    ASSERT_NE(lastStep, events.end());
    EXPECT_LT(lastStep - events.begin(), quit - events.begin());
    EXPECT_EQ(RecordingHooks::Count("LateUpdate"), 1);
    // The engine is gone.
    EXPECT_EQ(GetPersistentManagerPtr(), nullptr);
}

TEST_F(PlayerPauseTest, ScriptCancellingAnUnforcedQuitKeepsThePlayerRunning)
{
    GetScriptingServices().sendMessageToEveryActiveGameObject = [](const MessageDescriptor& message, MessagePayload&)
    {
        // This hook takes the place of the recording one, so it has to log the message itself for
        // the counts below to work.
        RecordingHooks::Events().push_back(message.name);
        GetInputManager().SetShouldQuit(false); // Application.CancelQuit
    };
    EXPECT_FALSE(PlayerCleanup(true, false));
    EXPECT_EQ(PlayerIsPausedState(), kPlayerRunning);
    EXPECT_NE(GetPersistentManagerPtr(), nullptr);
    EXPECT_EQ(RecordingHooks::Count("OnApplicationQuit"), 1);
    // The refusal takes effect before any teardown: the preload manager has not been stopped.
    EXPECT_EQ(RecordingHooks::Count("stopPreloadManager"), 0);

    // The shell's quit is forced: the script cannot refuse it.
    EXPECT_TRUE(PlayerCleanup(true, true));
    // The list was not cleared, so 2 is the refused attempt plus this one. The hook still cancels,
    // but the forced quit goes through.
    EXPECT_EQ(RecordingHooks::Count("OnApplicationQuit"), 2);
    EXPECT_EQ(GetPersistentManagerPtr(), nullptr);
}
} // namespace
