#pragma once
// Engine start-up in two stages on the main thread: without graphics at launch (settings managers read
// from "mainData"), with graphics at the first activation (job scheduler, handler tables, every global
// manager), then the first scene. Failures print their console line and answer false; the program
// decides how to end (the player exits with code 1).
#include <string>

// Needs a regular file "mainData" in dataFolder; creates the persistent manager, makes dataFolder the
// base of relative paths, initialises the engine and preloads the five settings managers.
bool PlayerInitEngineNoGraphics(const std::string& dataFolder, const std::string& bundleFolder);
void SetupBuiltinResourcePaths(const std::string& bundleFolder);
// Always true.
bool InitializeEngineNoGraphics();
// Runs its body once per process (the job scheduler lives until ShutdownEngine); always true.
bool InitializeEngineGraphics();
bool PlayerInitEngineGraphics();
void PlayerLoadFirstLevel();

// ShutdownEngine destroys what InitializeEngineGraphics made, so a later start runs it again.
void MarkEngineGraphicsShutDown();

// The built-in classes of this library and the ones below it. The application's class registration
// (installed by its assembly point) calls it before registering the classes of the libraries above.
void RegisterPlayerBuiltinClasses();
