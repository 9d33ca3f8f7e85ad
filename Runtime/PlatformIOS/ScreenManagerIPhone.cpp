#include "Runtime/PlatformIOS/ScreenManagerIPhone.h"

#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/PlatformIOS/Device/DeviceInformation.h"
#include "Runtime/PlatformIOS/PlatformShellHooks.h"
#include "Runtime/PlatformIOS/ScreenStateIPhone.h"

void ScreenManagerIPhone::RequestResolution(int width, int height, bool fullScreen, int preferredRefreshRate)
{
    ScreenManager::RequestResolution(width, height, fullScreen, preferredRefreshRate);
    ScreenStateIPhone& state = GetScreenStateIPhone();
    if (width < 1 || height < 1)
    {
        state.requestedWidth = width;
        state.requestedHeight = height;
        return;
    }
    const int orientation = state.requestedOrientation == 5 ? state.orientation : state.requestedOrientation;
    const bool turn = (IsLandscapeLikeOrientation(orientation) && width < height) ||
                      (IsPortraitLikeOrientation(orientation) && height < width);
    state.requestedWidth = turn ? height : width;
    state.requestedHeight = turn ? width : height;
}

ScreenResolution ScreenManagerIPhone::GetCurrentResolution() const
{
    ScreenResolution resolution;
    resolution.width = GetScreenStateIPhone().width;
    resolution.height = GetScreenStateIPhone().height;
    resolution.refreshRate = 60;
    return resolution;
}

int ScreenManagerIPhone::GetSleepTimeout() const
{
    const PlatformShellHooks& hooks = GetPlatformShellHooks();
    const bool canDarken = !hooks.getScreenCanDarken || hooks.getScreenCanDarken();
    return canDarken ? 15 : -1;
}

void ScreenManagerIPhone::SetSleepTimeout(int timeout)
{
    if (GetPlatformShellHooks().setScreenCanDarken)
        GetPlatformShellHooks().setScreenCanDarken(timeout != -1);
}

int ScreenManagerIPhone::GetWidth() const
{
    return GetScreenStateIPhone().width;
}

int ScreenManagerIPhone::GetHeight() const
{
    return GetScreenStateIPhone().height;
}

float ScreenManagerIPhone::GetDPI() const
{
    return GetDeviceDPI();
}

void ScreenManagerIPhone::RequestOrientation(int orientation)
{
    ScreenManager::RequestOrientation(orientation);
    GetScreenStateIPhone().requestedOrientation = orientation;
    TurnRequestedSizeToOrientation(orientation);
}

int ScreenManagerIPhone::GetScreenOrientation() const
{
    return GetScreenStateIPhone().orientation;
}

void ScreenManagerIPhone::SetScreenOrientation(int)
{
    ConsolePrintf("DO NOT CALL ScreenManagerIPhone::SetScreenOrientation\n");
}

void ScreenManagerIPhone::RefreshInterfaceRotation()
{
    if (GetPlatformShellHooks().requestOrientationRefresh)
        GetPlatformShellHooks().requestOrientationRefresh();
}

void InitScreenManager()
{
    SetScreenManager(new ScreenManagerIPhone);
}
