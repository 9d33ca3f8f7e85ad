#pragma once
// The array-fill generator of the sample scenes, for arrays too long to write an element a line:
//   make fillarray "layers.0.chunkSet.chunks.0.tiles" 64 1 -1 10 3 11 3
// Sets the array at the quoted path to <count> elements, each of <parts> numbers (1 for a number or
// a Color32, packed as r + 256 g + 65536 b + 16777216 a; 3 for a Vector3), all given the default
// numbers that follow; then groups of an element index and its <parts> numbers override single elements.
#include <string>

class Object;
class SceneBuilder;
struct SceneSourceField;

bool MakeFillArray(Object& object, const SceneSourceField& make, const SceneBuilder& builder, std::string& error);
