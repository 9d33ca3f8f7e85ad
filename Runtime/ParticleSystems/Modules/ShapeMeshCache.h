#pragma once
// The shape module's flat copy of an emitter mesh: one entry per vertex (position, normal, colour)
// and its triangles sorted by area, largest first, with their total. Built on the main thread at load
// and when the mesh reports a change; read by emission without locking between those.
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/Vector3f.h"

class Mesh;
class Rand;

struct MeshShapeVertex
{
    Vector3f position;
    Vector3f normal;   // (0, 0, 0) when the mesh has none
    ColorRGBA32 color; // opaque white when the mesh has none
};

struct MeshShapeTriangle
{
    float area;
    uint16_t index[3];
};

class ShapeMeshCache
{
  public:
    // Empties the cache. False, leaving the triangles as they were, for a first submesh that is
    // neither a triangle list nor a strip; triangles with an index past the vertices are skipped.
    bool Rebuild(const Mesh* mesh);
    void Clear();

    bool IsUsable() const { return !m_Vertices.empty() && !m_Triangles.empty(); }
    const std::vector<MeshShapeVertex>& GetVertices() const { return m_Vertices; }
    const std::vector<MeshShapeTriangle>& GetTriangles() const { return m_Triangles; }
    float GetTotalArea() const { return m_TotalArea; }

    // A point on a triangle picked by area (three draws), or with onEdge on one of its edges (a fourth).
    void SampleSurface(Rand& random, bool onEdge, Vector3f& position, Vector3f& normal, ColorRGBA32& color) const;

  private:
    std::vector<MeshShapeVertex> m_Vertices;
    std::vector<MeshShapeTriangle> m_Triangles;
    float m_TotalArea = 0.0f;
};
