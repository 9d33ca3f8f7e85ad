/*
 * Connects the platform layer to the player by storing plain functions in the service tables the
 * player calls through. The screen functions look the manager up on every call, so they can be
 * installed before it exists and are harmless without it. Installation creates no screen manager;
 * that happens when the player calls the create slot. Resetting releases the manager and clears
 * the state the library keeps between runs.
 */
#include "Runtime/PlatformIOS/PlatformIOSServices.h"

#include "Runtime/PlatformIOS/Device/DeviceInformation.h"
#include "Runtime/PlatformIOS/Device/DeviceQueries.h"
#include "Runtime/PlatformIOS/GameCenter/GameCenterState.h"
#include "Runtime/PlatformIOS/Notifications/NotificationServices.h"
#include "Runtime/PlatformIOS/PendingPlatformEvents.h"
#include "Runtime/PlatformIOS/PlatformShellHooks.h"
#include "Runtime/PlatformIOS/PluginMessageDelivery.h"
#include "Runtime/PlatformIOS/PluginMessageQueue.h"
#include "Runtime/PlatformIOS/ScreenManagerIPhone.h"
#include "Runtime/PlatformIOS/ScreenStateIPhone.h"
#include "Runtime/PlatformIOS/Statistics/HardwareStatistics.h"
#include "Runtime/PlatformIOS/SystemFonts/SystemFontServices.h"
#include "Runtime/Player/Services/GraphicsServices.h"
#include "Runtime/Player/Services/ScreenServices.h"
#include "Runtime/Player/Services/ShellServices.h"
#include "Runtime/Player/Settings/QualitySettingsHooks.h"
#include "Runtime/Player/WWW/WWW.h"

namespace
{
// Without a screen manager both dimensions answer 0, which callers must not divide by.
int ScreenWidth()
{
    return GetScreenManagerPtr() ? GetScreenManagerPtr()->GetWidth() : 0;
}
int ScreenHeight()
{
    return GetScreenManagerPtr() ? GetScreenManagerPtr()->GetHeight() : 0;
}
void UpdateScreen()
{
    if (GetScreenManagerPtr())
        GetScreenManagerPtr()->Update();
}
void SetCursorInsideWindow(bool inside)
{
    if (GetScreenManagerPtr())
        GetScreenManagerPtr()->SetCursorInsideWindow(inside);
}
// Pausing and quitting take the cursor lock away.
void SetAllowCursorLock(bool allow)
{
    if (GetScreenManagerPtr())
        GetScreenManagerPtr()->SetAllowCursorLock(allow);
}
// The frame's system events and the local notifications that fell due since the last frame. The Game
// Center answers that arrived come near the end of the frame, on their own slot.
void DeliverPlatformEvents()
{
    // The event handlers run first, so a notification that falls due in this frame is not yet in
    // the received list when they are called.
    DeliverPendingPlatformEvents();
    NotificationServices::DeliverDueLocalNotifications();
}
void* SendStatisticsReport()
{
    return SendHardwareStatistics();
}
// The slot carries the request as an untyped pointer and the cast back is unchecked, so only a
// pointer obtained from SendStatisticsReport may be passed.
void ReleaseStatisticsReport(void* request)
{
    ReleaseHardwareStatisticsRequest(static_cast<WWW*>(request));
}
void SetShowCursor(bool show)
{
    if (GetScreenManagerPtr())
        GetScreenManagerPtr()->SetShowCursor(show);
}

// Answers false without a screen manager and leaves the state untouched, so the caller must not
// read it then.
bool GetResolutionState(ScreenResolutionState& state)
{
    const ScreenManager* screen = GetScreenManagerPtr();
    if (!screen)
        return false;
    // The requested and the current values are reported side by side, so the caller can tell a
    // change still waiting from one that is in effect.
    const ScreenManager::PendingResolution& pending = screen->GetPendingResolution();
    state.requestedWidth = pending.width;
    state.requestedHeight = pending.height;
    state.requestedFullScreen = pending.fullScreen;
    state.requestedRefreshRate = pending.refreshRate;
    const ScreenResolution current = screen->GetCurrentResolution();
    state.width = current.width;
    state.height = current.height;
    state.fullScreen = screen->IsFullscreen();
    state.refreshRate = current.refreshRate;
    return true;
}

void RequestResolution(int width, int height, bool fullScreen, int refreshRate)
{
    // With no screen manager the request is dropped, not remembered for a later one.
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->RequestResolution(width, height, fullScreen, refreshRate);
}
} // namespace

void InstallPlatformIOSServices()
{
    ScreenServices& screen = GetScreenServices();
    screen.create = &InitScreenManager;
    screen.destroy = &ReleaseScreenManager;
    screen.width = &ScreenWidth;
    screen.height = &ScreenHeight;
    screen.applyPendingRequests = &UpdateScreen;
    screen.setMouseInside = &SetCursorInsideWindow;
    screen.setCursorLocked = &SetAllowCursorLock;
    screen.setCursorVisible = &SetShowCursor;
    ShellServices& shell = GetShellServices();
    shell.deliverPluginMessages = &DeliverQueuedPluginMessages;
    // Made here, before any plug-in can send from another thread.
    GetPluginMessageQueue();
    shell.deliverPlatformEvents = &DeliverPlatformEvents;
    shell.deliverGameCenterCallback = &DeliverPendingGameCenterCallback;
    shell.deviceGeneration = &GetIOSDeviceGeneration;
    // No completion is given here, so an authorisation event is taken and dropped until another
    // caller fills that slot.
    InstallDefaultPlatformEventHandlers(nullptr);
    ScreenResolutionHooks resolution;
    resolution.getResolutionState = &GetResolutionState;
    resolution.requestResolution = &RequestResolution;
    SetScreenResolutionHooks(resolution);
    InstallSystemFontServices();
    GetGraphicsServices().sendHardwareStatistics = &SendStatisticsReport;
    GetGraphicsServices().releaseHardwareStatisticsRequest = &ReleaseStatisticsReport;
}

// Does not itself empty the slots that installation filled in the screen, shell and graphics
// tables, so those functions can still be called afterwards.
void ResetPlatformIOSServices()
{
    ReleaseScreenManager();
    ResetScreenStateIPhone();
    ClearPendingPlatformEvents();
    // Assigning a fresh table through the reference nulls every slot. Until the handlers are
    // installed again, a delivered event clears its flag and calls nobody; the shell hooks below
    // fall back to null in the same way.
    GetPlatformEventHandlers() = PlatformEventHandlers();
    GetPlatformShellHooks() = PlatformShellHooks();
    ResetDeviceInformation();
    ResetDeviceQueries();
    ResetSystemFontServices();
    ResetHardwareStatisticsSettings();
    NotificationServices::Reset();
    GameCenterState::Destroy();
}
