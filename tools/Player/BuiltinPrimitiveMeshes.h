#pragma once
// The primitives' share of the built-in resources file: the meshes GameObject.CreatePrimitive shows
// (a unit cube, a unit quad, a 10 × 10 plane on 11 × 11 vertices, a unit UV sphere, and a capsule and a
// cylinder of radius 0.5 and height 2), each with normals and one UV set, wound clockwise seen from
// outside. The older rows of the sphere, plane, capsule and cylinder carry the same shapes.
#include <vector>

class Object;
class SerializedFileWriter;

// The new meshes are appended to `objects`, whose owner destroys them after writing.
void AddBuiltinPrimitiveMeshes(SerializedFileWriter& writer, std::vector<Object*>& objects);
