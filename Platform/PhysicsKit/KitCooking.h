#pragma once
// Mesh cooking: triangle and convex meshes into the kit's cooked stream format, which
// Sdk::CreateTriangleMesh and Sdk::CreateConvexMesh read back. InitCooking must succeed before
// cooking; errors go to the output stream given there. Any thread, one cook at a time.
#include <cstdint>

namespace PhysicsKit
{
struct ClothMeshDescription;
class UserAllocator;
class OutputStream;
class Stream;

struct TriangleMeshDescription
{
    uint32_t numVertices = 0;
    uint32_t numTriangles = 0;
    uint32_t pointStrideBytes = 12;
    uint32_t triangleStrideBytes = 12;
    const void* points = nullptr;    // 3 floats per vertex
    const void* triangles = nullptr; // 3 indices per triangle, 16-bit with kMesh16BitIndices, else 32-bit
    uint32_t flags = 0;              // MeshFlags
    const void* materialIndices = nullptr;
    int heightFieldVerticalAxis = 255; // 255: not a height field
    float convexEdgeThreshold = 0.001f;
};

struct ConvexMeshDescription
{
    uint32_t numVertices = 0;
    uint32_t pointStrideBytes = 12;
    const void* points = nullptr;
    uint32_t flags = 0; // ConvexFlags
};

bool InitCooking(UserAllocator* allocator, OutputStream* output);
void CloseCooking();
bool IsCookingInitialized();

bool CookTriangleMesh(const TriangleMeshDescription& description, Stream& stream);
bool CookConvexMesh(const ConvexMeshDescription& description, Stream& stream);
// A cloth mesh: its vertices and triangles as given (16-bit indices with kClothMesh16BitIndices).
bool CookClothMesh(const ClothMeshDescription& description, Stream& stream);
} // namespace PhysicsKit
