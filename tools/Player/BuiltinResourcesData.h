#pragma once
// The player's built-in resources file ("norvo default resources"): every row of the built-in
// resources table that this build can make, under the row's local id. Today these are the shaders
// whose sources the engine carries, the sprites' default material and the default font with its
// texture and material; other rows stay out, and the engine reports them as missing when asked for one.
#include <string>

// Builds a registry of its own, writes the file and empties the registry again. Call while no engine
// runs. False when the file cannot be written (the reason in error when given); a row left out for a
// missing input (the installed default font) is said in warning.
bool WriteBuiltinResourcesData(const std::string& path, std::string* error = nullptr, std::string* warning = nullptr);
