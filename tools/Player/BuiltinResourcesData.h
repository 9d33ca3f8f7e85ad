#pragma once
// The player's built-in resources file ("norvo default resources"): every row of the built-in
// resources table that this build can make, under the row's local id. Today these are the shaders
// whose sources the engine carries and the sprites' default material; other rows stay out, and the
// engine reports them as missing when asked for one.
#include <string>

// Builds a registry of its own, writes the file and empties the registry again. Call while no engine
// runs. False when the file cannot be written (the reason in error when given).
bool WriteBuiltinResourcesData(const std::string& path, std::string* error = nullptr);
