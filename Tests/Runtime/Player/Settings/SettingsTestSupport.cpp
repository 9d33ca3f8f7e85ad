/*
 * Gives each settings test a freshly started engine host and replaces the engine's hooks with ones
 * that write their calls as text. SetUp starts the host, clears the shared state and installs the
 * hooks; the code under test then calls them, and the test compares the list from
 * SettingsHookCalls. Answers the other way, such as the screen state, come from static variables
 * that a test may change at any time. TearDown deletes leftover objects and stops the host.
 */
#include "Tests/Runtime/Player/Settings/SettingsTestSupport.h"

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Math/ColorSpace.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Foundation/Utility/FoundationServices.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Core/PersistentManagerHooks.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Player/Services/PlayerServices.h"
#include "Runtime/Player/Settings/PlayerSettings.h"
#include "Runtime/Player/Settings/PlayerSettingsHooks.h"
#include "Runtime/Player/Settings/QualitySettingsHooks.h"

// The player hooks read these two when they are called, not when they are installed, so a test can
// switch them after SetUp. SetUp puts both back to false.
bool SettingsTest::s_GfxDevice = false;
bool SettingsTest::s_LinearSupported = false;

namespace
{
ScreenResolutionState s_Screen;

void Record(const std::string& call)
{
    SettingsHookCalls().push_back(call);
}
} // namespace

std::vector<std::string>& SettingsHookCalls()
{
    // One list for the whole process, built on first use. SetUp clears it, so calls from one test
    // do not show up in the next.
    static std::vector<std::string> calls;
    return calls;
}

void SettingsTest::SetScreenState(int requestedWidth, int requestedHeight, int requestedFullScreen, int requestedRate,
                                  int width, int height, bool fullScreen, int rate)
{
    // A requested value of -1 stands for nothing pending; the last four values describe the
    // current screen.
    s_Screen.requestedWidth = requestedWidth;
    s_Screen.requestedHeight = requestedHeight;
    s_Screen.requestedFullScreen = requestedFullScreen;
    s_Screen.requestedRefreshRate = requestedRate;
    s_Screen.width = width;
    s_Screen.height = height;
    s_Screen.fullScreen = fullScreen;
    s_Screen.refreshRate = rate;
}

void SettingsTest::SetUp()
{
    // The preferences part is set up first and torn down last, so it is there for as long as the
    // engine host runs.
    PrefsTest::SetUp();
    EngineHostOptions hostOptions;
    hostOptions.messages = false;
    hostOptions.managerContext = false;
    hostOptions.postInitializeCallbacks = true;
    hostOptions.registerClasses = [&]
    {
        RegisterAllClasses();
        RegisterPlayerAndQualitySettingsClasses();
        InstallPlayerSettingsServices();
    };
    StartEngineHost(hostOptions);
    ResetManagerContext();
    SettingsHookCalls().clear();
    s_GfxDevice = false;
    s_LinearSupported = false;
    SetScreenState(-1, -1, -1, -1, 1024, 768, true, 60);

    QualitySettingsHooks quality;
    quality.setAnisotropicFilteringMode = [](int mode) { Record(Format("aniso(%d)", mode)); };
    quality.setMasterTextureLimit = [](int limit, bool reload)
    { Record(Format("textureLimit(%d,%d)", limit, reload ? 1 : 0)); };
    // %g drops trailing zeros, so a bias of 2.0 is recorded as lodBias(2) and expected texts must
    // be written that way.
    quality.setLODBias = [](float bias) { Record(Format("lodBias(%g)", bias)); };
    quality.setMaximumLODLevel = [](int level) { Record(Format("maxLOD(%d)", level)); };
    SetQualitySettingsHooks(quality);

    ScreenResolutionHooks screen;
    // Copies the state at the time of the call, so SetScreenState takes effect without installing
    // the hooks again.
    screen.getResolutionState = [](ScreenResolutionState& state)
    {
        state = s_Screen;
        return true;
    };
    screen.requestResolution = [](int width, int height, bool fullScreen, int rate)
    { Record(Format("resolution(%d,%d,%d,%d)", width, height, fullScreen ? 1 : 0, rate)); };
    SetScreenResolutionHooks(screen);

    PlayerSettingsHooks player;
    player.hasGfxDevice = [] { return s_GfxDevice; };
    player.supportsLinearRendering = [] { return s_LinearSupported; };
    // The instance ID is read from the texture, so this hook must be given a real object.
    player.setDefaultCursor = [](Object* texture, float x, float y)
    { Record(Format("cursor(%d,%g,%g)", texture->GetInstanceID(), x, y)); };
    SetPlayerSettingsHooks(player);
}

void SettingsTest::TearDown()
{
    ResetPlayerServices();
    ResetObjectsServices();
    ResetFoundationServices();
    // Objects a test leaves behind are collected and deleted here, while their classes are still
    // registered; CleanupAllClasses has to come after that.
    std::vector<Object*> remaining;
    Object::FindObjectsOfType(0, &remaining, false);
    DeleteObjectBatch(remaining);
    Object::CleanupAllClasses();
    ClearFieldRenames();
    StopEngineHost();
    PrefsTest::TearDown();
}
