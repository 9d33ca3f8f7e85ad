#pragma once
// The sprites' share of the built-in resources file: "Sprites-Default.mat" on the built-in sprite
// shader, which the sprite renderers take as their default material.
#include <vector>

class Object;
class SerializedFileWriter;

// Adds the material to the writer when `objects` holds the "Sprites-Default.shader" shader; the new
// material is appended to `objects`, whose owner destroys it after writing.
void AddBuiltinSpriteResources(SerializedFileWriter& writer, std::vector<Object*>& objects);
