#pragma once
// Shared collision geometry, created from cooked streams or descriptions by the SDK and released
// through it. A mesh must outlive every shape made from it. Height fields: KitHeightField.h.
#include <cstdint>
#include <vector>

#include "Platform/PhysicsKit/KitTypes.h"

class btBvhTriangleMeshShape;
class btConvexHullShape;
class btTriangleIndexVertexArray;

namespace PhysicsKit
{
class TriangleMesh
{
  public:
    TriangleMesh(std::vector<Vector3f> vertices, std::vector<uint32_t> indices);
    ~TriangleMesh();
    TriangleMesh(const TriangleMesh&) = delete;
    TriangleMesh& operator=(const TriangleMesh&) = delete;

    uint32_t GetVertexCount() const { return static_cast<uint32_t>(m_Vertices.size()); }
    uint32_t GetTriangleCount() const { return static_cast<uint32_t>(m_Indices.size() / 3); }
    const Vector3f* GetVertices() const { return m_Vertices.data(); }
    const uint32_t* GetTriangle(uint32_t i) const { return &m_Indices[static_cast<size_t>(i) * 3]; }
    btBvhTriangleMeshShape* GetBulletShape() const { return m_Shape; }

  private:
    std::vector<Vector3f> m_Vertices;
    std::vector<uint32_t> m_Indices;
    btTriangleIndexVertexArray* m_Array;
    btBvhTriangleMeshShape* m_Shape;
};

class ConvexMesh
{
  public:
    explicit ConvexMesh(std::vector<Vector3f> vertices);
    ~ConvexMesh();
    ConvexMesh(const ConvexMesh&) = delete;
    ConvexMesh& operator=(const ConvexMesh&) = delete;

    uint32_t GetVertexCount() const { return static_cast<uint32_t>(m_Vertices.size()); }
    const Vector3f* GetVertices() const { return m_Vertices.data(); }

  private:
    std::vector<Vector3f> m_Vertices;
};

} // namespace PhysicsKit
