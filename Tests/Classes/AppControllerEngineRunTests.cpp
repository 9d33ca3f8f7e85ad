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
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Player/Services/ScriptingServices.h"
#include "Runtime/Player/Services/ShellServices.h"
#include "Runtime/Player/Settings/PlayerSettings.h"
#include "Runtime/Player/Startup/EngineShutdown.h"
#include "Runtime/Player/Startup/RuntimeStatic.h"
#include "Tests/Platform/UIKit/FakeShellClock.h"
#include "Tests/Support/LogCapture.h"
#include "tools/Player/SampleMainData.h"

namespace
{
std::vector<std::string> s_Recorded;

void RecordMessage(const MessageDescriptor& message, MessagePayload& payload)
{
    s_Recorded.push_back(std::string(message.name) + (payload.GetBool() ? " true" : " false"));
}

void RecordPrefsFlush()
{
    s_Recorded.push_back("preferences flushed");
}

// The real entry points on a sample "mainData"; the script messages and preference flushes the engine
// sends are recorded in place of the scripts and the disk.
class AppControllerEngineRun : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        s_Recorded.clear();
        char pattern[] = "/tmp/norvo-shell-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Folder = pattern;
        m_DataFolder = AppendPathName(m_Folder, "Data");
        ASSERT_TRUE(CreateDirectoryAtPath(m_DataFolder));
        ASSERT_TRUE(WriteSampleMainData(AppendPathName(m_DataFolder, "mainData")));
        const char* argv[] = {"norvo_app_tests"};
        PlayerStartRuntime(1, argv);
        InstallEngineServices();
        GetScriptingServices().sendMessageToEveryActiveGameObject = &RecordMessage;
        GetShellServices().syncPlayerPrefs = &RecordPrefsFlush;
    }
    void TearDown() override
    {
        // The player settings outlive shutdown by design (the process ends after it); a test process
        // goes on, so what is left is destroyed here before the run time goes down.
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
} // namespace

TEST_F(AppControllerEngineRun, ScriptedRunPausesFlushesAndCleansUp)
{
    HeadlessWindowBackend window(96, 64);
    window.ScheduleEvent(2, ApplicationEvent::kResignActive);
    window.ScheduleEvent(4, ApplicationEvent::kBecomeActive);
    window.ScheduleEvent(6, ApplicationEvent::kTerminate);
    RunLoop runLoop;
    FakeShellClock clock;
    RenderingApiProbes probes;
    probes.gles = [](int level, std::string*) { return level == 2; };
    LogCapture log;
    {
        // Shutdown as the entry point does it, short of taking the run time down under the test.
        PlayerEntryPointTable engine = GetPlayerEntryPointTable();
        engine.shutdown = [] { PlayerCleanup(true, true); };
        NorvoAppController controller(engine, runLoop, clock, window, probes);
        RunShellApplication(controller, window, runLoop, clock, m_DataFolder, -1);
        EXPECT_TRUE(controller.Terminated());
        EXPECT_GE(controller.FramesRun(), 6);
    }
    EXPECT_TRUE(log.Contains("Initialize engine version: 4.6.3f1 (4753d8b6ef2b)"));
    EXPECT_TRUE(log.Contains("-> rendering API: OpenGL ES 2"));
    const std::vector<std::string> expected = {
        "OnApplicationFocus true",                                                        // first activation
        "OnApplicationFocus false", "OnApplicationPause true", "preferences flushed",     // resign
        "OnApplicationPause false", "preferences flushed",     "OnApplicationFocus true", // activate again
    };
    ASSERT_GE(s_Recorded.size(), expected.size()) << log.All();
    EXPECT_EQ(std::vector<std::string>(s_Recorded.begin(), s_Recorded.begin() + expected.size()), expected);
    // Termination: the quit message and a last flush, from the engine's clean-up.
    const std::vector<std::string> rest(s_Recorded.begin() + expected.size(), s_Recorded.end());
    EXPECT_NE(std::find(rest.begin(), rest.end(), "preferences flushed"), rest.end()) << log.All();
}

namespace
{
// Player settings that allow turning to landscape right only, starting with automatic rotation.
void LandscapeRightOnly(Object* manager)
{
    if (manager->GetClassID() != PlayerSettings::kClassID)
        return;
    PlayerSettings& settings = *static_cast<PlayerSettings*>(manager);
    settings.allowedAutorotateToPortrait = false;
    settings.allowedAutorotateToPortraitUpsideDown = false;
    settings.allowedAutorotateToLandscapeRight = true;
    settings.allowedAutorotateToLandscapeLeft = false;
    settings.defaultScreenOrientation = PlayerSettings::kAutoRotation;
}
} // namespace

// The real start-up turns the settings into the screen's permissions (landscape right is bit 8, landscape
// left bit 4) and asks for automatic rotation.
TEST_F(AppControllerEngineRun, StartUpTakesTheRotationPermissionsAndTheAutomaticRequestFromTheSettings)
{
    SampleMainDataOptions options;
    options.prepareManager = &LandscapeRightOnly;
    ResetEngineServices();
    ASSERT_TRUE(WriteSampleMainData(AppendPathName(m_DataFolder, "mainData"), options));
    InstallEngineServices();
    PlayerStartEngineFromDataFolder(m_DataFolder);
    EXPECT_TRUE(NorvoIsOrientationEnabled(8));
    EXPECT_FALSE(NorvoIsOrientationEnabled(4));
    EXPECT_FALSE(NorvoIsOrientationEnabled(1));
    EXPECT_EQ(NorvoRequestedOrientation(), 5);
    PlayerCleanup(true, true);
}
