#include "Classes/Norvo/EntryPoints/PlayerEntryPoints.h"

#include <cstdlib>

#include "Classes/AppControllerNotifications.h"
#include "Classes/RenderingApiChoice.h"
#include "Classes/UI/ShellView.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Utility/CallIfSet.h"
#include "Runtime/Foundation/Utility/CommandLine.h"
#include "Runtime/GfxDevices/GfxDeviceCreation.h"
#include "Runtime/PlatformIOS/PendingPlatformEvents.h"
#include "Runtime/PlatformIOS/ScreenStateIPhone.h"
#include "Runtime/Player/Input/MotionSensors.h"
#include "Runtime/Player/Input/TouchInput.h"
#include "Runtime/Player/Loop/PlayerLoop.h"
#include "Runtime/Player/Services/ShellServices.h"
#include "Runtime/Player/Settings/PlayerSettings.h"
#include "Runtime/Player/Settings/QualitySetting.h"
#include "Runtime/Player/Settings/QualitySettings.h"
#include "Runtime/Player/Startup/EngineShutdown.h"
#include "Runtime/Player/Startup/EngineStartup.h"
#include "Runtime/Player/Startup/PlayerFrame.h"
#include "Runtime/Player/Startup/PlayerPause.h"
#include "Runtime/Player/Startup/PlayerState.h"
#include "Runtime/Player/Startup/RuntimeStatic.h"
#include "Runtime/Player/Startup/ScriptingStartup.h"
#include "Runtime/TexturesText/Screen/ScreenManager.h"

namespace
{
[[noreturn]] void StartupFailed(const char* what)
{
    ConsolePrintf("   %s\n", what);
    std::exit(1);
}

// The auto-rotation permissions and the first orientation request come from the player settings.
void SetUpOrientation()
{
    ScreenManager* screen = GetScreenManagerPtr();
    PlayerSettings* settings = GetPlayerSettingsPtr();
    if (!screen || !settings)
        return;
    screen->EnableOrientationsFromPlayerSettings();
    if (settings->defaultScreenOrientation == PlayerSettings::kAutoRotation)
        screen->RequestOrientation(kScreenAutoRotation);
    else
        screen->SetOrientationFromPlayerSettings(settings->defaultScreenOrientation);
}

// The main view's bounds (points) and the screen's size (pixels) the touch table converts with.
TouchScreenGeometry MainTouchGeometry()
{
    TouchScreenGeometry geometry;
    if (const ShellView* view = GetAppMainView())
        geometry.mainViewBounds =
            Vector2f(static_cast<float>(view->BoundsWidth()), static_cast<float>(view->BoundsHeight()));
    if (const ScreenManager* screen = GetScreenManagerPtr())
    {
        geometry.screenWidth = screen->GetWidth();
        geometry.screenHeight = screen->GetHeight();
    }
    return geometry;
}

void SendTouches(const PlatformTouch* touches, size_t count, const void* const* allTouches, size_t allCount)
{
    ProcessTouchEvents(touches, count, allTouches, allCount, MainTouchGeometry());
}
} // namespace

int PlayerStartRuntime(int argc, const char* const* argv)
{
    RuntimeStaticInitialize();
    SetupArgv(argc, argv);
    return 1;
}

void PlayerStartEngine(const std::string& bundleFolder)
{
    PlayerStartEngineFromDataFolder(AppendPathName(bundleFolder, "Data"));
}

void PlayerStartEngineFromDataFolder(const std::string& dataFolder)
{
    if (!PlayerInitScripting(dataFolder))
        StartupFailed("mono intialization failed");
    if (!PlayerInitEngineNoGraphics(dataFolder, RemoveLastPathComponent(dataFolder)))
        StartupFailed("engine intialization failed");
    SetUpOrientation();
}

void PlayerStartGraphics()
{
    if (!InitializeGfxDevice())
    {
        // A rendering API whose device is not part of this build yet runs its frames without one;
        // a device that exists and fails to start ends start-up.
        const int api = NorvoSelectedRenderingAPI();
        if (GetDefaultRenderingApiProbes().hasDevice(api))
            StartupFailed("gfx device intialization failed");
        ConsolePrintf("-> no graphics device for rendering API %d in this build; frames run without one\n", api);
    }
    AppControllerNotifyGfxInited();
    if (!PlayerInitEngineGraphics())
        StartupFailed("gfx intialization failed");
    StartMotionSensors();
    InitializeInput();
}

void PlayerLoadStartLevel()
{
    PlayerLoadFirstLevel();
}

