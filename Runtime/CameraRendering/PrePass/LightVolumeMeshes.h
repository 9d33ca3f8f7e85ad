#pragma once
// The closed meshes the light pre-pass path draws light volumes with, as the built-in resources
// file carries them. "icosahedron.fbx" and "icosphere.fbx" enclose the unit sphere (a point light
// scales them by its range); "pyramid.fbx" has its apex at the origin and its base corners at
// (+-1, +-1, 1) (a spot light scales x and y by range / cotangent and z by range). Faces wind
// clockwise seen from outside, as the engine's other meshes.
class Mesh;

const int kLightVolumeMeshCount = 3;
extern const char* const kLightVolumeMeshNames[kLightVolumeMeshCount];

// Fills the mesh with the named volume's vertices and triangles; false for a name that is none.
bool BuildLightVolumeMesh(const char* name, ::Mesh& mesh);
