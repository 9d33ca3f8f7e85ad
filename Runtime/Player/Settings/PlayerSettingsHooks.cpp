/*
 * Keeps one process-wide copy of the hooks; until it is set, every pointer is null.
 */
#include "Runtime/Player/Settings/PlayerSettingsHooks.h"

namespace
{
PlayerSettingsHooks s_SettingsHooks;
}

void SetPlayerSettingsHooks(const PlayerSettingsHooks& hooks)
{
    s_SettingsHooks = hooks;
}

const PlayerSettingsHooks& GetPlayerSettingsHooks()
{
    return s_SettingsHooks;
}
