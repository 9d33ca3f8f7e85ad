/*
 * Binds the controller's table of function pointers to the real engine functions, and implements
 * the table's shutdown entry.
 */
#include "Classes/PlayerEntryPointTable.h"

#include "Classes/EngineAssembly.h"
#include "Classes/Norvo/EntryPoints/PlayerEntryPoints.h"
#include "Classes/Norvo/EntryPoints/PlayerServiceEntryPoints.h"
#include "Runtime/Player/Startup/EngineShutdown.h"
#include "Runtime/Player/Startup/RuntimeStatic.h"

const PlayerEntryPointTable& GetPlayerEntryPointTable()
{
    // Built on the first call and kept for the life of the process, so callers may hold the
    // returned reference, as the controller does.
    static const PlayerEntryPointTable table = []
    {
        // Members start out null, so an entry added to the struct stays null here until it gets
        // its own assignment.
        PlayerEntryPointTable t;
        t.startEngine = &PlayerStartEngineFromDataFolder;
        t.startGraphics = &PlayerStartGraphics;
        t.loadStartLevel = &PlayerLoadStartLevel;
        t.shutdown = &PlayerShutdown;
        t.inputFrame = &NorvoInputFrame;
        t.runFrame = &PlayerRunFrame;
        t.runFrameEvenIfPaused = &PlayerRunFrameEvenIfPaused;
        t.setFocus = &NorvoSetFocus;
        t.setPaused = &NorvoSetPaused;
        t.isPaused = &NorvoIsPaused;
        t.requestedOrientation = &NorvoRequestedOrientation;
        t.targetFrameRate = &NorvoTargetFrameRate;
        t.isRenderingAPIAllowed = &NorvoIsRenderingAPIAllowed;
        t.finishRendering = &NorvoFinishRendering;
        return t;
    }();
    return table;
}

void PlayerShutdown()
{
    // The engine's cleanup comes before the reset, while the installed services are still in
    // place.
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
}
