#include "Platform/GameController/GameControllerKit.h"

namespace
{
GameControllerKit* g_InstalledControllerKit = nullptr;
}

GameControllerKit* GetGameControllerKit()
{
    return g_InstalledControllerKit;
}

void SetGameControllerKit(GameControllerKit* kit)
{
    g_InstalledControllerKit = kit;
}
