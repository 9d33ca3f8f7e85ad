/*
 * Keeps the single subsystem record in a function-local static, built on first call.
 */
#include "Runtime/Player/Loop/PlayerSubsystemHooks.h"

PlayerSubsystemHooks& GetPlayerSubsystemHooks()
{
    static PlayerSubsystemHooks s_Hooks;
    return s_Hooks;
}
