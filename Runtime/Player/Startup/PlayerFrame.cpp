/*
 * Runs one player loop unless paused, then checks the input manager's quit flag and, if it is set,
 * tears everything down.
 */
#include "Runtime/Player/Startup/PlayerFrame.h"

#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Player/Input/InputManager.h"
#include "Runtime/Player/Loop/PlayerLoop.h"
#include "Runtime/Player/Startup/EngineShutdown.h"
#include "Runtime/Player/Startup/PlayerState.h"

PlayerFrameResult PlayerRunFrameUntilQuit()
{
    if (GetPlayerState().pauseState != kPlayerRunning)
        return kPlayerFrameSkippedPaused;
    PlayerLoop();
    // Looked up after the loop, because the frame may have set the flag.
    InputManager* input = static_cast<InputManager*>(GetManagerPtrFromContext(ManagerContext::kInputManager));
    if (!input || !input->GetShouldQuit())
        return kPlayerFrameRan;
    // Forced, so scripts cannot cancel the quit at this point.
    PlayerCleanup(true, true);
    return kPlayerFrameQuit;
}
