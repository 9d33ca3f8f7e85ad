#pragma once
// The game-controller framework: the list of connected controllers, refreshed by Update. The process
// uses one kit (GetGameControllerKit): none (the framework missing) until the shell or a test
// installs one. Main thread only.
#include <vector>

class GCController;

class GameControllerKit
{
  public:
    virtual ~GameControllerKit() = default;
    // Picks up connections, disconnections and input since the last call; may call pause handlers.
    virtual void Update() = 0;
    virtual const std::vector<GCController*>& Controllers() = 0;
};

// Null when none is installed. Not owned.
GameControllerKit* GetGameControllerKit();
void SetGameControllerKit(GameControllerKit* kit);

// Over SDL2's game controllers; null with nothing initialised when SDL's controller support cannot start.
// Owned by the caller; SDL's controller subsystem ends with it.
GameControllerKit* CreateSdlGameControllerKit();
