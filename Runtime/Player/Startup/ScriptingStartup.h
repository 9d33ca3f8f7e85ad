#pragma once
// The first start-up step of the player: the scripting runtime, started before the engine reads
// "mainData" (the manager read from it then loads the assemblies). Main thread.
#include <string>

// The runtime path: the data folder joined with "Managed".
std::string GetManagedFolder(const std::string& dataFolder);
// Starts the runtime through ScriptingServices::initialize. A data folder without a
// "Managed" folder, or no hook, means a player without scripts (true, nothing started). False only
// when the runtime was asked to start and could not; the program then ends.
bool PlayerInitScripting(const std::string& dataFolder);
