#include "Classes/ApplicationShell.h"

#include "Classes/AppControllerNotifications.h"
#include "Classes/Norvo/PlayerEntryPoints.h"
#include "Classes/UI/OrientationSupport.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/PlatformIOS/PlatformShellHooks.h"
#include "Runtime/Player/Services/GraphicsServices.h"
#include "Runtime/Player/Services/ShellServices.h"

namespace
{
bool s_ScreenCanDarken = true;

bool GetScreenCanDarken()
{
    return s_ScreenCanDarken;
}

void SetScreenCanDarken(bool canDarken)
{
    s_ScreenCanDarken = canDarken;
}

// The frame's present step: the device finishes its frame, then the shell shows it. The device does
// not call the shell itself on this platform, so a frame without a device is shown as well.
void PresentFrame()
{
    if (IsGfxDevice())
        GetGfxDevice().PresentFrame();
    NorvoPresentCallback();
}
} // namespace

void InstallApplicationShell()
{
    GetShellServices().notifyFramerateChange = &AppControllerNotifyFramerateChange;
    PlatformShellHooks& hooks = GetPlatformShellHooks();
    hooks.requestOrientationRefresh = &RequestOrientationRefresh;
    hooks.getScreenCanDarken = &GetScreenCanDarken;
    hooks.setScreenCanDarken = &SetScreenCanDarken;
    GetGraphicsServices().present = &PresentFrame;
}

void ResetApplicationShell()
{
    s_ScreenCanDarken = true;
}
