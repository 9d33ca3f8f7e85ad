#include "Runtime/PlatformIOS/ScreenManager.h"

#include "Runtime/PlatformIOS/PlatformShellHooks.h"

namespace
{
ScreenManager* s_ScreenManager = nullptr;
}

void ScreenManager::RequestResolution(int width, int height, bool fullScreen, int refreshRate)
{
    m_Pending.width = width;
    m_Pending.height = height;
    m_Pending.fullScreen = fullScreen ? 1 : 0;
    m_Pending.refreshRate = refreshRate;
}

void ScreenManager::ApplyPendingRequests()
{
    if (!HasPendingResolution())
        return;
    const PendingResolution pending = m_Pending;
    m_Pending = PendingResolution();
    SetResolutionImmediate(pending.width, pending.height, pending.fullScreen == 1, pending.refreshRate);
}

bool ScreenManager::SetResolutionImmediate(int, int, bool, int)
{
    return true;
}

ScreenResolution ScreenManager::GetCurrentResolution() const
{
    ScreenResolution resolution;
    resolution.width = GetWidth();
    resolution.height = GetHeight();
    resolution.refreshRate = 60;
    return resolution;
}

void ScreenManager::SetAllowedOrientation(int bit, bool allowed)
{
    if (allowed)
        m_AutorotationMask |= bit;
    else
        m_AutorotationMask &= ~bit;
    if (GetPlatformShellHooks().requestOrientationRefresh)
        GetPlatformShellHooks().requestOrientationRefresh();
}

ScreenManager* GetScreenManagerPtr()
{
    return s_ScreenManager;
}

void SetScreenManager(ScreenManager* manager)
{
    if (s_ScreenManager == manager)
        return;
    delete s_ScreenManager;
    s_ScreenManager = manager;
}
