/*
 * Holds the single hooks table, created empty on first use.
 */
#include "Runtime/PlatformIOS/PlatformShellHooks.h"

PlatformShellHooks& GetPlatformShellHooks()
{
    static PlatformShellHooks hooks;
    return hooks;
}
