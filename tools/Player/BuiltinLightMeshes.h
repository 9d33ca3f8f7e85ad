#pragma once
// The light pre-pass path's share of the built-in resources file: the closed meshes it draws light
// volumes with. "icosahedron.fbx" and "icosphere.fbx" enclose the unit sphere (a point light scales
// them by its range); "pyramid.fbx" has its apex at the origin and its base corners at (+-1, +-1, 1)
// (a spot light scales x and y by range / cotangent and z by range). Faces wind clockwise seen from
// outside, as the engine's other meshes.
#include <vector>

class Object;
class SerializedFileWriter;

// The new meshes are appended to `objects`, whose owner destroys them after writing.
void AddBuiltinLightMeshes(SerializedFileWriter& writer, std::vector<Object*>& objects);
