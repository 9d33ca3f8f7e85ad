// The player loop as the player assembles it: the engine starts through the shell on sample data with the
// slots InstallEngineServices fills, and each filled step is seen at its place in a frame. The slots are not
// replaced by recording stand-ins: each is wrapped so that it records its name and then runs the engine's
// own function.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/EngineAssembly.h"
#include "Classes/Norvo/EntryPoints/PlayerEntryPoints.h"
#include "Classes/NorvoAppController.h"
#include "Classes/PlayerEntryPointTable.h"
#include "Classes/ShellApplication.h"
#include "Platform/UIKit/HeadlessWindowBackend.h"
#include "Platform/UIKit/RunLoop.h"
#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Scene/Behaviour.h"
#include "Runtime/Objects/Scene/BehaviourManager.h"
#include "Runtime/Player/Loop/PlayerLoop.h"
#include "Runtime/Player/Loop/PlayerLoopHooks.h"
#include "Runtime/Player/Services/AudioServices.h"
#include "Runtime/Player/Services/GUIServices.h"
#include "Runtime/Player/Services/GraphicsServices.h"
#include "Runtime/Player/Services/LoadingServices.h"
#include "Runtime/Player/Services/RenderingServices.h"
#include "Runtime/Player/Services/ScreenServices.h"
#include "Runtime/Player/Services/ShellServices.h"
#include "Runtime/Player/Startup/EngineShutdown.h"
#include "Runtime/Player/Startup/PlayerState.h"
#include "Runtime/Player/Startup/RuntimeStatic.h"
#include "Tests/Platform/UIKit/FakeShellClock.h"
#include "tools/Player/SampleMainData.h"

