/*
 * Keeps the single hook record in a function-local static, built on first call.
 */
#include "Runtime/Player/Loop/PlayerLoopHooks.h"

PlayerLoopHooks& GetPlayerLoopHooks()
{
    static PlayerLoopHooks s_Hooks;
    return s_Hooks;
}
