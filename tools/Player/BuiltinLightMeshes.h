#pragma once
// The light pre-pass path's share of the built-in resources file: its light volume meshes.
#include <vector>

class Object;
class SerializedFileWriter;

// The new meshes are appended to `objects`, whose owner destroys them after writing.
void AddBuiltinLightMeshes(SerializedFileWriter& writer, std::vector<Object*>& objects);