namespace
{
// Every wrapped step that ran inside a player loop.
std::vector<std::string> s_Steps;

void JoinProbesOnce();

// The first step of the first frame also joins the probes.
void Record(const char* step)
{
    if (!GetPlayerState().inPlayerLoop)
        return;
    JoinProbesOnce();
    s_Steps.emplace_back(step);
}

// One wrapper per slot: records, then calls what the assembly point put there.
template <int Tag, class Result, class... Arguments> struct Forward
{
    static Result (*original)(Arguments...);
    static const char* name;
    static Result Call(Arguments... arguments)
    {
        Record(name);
        return original(arguments...);
    }
};
template <int Tag, class Result, class... Arguments>
Result (*Forward<Tag, Result, Arguments...>::original)(Arguments...);
template <int Tag, class Result, class... Arguments> const char* Forward<Tag, Result, Arguments...>::name;

template <int Tag, class Result, class... Arguments> void Wrap(Result (*&slot)(Arguments...), const char* name)
{
    if (!slot || slot == &Forward<Tag, Result, Arguments...>::Call)
        return;
    Forward<Tag, Result, Arguments...>::original = slot;
    Forward<Tag, Result, Arguments...>::name = name;
    slot = &Forward<Tag, Result, Arguments...>::Call;
}

#define NORVO_WRAP(table, slot) Wrap<__COUNTER__>(table.slot, #slot)

// Every step slot of the loop; the queries it asks (device state, screen size, the GUI's mouse) are not steps.
void WrapLoopSteps()
{
    PlayerLoopHooks& modules = GetPlayerLoopHooks();
    NORVO_WRAP(modules, animatorFixedSecondPass);
    NORVO_WRAP(modules, animatorSecondPass);
    NORVO_WRAP(modules, animatorFirstPass);
    NORVO_WRAP(modules, animatorFixedFirstPass);
    NORVO_WRAP(modules, physicsFixedStep);
    NORVO_WRAP(modules, physicsAfterFixedSteps);
    NORVO_WRAP(modules, physicsIdleUpdate);
    NORVO_WRAP(modules, physicsClothUpdate);
    NORVO_WRAP(modules, physicsBeforeFixedSteps);
    NORVO_WRAP(modules, physics2DAfterFixedSteps);
    NORVO_WRAP(modules, physics2DFixedStep);
    NORVO_WRAP(modules, navigationUpdate);
    NORVO_WRAP(modules, legacyAnimationUpdate);
    NORVO_WRAP(modules, canvasUpdateWorldSpace);
    NORVO_WRAP(modules, canvasUpdateCameraSpace);
    NORVO_WRAP(modules, canvasRenderOverlays);
    NORVO_WRAP(modules, canvasFrameStart);
    NORVO_WRAP(modules, canvasPrepareCameraSpace);
    NORVO_WRAP(modules, canvasSendWillRender);
    RenderingServices& rendering = GetRenderingServices();
    NORVO_WRAP(rendering, proceduralIntegrateMainThread);
    NORVO_WRAP(rendering, updateVisibility);
    NORVO_WRAP(rendering, renderTexturePoolGarbageCollect);
    NORVO_WRAP(rendering, textMeshGarbageCollect);
    NORVO_WRAP(rendering, advanceFontFrame);
    NORVO_WRAP(rendering, particlesBeginUpdateAll);
    NORVO_WRAP(rendering, particleEmittersUpdate);
    NORVO_WRAP(rendering, particlesEndUpdateAll);
    NORVO_WRAP(rendering, particlesSyncJobs);
    NORVO_WRAP(rendering, renderersUpdateQueue);
    NORVO_WRAP(rendering, skinnedMeshesUpdate);
    NORVO_WRAP(rendering, renderCameras);
    NORVO_WRAP(rendering, releaseIntermediate);
    GraphicsServices& graphics = GetGraphicsServices();
    NORVO_WRAP(graphics, beginFrame);
    NORVO_WRAP(graphics, endFrame);
    NORVO_WRAP(graphics, present);
    NORVO_WRAP(graphics, shadersReleaseQueued);
    NORVO_WRAP(graphics, beginFrameStats);
    GUIServices& gui = GetGUIServices();
    NORVO_WRAP(gui, processInputEvents);
    NORVO_WRAP(gui, repaint);
    NORVO_WRAP(gui, clearEventQueue);
    AudioServices& audio = GetAudioServices();
    NORVO_WRAP(audio, fixedUpdate);
    NORVO_WRAP(audio, update);
    NORVO_WRAP(audio, updateVideoTextures);
    ShellServices& shell = GetShellServices();
    NORVO_WRAP(shell, deliverPlatformEvents);
    NORVO_WRAP(shell, deliverPluginMessages);
    NORVO_WRAP(shell, deliverGameCenterCallback);
    LoadingServices& loading = GetLoadingServices();
    NORVO_WRAP(loading, webStreamsUpdate);
    NORVO_WRAP(loading, preloadUpdateFrame);
    ScreenServices& screen = GetScreenServices();
    NORVO_WRAP(screen, setMouseInside);
    NORVO_WRAP(screen, applyPendingRequests);
}

// A behaviour in all four behaviour lists, so the script passes show among the steps. It is no scene
// object: it is made and destroyed by the test and only its list nodes reach the engine.
class LoopProbe : public Behaviour
{
  public:
    LoopProbe() : Behaviour(kMemBaseObject), m_Update(this), m_Fixed(this), m_Late(this), m_Manager(this) {}
    void Update() override { Record(m_InUpdateManager ? "UpdateManager" : "Update"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void AddToManager() override {}
    void RemoveFromManager() override {}

    void Join()
    {
        GetBehaviourManager().AddBehaviour(m_Update, 0);
        GetFixedBehaviourManager().AddBehaviour(m_Fixed, 0);
        GetLateBehaviourManager().AddBehaviour(m_Late, 0);
        // The update manager calls Update too; a second probe tells the two apart.
    }
    BehaviourListNode m_Update, m_Fixed, m_Late, m_Manager;
    bool m_InUpdateManager = false;
};

LoopProbe* s_Probe = nullptr;
LoopProbe* s_ManagerProbe = nullptr;

// Joined once the engine runs: the behaviour lists exist from the class start-up on.
void JoinProbesOnce()
{
    if (s_Probe)
        return;
    // Modules fill their steps as their classes start, after the assembly point.
    WrapLoopSteps();
    s_Probe = new LoopProbe();
    s_Probe->Join();
    s_ManagerProbe = new LoopProbe();
    s_ManagerProbe->m_InUpdateManager = true;
    GetUpdateManager().AddBehaviour(s_ManagerProbe->m_Manager, 0);
}

class PlayerLoopAssembly : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        s_Steps.clear();
        char pattern[] = "/tmp/norvo-loop-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Folder = pattern;
        m_DataFolder = AppendPathName(m_Folder, "Data");
        ASSERT_TRUE(CreateDirectoryAtPath(m_DataFolder));
        ASSERT_TRUE(WriteSampleMainData(AppendPathName(m_DataFolder, "mainData")));
        const char* argv[] = {"norvo_app_tests"};
        PlayerStartRuntime(1, argv);
        InstallEngineServices();
        WrapLoopSteps();
    }
    void TearDown() override
    {
        delete s_Probe;
        delete s_ManagerProbe;
        s_Probe = s_ManagerProbe = nullptr;
        std::vector<Object*> remaining;
        Object::FindObjectsOfType(0, &remaining, false);
        DeleteObjectBatch(remaining);
        Object::CleanupAllClasses();
        Object::StaticDestroy();
        ResetEngineServices();
        RuntimeStaticDestroy();
        DeleteFileOrDirectoryRecursive(m_Folder);
    }
    std::string m_Folder;
    std::string m_DataFolder;
};

// The recorded steps cut into frames, each starting at the loop's first step. The frame counter is no
// guide: it moves on before the frame's last few steps.
std::vector<std::vector<std::string>> Frames()
{
    std::vector<std::vector<std::string>> frames;
    for (const auto& step : s_Steps)
    {
        if (step == "setMouseInside" || frames.empty())
            frames.emplace_back();
        frames.back().push_back(step);
    }
    return frames;
}
} // namespace

