#pragma once
// Engine shutdown on the main thread: the quit handshake, the loading thread, preferences and input,
// then the world and the engine in reverse order of start-up.

// False when a script cancelled a quit that was not forced; the player then runs again (pause state 0).
bool PlayerCleanup(bool destroyEngine, bool forceQuit);
void ShutdownEngine();
// Destroys every object in fixed passes. With keepMarked, objects with hide flag 4 (the keep mark) are
// spared where the passes allow it; the player settings manager (context 0) always stays.
void DestroyWorld(bool keepMarked);
