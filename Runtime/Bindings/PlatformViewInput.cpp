/*
 * Keeps the shell's alert slot in a function-local static and asks it only when the Game Center
 * panel is closed.
 */
#include "Runtime/Bindings/PlatformViewInput.h"

PlatformViewBindingServices& GetPlatformViewBindingServices()
{
    static PlatformViewBindingServices services;
    return services;
}

bool PlatformViewTakesTouches()
{
    const PlatformViewBindingServices& services = GetPlatformViewBindingServices();
    return IsGameCenterPanelOpen() || (services.alertShown && services.alertShown());
}
