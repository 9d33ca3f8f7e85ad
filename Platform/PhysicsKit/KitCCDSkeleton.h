#pragma once
// A CCD skeleton: a small closed mesh inside a shape, in the shape's frame, that the scene sweeps from
// a body's pose before a sub-step to its pose after it so a fast body stops at a thin wall instead of
// passing through (Scene, continuous collision). The SDK creates and releases skeletons
// (Sdk::CreateCCDSkeleton); shapes only refer to them. Main thread.
#include <cstdint>
#include <vector>

#include "Platform/PhysicsKit/KitTypes.h"

class btConvexHullShape;

namespace PhysicsKit
{
// An indexed triangle mesh as the caller holds it: vertices of three floats, triangles of three 32-bit
// indices, each at its stride.
struct SimpleTriangleMesh
{
    uint32_t numVertices = 0;
    uint32_t numTriangles = 0;
    uint32_t pointStrideBytes = 12;
    uint32_t triangleStrideBytes = 12;
    const void* points = nullptr;
    const void* triangles = nullptr;
    uint32_t flags = 0; // none are defined
};

class CCDSkeleton
{
  public:
    CCDSkeleton(std::vector<Vector3f> vertices, std::vector<uint32_t> indices);
    ~CCDSkeleton();
    CCDSkeleton(const CCDSkeleton&) = delete;
    CCDSkeleton& operator=(const CCDSkeleton&) = delete;

    uint32_t GetVertexCount() const { return static_cast<uint32_t>(m_Vertices.size()); }
    uint32_t GetTriangleCount() const { return static_cast<uint32_t>(m_Indices.size() / 3); }
    const Vector3f* GetVertices() const { return m_Vertices.data(); }
    const uint32_t* GetTriangle(uint32_t i) const { return &m_Indices[static_cast<size_t>(i) * 3]; }
    // The swept volume: the hull of the vertices, which is the mesh itself for the convex skeletons
    // colliders build.
    const btConvexHullShape& GetHull() const { return *m_Hull; }

  private:
    std::vector<Vector3f> m_Vertices;
    std::vector<uint32_t> m_Indices;
    btConvexHullShape* m_Hull; // owned
};
} // namespace PhysicsKit
