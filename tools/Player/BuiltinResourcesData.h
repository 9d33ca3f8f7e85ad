#pragma once
// The player's built-in resources file ("norvo default resources"): every row of the built-in
// resources table that this build can make, under the row's local id: the shaders whose sources the
// engine carries, the sprites' default material, the default font with its texture and material, the
// light and primitive meshes, the images and GUI skin textures, and with the scripting bridge the four
// engine scripts and the default GUI skin. Rows left out are reported as missing when asked for.
#include <string>

// Builds a registry of its own, writes the file and empties the registry again. Call while no engine
// runs. False when the file cannot be written (the reason in error when given); a row left out for a
// missing input (the installed default font) is said in warning.
bool WriteBuiltinResourcesData(const std::string& path, std::string* error = nullptr, std::string* warning = nullptr);