bool PlayerRunFrame()
{
    const PlayerFrameResult result = PlayerRunFrameUntilQuit();
    if (result == kPlayerFrameQuit)
    {
        ConsolePrintf("Quit after frame %u\n", GetFrameCounter());
        RuntimeStaticDestroy();
        std::exit(0);
    }
    return result == kPlayerFrameRan;
}

void PlayerRunFrameEvenIfPaused()
{
    PlayerLoop();
}

void NorvoSetFocus(bool focus)
{
    PlayerSetFocus(focus);
}

void NorvoSetPaused(bool paused)
{
    // A player that runs in the background (Application.runInBackground) goes on when its window loses
    // the focus: two windows of a networked game on one desktop keep playing, and keep their sessions.
    if (!paused || !GetRunInBackground())
        PlayerSetPause(paused ? kPlayerPaused : kPlayerRunning);
    CallIfSet(GetShellServices().syncPlayerPrefs);
}

bool NorvoIsPaused()
{
    return PlayerIsPausedState() == kPlayerPaused;
}

bool NorvoIsRenderingAPIAllowed(int apiLevel)
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return !settings || settings->IsRenderingAPIAllowed(apiLevel);
}

bool NorvoUse32BitDisplayBuffer()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return !settings || settings->use32BitDisplayBuffer;
}

bool NorvoUse24BitDepthBuffer()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return !settings || settings->use24BitDepthBuffer;
}

int NorvoAntiAliasingLevel()
{
    const QualitySettings* quality = GetQualitySettingsPtr();
    if (!quality)
        return 0;
    const int samples = quality->GetCurrent().antiAliasing;
    return samples < 0 ? 0 : (samples > 4 ? 4 : samples);
}

bool NorvoUseOSAutorotation()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return !settings || settings->useOSAutorotation;
}

int NorvoActivityIndicatorStyle()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings ? settings->iosShowActivityIndicatorOnLoading : -1;
}

int NorvoTargetFrameRate()
{
    return ClampTargetFrameRate(GetTargetFrameRate());
}

int ClampTargetFrameRate(int rate)
{
    return rate <= 0 ? 30 : (rate > 60 ? 60 : rate);
}

void NorvoRequestRenderingResolution(unsigned width, unsigned height)
{
    ConsolePrintf("Requesting Resolution: %ux%u\n", width, height);
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->RequestResolution(static_cast<int>(width), static_cast<int>(height), true, -1);
}

void NorvoGetRenderingResolution(int* width, int* height)
{
    GetRenderingResolution(width, height);
}

void NorvoGetSystemResolution(int* width, int* height)
{
    if (width)
        *width = GetScreenStateIPhone().systemWidth;
    if (height)
        *height = GetScreenStateIPhone().systemHeight;
}

void NorvoReportViewSize(int width, int height, int orientation)
{
    SetSystemScreenSizeAndOrientation(width, height, orientation);
}

void NorvoSetMainDisplayBuffers(int width, int height)
{
    SetScreenRenderingSize(width, height);
    // Cameras and screenshots take the window from here.
    if (IsRenderManager())
        GetRenderManager().SetWindowRect(Rectf(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)));
}

bool NorvoIsOrientationEnabled(int orientationBit)
{
    const ScreenManager* screen = GetScreenManagerPtr();
    return screen && screen->IsOrientationEnabled(orientationBit);
}

int NorvoRequestedOrientation()
{
    return GetScreenStateIPhone().requestedOrientation;
}

void NorvoPresentCallback()
{
    AppControllerNotifyPresent();
}

void NorvoADBannerClicked()
{
    SetBannerClickedPending();
}

void NorvoADBannerLoaded()
{
    SetBannerLoadedPending();
}

void NorvoADInterstitialLoaded()
{
    SetInterstitialLoadedPending();
}

void NorvoInputFrame()
{
    if (NorvoIsPaused())
        return;
    UpdateGyroscopeData();
    InputFrameStep();
}

void NorvoSendTouchesBegin(const PlatformTouch* touches, size_t count, const void* const* allTouches, size_t allCount)
{
    SendTouches(touches, count, allTouches, allCount);
}

void NorvoSendTouchesEnded(const PlatformTouch* touches, size_t count, const void* const* allTouches, size_t allCount)
{
    SendTouches(touches, count, allTouches, allCount);
}

void NorvoSendTouchesCancelled(const PlatformTouch* touches, size_t count, const void* const* allTouches,
                               size_t allCount)
{
    SendTouches(touches, count, allTouches, allCount);
}

void NorvoSendTouchesMoved(const PlatformTouch* touches, size_t count, const void* const* allTouches, size_t allCount)
{
    SendTouches(touches, count, allTouches, allCount);
}
