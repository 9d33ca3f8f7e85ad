/*
 * Holds the single player record, created on the first call.
 */
#include "Runtime/Player/Startup/PlayerState.h"

PlayerState& GetPlayerState()
{
    static PlayerState s_State;
    return s_State;
}
