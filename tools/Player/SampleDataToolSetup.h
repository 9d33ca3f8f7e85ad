#pragma once
// What the data tool needs of this build's libraries to build scenes, shared with the checks that build
// the game's scenes outside it: the classes of the scenes' objects and the global managers (the physics
// settings, the particles, the scripting manager and the audio classes where those libraries are built),
// and the generators of the game's content.
#include <string>

class SceneBuilder;

void RegisterSampleToolClasses();
// The content generators, reading their sources from contentFolder (empty: the working folder).
void AddSampleToolGenerators(SceneBuilder& builder, const std::string& contentFolder);
