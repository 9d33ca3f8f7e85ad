#pragma once
// The primitives' share of the built-in resources file: the meshes GameObject.CreatePrimitive shows
// (a unit cube, a unit quad, a 10 × 10 plane on 11 × 11 vertices and a unit UV sphere), each with
// normals and one UV set, wound clockwise seen from outside.
#include <vector>

class Object;
class SerializedFileWriter;

// The new meshes are appended to `objects`, whose owner destroys them after writing.
void AddBuiltinPrimitiveMeshes(SerializedFileWriter& writer, std::vector<Object*>& objects);
