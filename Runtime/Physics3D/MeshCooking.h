#pragma once
// Cooking of meshes into kit collision meshes. Kind 1 cooks a convex hull, any other kind a triangle
// mesh. Transform flags other than 0 move the vertices by the matrix first; flag 4 (the matrix mirrors)
// also flips the triangles' winding. Failures are logged and answered with false or null. Main thread.
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Math/Vector3f.h"

class Matrix4x4f;
class Mesh;
class MemoryStream;

namespace PhysicsKit
{
class Stream;
}

enum CookedMeshKind
{
    kCookTriangleMesh = 0,
    kCookConvexMesh = 1,
};

enum : uint32_t
{
    kCookFlipWinding = 4,
};

// The mesh's positions (equal ones welded) and its triangles; false, logged, for a mesh without CPU
// data or with a submesh of lines or points.
bool ExtractCollisionData(const Mesh& mesh, std::vector<Vector3f>& vertices, std::vector<uint16_t>& indices);
// The same, with the welded vertex of every mesh vertex in `remap` (the identity when nothing welds)
// and, when asked, the triangles against the mesh's own vertices.
bool ExtractCollisionData(const Mesh& mesh, std::vector<Vector3f>& vertices, std::vector<uint16_t>& indices,
                          std::vector<uint16_t>& remap, std::vector<uint16_t>* meshIndices = nullptr);

bool CookMeshIntoStream(const Mesh& mesh, int kind, const Matrix4x4f& matrix, uint32_t transformFlags,
                        PhysicsKit::Stream& stream);
// The kit mesh (a PhysicsKit::ConvexMesh for kind 1, else a PhysicsKit::TriangleMesh); null on failure.
void* CookAndCreateMesh(const Mesh& mesh, int kind, const Matrix4x4f& matrix, uint32_t transformFlags);
// A new owned stream holding the cooked mesh, or null when cooking failed. Free it with ReleaseStream.
MemoryStream* CookMeshToNewStream(const Mesh& mesh, int kind);
void ReleaseStream(MemoryStream* stream);

// Kit meshes from cooked streams and their release; null without a kit or for a bad stream.
void* CreateMeshFromStream(int kind, PhysicsKit::Stream& stream);
void ReleaseTriangleMesh(void* mesh);
void ReleaseConvexMesh(void* mesh);
