#include "Runtime/PlatformIOS/PlatformIOSServices.h"

#include "Runtime/PlatformIOS/PendingPlatformEvents.h"
#include "Runtime/PlatformIOS/PlatformShellHooks.h"
#include "Runtime/PlatformIOS/PluginMessageDelivery.h"
#include "Runtime/PlatformIOS/ScreenManagerIPhone.h"
#include "Runtime/PlatformIOS/ScreenStateIPhone.h"
#include "Runtime/Player/Services/ScreenServices.h"
#include "Runtime/Player/Services/ShellServices.h"

namespace
{
void CreateScreenManager()
{
    SetScreenManager(new ScreenManagerIPhone);
}
void DestroyScreenManager()
{
    SetScreenManager(nullptr);
}
int ScreenWidth()
{
    return GetScreenManagerPtr() ? GetScreenManagerPtr()->GetWidth() : 0;
}
int ScreenHeight()
{
    return GetScreenManagerPtr() ? GetScreenManagerPtr()->GetHeight() : 0;
}
void ApplyPendingScreenRequests()
{
    if (GetScreenManagerPtr())
        GetScreenManagerPtr()->ApplyPendingRequests();
}
} // namespace

void InstallPlatformIOSServices()
{
    ScreenServices& screen = GetScreenServices();
    screen.create = &CreateScreenManager;
    screen.destroy = &DestroyScreenManager;
    screen.width = &ScreenWidth;
    screen.height = &ScreenHeight;
    screen.applyPendingRequests = &ApplyPendingScreenRequests;
    ShellServices& shell = GetShellServices();
    shell.deliverPluginMessages = &DeliverQueuedPluginMessages;
    shell.deliverPlatformEvents = &DeliverPendingPlatformEvents;
    InstallDefaultPlatformEventHandlers(nullptr);
}

void ResetPlatformIOSServices()
{
    SetScreenManager(nullptr);
    ResetScreenStateIPhone();
    ClearPendingPlatformEvents();
    GetPlatformEventHandlers() = PlatformEventHandlers();
    GetPlatformShellHooks() = PlatformShellHooks();
}
