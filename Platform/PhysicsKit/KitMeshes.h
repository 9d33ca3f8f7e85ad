#pragma once
// Shared collision geometry, created from cooked streams or descriptions by the SDK and released
// through it. A mesh must outlive every shape made from it.
#include <cstdint>
#include <vector>

#include "Platform/PhysicsKit/KitTypes.h"

class btBvhTriangleMeshShape;
class btConvexHullShape;
class btTriangleIndexVertexArray;
class btHeightfieldTerrainShape;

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

class HeightField
{
  public:
    HeightField(uint32_t rows, uint32_t columns, std::vector<int16_t> samples);

    uint32_t GetRows() const { return m_Rows; }
    uint32_t GetColumns() const { return m_Columns; }
    int16_t GetSample(uint32_t row, uint32_t column) const { return m_Samples[row * m_Columns + column]; }
    const int16_t* GetSamples() const { return m_Samples.data(); }
    int16_t GetMinHeight() const { return m_MinHeight; }
    int16_t GetMaxHeight() const { return m_MaxHeight; }

  private:
    uint32_t m_Rows;
    uint32_t m_Columns;
    std::vector<int16_t> m_Samples;
    int16_t m_MinHeight = 0;
    int16_t m_MaxHeight = 0;
};
} // namespace PhysicsKit
