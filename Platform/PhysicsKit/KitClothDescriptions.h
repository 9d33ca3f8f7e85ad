#pragma once
// Creation records and flag words of the kit's cloth, with the kit's defaults. The kit writes a
// cloth's results after every step straight into the caller's arrays named by ClothMeshData.
#include <cstdint>

#include "Platform/PhysicsKit/KitTypes.h"

namespace PhysicsKit
{
class ClothMesh;

enum ClothFlags : uint32_t
{
    kClothPressure = 0x1,
    kClothStatic = 0x2,           // particles keep their place
    kClothDisableCollision = 0x4, // no collision with the scene's shapes
    kClothSelfCollision = 0x8,
    kClothGravity = 0x20,
    kClothBending = 0x40,
    kClothDamping = 0x100,
    kClothCollisionTwoWay = 0x200, // collisions push dynamic bodies back
    kClothTearable = 0x1000,
};

enum ClothAttachmentFlags : uint32_t
{
    kClothAttachmentTwoWay = 0x1,
    kClothAttachmentTearable = 0x2,
};

enum ClothMeshFlags : uint32_t
{
    kClothMesh16BitIndices = 0x2,
    kClothMeshTearable = 0x100,
};

enum ClothMeshDataFlags : uint32_t
{
    kClothMeshData16BitIndices = 0x1,
};

struct ClothMeshDescription
{
    uint32_t numVertices = 0;
    uint32_t numTriangles = 0;
    uint32_t pointStrideBytes = 12;
    uint32_t triangleStrideBytes = 6;
    const void* points = nullptr;    // 3 floats per vertex
    const void* triangles = nullptr; // 3 indices per triangle, 16-bit with kClothMesh16BitIndices
    uint32_t flags = 0;              // ClothMeshFlags
};

// Where the kit writes a step's results. Counts are written through their pointers; a null array is
// not written. Vertices beyond the maximum are never created, so tearing stops at the capacity.
struct ClothMeshData
{
    void* positions = nullptr;
    void* normals = nullptr;
    uint32_t positionStrideBytes = 12;
    uint32_t normalStrideBytes = 12;
    uint32_t maxVertices = 0;
    uint32_t* numVertices = nullptr;
    void* indices = nullptr;
    uint32_t indexStrideBytes = 2;
    uint32_t maxIndices = 0;
    uint32_t* numIndices = nullptr;
    // Per vertex, the vertex it was split from (itself for the mesh's own).
    void* parentIndices = nullptr;
    uint32_t parentIndexStrideBytes = 2;
    uint32_t maxParentIndices = 0;
    uint32_t* numParentIndices = nullptr;
    uint32_t flags = 0; // ClothMeshDataFlags
};

struct ClothDescription
{
    ClothMesh* clothMesh = nullptr;
    Pose globalPose; // places the mesh's vertices
    float thickness = 0.01f;
    float selfCollisionThickness = 0.2f;
    float density = 1;
    float bendingStiffness = 1;
    float stretchingStiffness = 1;
    float hardStretchLimitationFactor = 1;
    float dampingCoefficient = 0.5f;
    float friction = 0.5f;
    float pressure = 1;
    float tearFactor = 1.5f;
    float collisionResponseCoefficient = 0.2f;
    float attachmentResponseCoefficient = 0.2f;
    float attachmentTearFactor = 1.5f;
    float toFluidResponseCoefficient = 1;
    float fromFluidResponseCoefficient = 1;
    float minAdhereVelocity = 1;
    int solverIterations = 5;
    int hierarchicalSolverIterations = 2;
    Vector3f externalAcceleration = Vector3f(0, 0, 0);
    Vector3f windAcceleration = Vector3f(0, 0, 0);
    float wakeUpCounter = 0.4f;     // seconds of rest before the cloth may sleep
    float sleepLinearVelocity = -1; // negative: the kit's
    uint16_t collisionGroup = 0;    // 0..31
    uint32_t groupsMask[4] = {0, 0, 0, 0};
    Vector3f validBoundsMin = Vector3f(3.4028235e38f, 3.4028235e38f, 3.4028235e38f);
    Vector3f validBoundsMax = Vector3f(-3.4028235e38f, -3.4028235e38f, -3.4028235e38f);
    float relativeGridSpacing = 0.25f;
    uint32_t flags = kClothGravity; // ClothFlags
    ClothMeshData meshData;
    void* userData = nullptr;
};

// Per-vertex limits of a cloth that follows targets (four floats, 16 bytes).
struct ClothConstrainCoefficients
{
    float maxDistance = 0.05f; // how far the particle may leave its target
    float maxDistanceBias = 0; // moves the allowed sphere along the target normal, in max distances
    float collisionSphereRadius = 0.5f;
    float collisionSphereDistance = 0; // the forbidden sphere sits this far behind the target
};
} // namespace PhysicsKit
