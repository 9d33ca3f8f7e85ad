/*
 * Runs whole player frames against recording hooks and compares the names they leave in one shared
 * list. The fixture starts the engine, fills the hook tables and runs two frames before each test,
 * so that a test sees only the events of its own frames. Tests then move the clock, flip the
 * device and mouse switches or replace single hooks, call PlayerLoop, and look at the events, the
 * frame counter and the flag that marks a running loop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Objects/Managers/DelayedCallManager.h"
#include "Runtime/Player/Input/InputManager.h"
#include "Runtime/Player/Loop/PlayerLoop.h"
#include "Runtime/Player/Loop/PlayerLoopHooks.h"
#include "Runtime/Player/Services/PlayerServices.h"
#include "Runtime/Player/Services/RenderingServices.h"
#include "Runtime/Player/Settings/BuildSettings.h"
#include "Runtime/Player/Startup/PlayerState.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "Tests/Runtime/Player/Loop/RecordingHooks.h"
#include "Tests/Runtime/Player/Startup/PlayerEngineFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class PlayerLoopTest : public PlayerEngineTest
{
  protected:
    // The order matters: the engine starts from the main data, so that is written first, and the
    // hooks are installed once the engine is up. The events of the two warm-up frames are thrown
    // away at the end, so every test begins with an empty list.
    void SetUp() override
    {
        PlayerEngineTest::SetUp();
        ASSERT_TRUE(WriteMainData());
        ASSERT_TRUE(StartEngine());
        RecordingHooks::Install();
        // Past the start-up frames of the time manager: from here on frames follow the clock.
        SetClock(0.0);
        PlayerLoop();
        PlayerLoop();
        RecordingHooks::Events().clear();
    }

    // Queues a delayed call that records "delayed:" and its mode number. The mode is passed twice:
    // once to choose the point of the frame where the call runs, and once as the user data,
    // because the lambda captures nothing and can learn the number only through its pointer
    // argument. The time manager's ID is given because the call needs an object to belong to.
    static void Schedule(int mode)
    {
        GetDelayedCallManager().CallDelayed(
            [](Object*, void* mode)
            { RecordingHooks::Events().push_back("delayed:" + std::to_string(reinterpret_cast<intptr_t>(mode))); },
            GetTimeManager().GetInstanceID(), 0.0f, reinterpret_cast<void*>(static_cast<intptr_t>(mode)), 0.0f, nullptr,
            mode);
    }

    // Leaving out nothing gives a copy of the complete list, in the order recorded.
    static std::vector<std::string> FrameSteps() { return RecordingHooks::Without({}); }
};

TEST_F(PlayerLoopTest, OneFrameRunsEveryStepInOrderWithTwoFixedSteps)
{
    MakeBehaviour()->JoinManagers();
    // One call for each of four points in the frame. In the expected list they show up as
    // delayed:4 before the fixed steps, delayed:1 among them, delayed:2 after Update and
    // delayed:32 after the GUI repaint.
    for (int mode : {kRunStartupFrame, kRunFixedFrameRate, kRunDynamicFrameRate, kEndOfFrame})
        Schedule(mode);
    GetBuildSettings().usesOnMouseEvents = true;
    const uint32_t frames = GetFrameCounter();
    // Two fixed deltas and a half since the last frame.
    SetClock(Clock() + 0.05);

    ASSERT_TRUE(PlayerLoop());

    // The fixed steps are kept apart because this block must appear twice: 0.05 seconds hold two
    // fixed deltas, and the remaining half delta runs no step.
    const std::vector<std::string> fixedStep = {"audioFixedUpdate",       "FixedUpdate",      "animatorFixedFirstPass",
                                                "legacyAnimationUpdate",  "physicsFixedStep", "physics2DFixedStep",
                                                "animatorFixedSecondPass"};
    std::vector<std::string> expected = {"proceduralIntegrateMainThread",
                                         "screenSetMouseInside(true)",
                                         "webStreamsUpdate",
                                         "preloadUpdateFrame",
                                         "rendererUpdateVisibility",
                                         "renderTexturePoolGarbageCollect(15)",
                                         "textMeshGarbageCollect",
                                         "canvasFrameStart",
                                         "delayed:4",
                                         "deliverPlatformEvents",
                                         "physicsBeforeFixedSteps"};
    expected.insert(expected.end(), fixedStep.begin(), fixedStep.end());
    // The fixed-rate call runs at the end of the first fixed step. It was scheduled to run once,
    // so the second step has no such entry.
    expected.push_back("delayed:1");
    expected.insert(expected.end(), fixedStep.begin(), fixedStep.end());
    const std::vector<std::string> rest = {"physicsAfterFixedSteps",
                                           "physics2DAfterFixedSteps",
                                           "guiProcessInputEvents",
                                           "sendMouseEvents(0,1)",
                                           "navigationUpdate",
                                           "Update",
                                           "delayed:2",
                                           "animatorFirstPass",
                                           "legacyAnimationUpdate",
                                           "animatorSecondPass",
                                           "particlesBeginUpdateAll",
                                           "LateUpdate",
                                           "audioUpdate",
                                           "particleEmittersUpdate",
                                           "physicsClothUpdate",
                                           "particlesEndUpdateAll",
                                           "particlesSyncJobs",
                                           "renderersUpdateQueue",
                                           "skinnedMeshesUpdate",
                                           "deliverPluginMessages",
                                           "audioUpdateVideoTextures",
                                           "canvasPrepareCameraSpace",
                                           "canvasSendWillRender",
                                           "canvasUpdateWorldSpace",
                                           "canvasUpdateCameraSpace",
                                           "gfxBeginFrame",
                                           "renderCameras",
                                           "canvasRenderOverlays",
                                           "guiRepaint",
                                           "delayed:32",
                                           "gfxEndFrame",
                                           "gfxPresent",
                                           "rendererReleaseIntermediate",
                                           "screenApplyPendingRequests",
                                           "guiClearEventQueue",
                                           "shadersReleaseQueued",
                                           "deliverGameCenterCallback",
                                           "gfxBeginFrameStats"};
    expected.insert(expected.end(), rest.begin(), rest.end());
    // The complete lists are compared, so an extra, missing or moved step fails. A new recorded
    // hook in the loop needs its name added here at its exact place.
    EXPECT_EQ(FrameSteps(), expected);
    EXPECT_EQ(GetFrameCounter(), frames + 1);
    // The flag must be down again after the frame, or the next PlayerLoop would look like a
    // recursive call.
    EXPECT_FALSE(GetPlayerState().inPlayerLoop);
}

// With a time scale of zero, the same 0.05 seconds that give two fixed steps elsewhere give none.
// The physics gets its idle update in their place, while Update still runs once.
TEST_F(PlayerLoopTest, StoppedTimeRunsTheIdlePhysicsAndNoFixedStep)
{
    MakeBehaviour()->JoinManagers();
    GetTimeManager().SetTimeScale(0.0f);
    SetClock(Clock() + 0.05);
    ASSERT_TRUE(PlayerLoop());
    EXPECT_EQ(RecordingHooks::Count("physicsIdleUpdate"), 1);
    EXPECT_EQ(RecordingHooks::Count("FixedUpdate"), 0);
    EXPECT_EQ(RecordingHooks::Count("physicsFixedStep"), 0);
    EXPECT_EQ(RecordingHooks::Count("physicsBeforeFixedSteps"), 0);
    EXPECT_EQ(RecordingHooks::Count("Update"), 1);
}

// The build setting decides whether mouse events are sent at all, and the GUI's use of the mouse
// only changes the first argument. With the setting on and the mouse used by the GUI, the event
// reads sendMouseEvents(1,1).
TEST_F(PlayerLoopTest, MouseEventsFollowTheBuildSettingAndTheGuiMouse)
{
    struct Case
    {
        bool usesOnMouseEvents;
        bool guiUsedMouse;
        const char* expected; // null: never sent
    };
    const Case cases[] = {{false, false, nullptr},
                          {false, true, nullptr},
                          {true, false, "sendMouseEvents(0,1)"},
                          {true, true, "sendMouseEvents(1,1)"}};
    for (const Case& c : cases)
    {
        // The cases share one engine and one list, so the events of the case before must go first.
        RecordingHooks::Events().clear();
        GetBuildSettings().usesOnMouseEvents = c.usesOnMouseEvents;
        RecordingHooks::guiUsedMouse = c.guiUsedMouse;
        ASSERT_TRUE(PlayerLoop());
        // Both forms are added up, so a call with the wrong argument cannot pass as no call, nor
        // can two calls pass as one.
        const int sent = RecordingHooks::Count("sendMouseEvents(0,1)") + RecordingHooks::Count("sendMouseEvents(1,1)");
        EXPECT_EQ(sent, c.expected ? 1 : 0) << c.usesOnMouseEvents << c.guiUsedMouse;
        if (c.expected)
        {
            EXPECT_EQ(RecordingHooks::Count(c.expected), 1);
        }
    }
}

TEST_F(PlayerLoopTest, RecursiveCallIsRefusedAndTheOuterFrameGoesOn)
{
    // This replaces the recorded navigation hook with one that calls PlayerLoop from inside a
    // frame and records the answer. Navigation is in the middle of the frame, so there are steps
    // before and after it to prove that the outer frame carries on.
    GetPlayerLoopHooks().navigationUpdate = []
    { RecordingHooks::Events().push_back(PlayerLoop() ? "inner:true" : "inner:false"); };
    const uint32_t frames = GetFrameCounter();
    LogCapture log;
    ASSERT_TRUE(PlayerLoop());
    EXPECT_EQ(log.CountContaining("PlayerLoop called recursively!"), 1);
    EXPECT_EQ(RecordingHooks::Count("inner:true"), 1);
    // The inner call ran no step of its own: each step of the frame appears once.
    EXPECT_EQ(RecordingHooks::Count("canvasFrameStart"), 1);
    EXPECT_EQ(RecordingHooks::Count("gfxBeginFrameStats"), 1);
    // The refused inner call must not count as a frame, and must not clear the outer frame's
    // running flag in a way that stops the remaining steps.
    EXPECT_EQ(GetFrameCounter(), frames + 1);
    EXPECT_FALSE(GetPlayerState().inPlayerLoop);
}

// While the device is lost and does not recover, PlayerLoop returns false, runs no recorded step
// and leaves the frame counter alone.
TEST_F(PlayerLoopTest, LostDeviceSkipsTheFrameUntilItRecovers)
{
    RecordingHooks::deviceValid = false;
    RecordingHooks::deviceRecovers = false;
    const uint32_t frames = GetFrameCounter();
    {
        LogCapture log;
        EXPECT_FALSE(PlayerLoop());
        EXPECT_TRUE(log.Contains("Skipped frame because GfxDevice is in invalid state (device lost)"));
    }
    // The attempt to recover is itself recorded, so it is filtered out. What remains must be
    // empty.
    EXPECT_EQ(RecordingHooks::Without({"gfxHandleInvalidState"}), std::vector<std::string>());
    EXPECT_EQ(GetFrameCounter(), frames);
    EXPECT_FALSE(GetPlayerState().inPlayerLoop);

    // Only the validity switch is turned back. A valid device is enough for the next frame to run,
    // although the recovery switch still says false.
    RecordingHooks::deviceValid = true;
    EXPECT_TRUE(PlayerLoop());
    EXPECT_EQ(GetFrameCounter(), frames + 1);
}

// Input is reset only when the text field gains focus within the frame. A field that had focus
// before the frame, or never gets it, leaves the held key alone.
TEST_F(PlayerLoopTest, TextFieldTakingFocusDuringTheFrameResetsTheInput)
{
    struct Case
    {
        bool focusedBefore;
        bool focusedDuringFrame;
        bool keyKept;
    };
    const Case cases[] = {{false, true, false}, {false, false, true}, {true, true, true}};
    const int kSpace = 32;
    // The renderer's release slot is set anew for every case, to null where no focus is wanted, or
    // the hook of the case before would still run. The plus sign turns the lambda into a plain
    // function pointer, which the conditional needs to share a type with nullptr.
    for (const Case& c : cases)
    {
        InputManager& input = GetInputManager();
        // This drops the key state left by the case before. The key is pressed after it, or the
        // reset would release it again.
        input.ResetInput();
        input.SetKeyState(kSpace, true);
        input.SetTextFieldInput(c.focusedBefore);
        // The text field takes the keyboard after the repaint pass cleared the flag.
        GetRenderingServices().releaseIntermediate =
            c.focusedDuringFrame ? +[] { GetInputManager().SetTextFieldInput(true); } : nullptr;
        ASSERT_TRUE(PlayerLoop());
        EXPECT_EQ(input.GetKey(kSpace), c.keyKept) << c.focusedBefore << c.focusedDuringFrame;
    }
}

// The loop must cope with empty slots. Scripts and delayed calls do not go through these tables,
// so they alone still leave events.
TEST_F(PlayerLoopTest, WithoutAnyHookScriptsAndDelayedCallsStillRun)
{
    // Both sets of slots have to be emptied: the loop hooks by assigning a fresh record, the
    // service tables by their own clear function. This undoes what the fixture installed.
    GetPlayerLoopHooks() = PlayerLoopHooks();
    ClearPlayerServiceTables();
    MakeBehaviour()->JoinManagers();
    Schedule(kEndOfFrame);
    SetClock(Clock() + 0.05);
    ASSERT_TRUE(PlayerLoop());
    EXPECT_EQ(FrameSteps(),
              (std::vector<std::string>{"FixedUpdate", "FixedUpdate", "Update", "LateUpdate", "delayed:32"}));
}

// The edges count as inside: on the 640 by 480 screen of the hooks, the point 640,480 is in, while
// 641 across, 481 up or -1 is out.
TEST_F(PlayerLoopTest, MouseInsideFollowsTheScreenBounds)
{
    struct Case
    {
        float x, y;
        bool inside;
    };
    const Case cases[] = {{0, 0, true}, {640, 480, true}, {-1, 10, false}, {10, 481, false}, {641, 0, false}};
    for (const Case& c : cases)
    {
        RecordingHooks::Events().clear();
        GetInputManager().SetMousePosition(Vector2f(c.x, c.y));
        // Called directly instead of through a frame, so its one event is the whole list.
        UpdateMouseInsideScreen();
        EXPECT_EQ(RecordingHooks::Events(),
                  (std::vector<std::string>{c.inside ? "screenSetMouseInside(true)" : "screenSetMouseInside(false)"}))
            << c.x << "," << c.y;
    }
}
} // namespace