TEST_F(PlayerLoopAssembly, EveryFilledStepRunsAtItsPlaceInTheFrame)
{
    HeadlessWindowBackend window(96, 64);
    window.ScheduleEvent(8, ApplicationEvent::kTerminate);
    RunLoop runLoop;
    FakeShellClock clock;
    RenderingApiProbes probes;
    probes.gles = [](int level, std::string*) { return level == 2; };
    {
        PlayerEntryPointTable engine = GetPlayerEntryPointTable();
        engine.shutdown = [] { PlayerCleanup(true, true); };
        NorvoAppController controller(engine, runLoop, clock, window, probes);
        RunShellApplication(controller, window, runLoop, clock, m_DataFolder, -1);
        ASSERT_GE(controller.FramesRun(), 6);
    }

    // A frame after the first, whose start-up work is over, with at least one fixed step.
    const std::vector<std::vector<std::string>> frames = Frames();
    std::vector<std::string> steps;
    size_t frame = 0;
    for (size_t f = 1; f + 1 < frames.size() && steps.empty(); ++f)
        if (std::count(frames[f].begin(), frames[f].end(), "FixedUpdate") > 0)
            steps = frames[f], frame = f;
    ASSERT_FALSE(steps.empty()) << "no frame with a fixed step";
    const long fixedSteps = std::count(steps.begin(), steps.end(), "FixedUpdate");

    std::vector<std::string> expected = {"setMouseInside",
                                         "webStreamsUpdate",
                                         "preloadUpdateFrame",
                                         "updateVisibility",
                                         "renderTexturePoolGarbageCollect",
                                         "advanceFontFrame",
                                         "textMeshGarbageCollect",
                                         "canvasFrameStart",
                                         "deliverPlatformEvents",
                                         "physicsBeforeFixedSteps"};
    for (long i = 0; i < fixedSteps; ++i)
        expected.insert(expected.end(),
                        {"fixedUpdate", "FixedUpdate", "animatorFixedFirstPass", "legacyAnimationUpdate",
                         "physicsFixedStep", "physics2DFixedStep", "animatorFixedSecondPass"});
    expected.insert(expected.end(), {"physicsAfterFixedSteps", "physics2DAfterFixedSteps"});
    const std::vector<std::string> rest = {
        "processInputEvents", "navigationUpdate", "Update", "animatorFirstPass", "legacyAnimationUpdate",
        "animatorSecondPass", "particlesBeginUpdateAll", "LateUpdate", "update", "particleEmittersUpdate",
        "physicsClothUpdate", "particlesEndUpdateAll", "particlesSyncJobs", "renderersUpdateQueue",
        "skinnedMeshesUpdate", "deliverPluginMessages", "UpdateManager", "updateVideoTextures",
        "canvasPrepareCameraSpace", "canvasSendWillRender", "canvasUpdateWorldSpace", "canvasUpdateCameraSpace",
        "beginFrame", "renderCameras", "canvasRenderOverlays", "repaint", "endFrame", "present", "releaseIntermediate",
        "applyPendingRequests", "clearEventQueue", "shadersReleaseQueued", "deliverGameCenterCallback",
        "beginFrameStats",
        // The next frame's hand-over of procedural textures, which
        // runs before its mouse step and so closes this list.
        "proceduralIntegrateMainThread"};
    expected.insert(expected.end(), rest.begin(), rest.end());
    // Joined, so a failure shows the whole frame.
    auto join = [](const std::vector<std::string>& names)
    {
        std::string joined;
        for (const std::string& name : names)
            joined += name + "\n";
        return joined;
    };
    EXPECT_EQ(join(steps), join(expected)) << "frame " << frame;
}
