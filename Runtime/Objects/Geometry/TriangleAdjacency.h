#pragma once
// Which triangles of an indexed list share edges. Edge e of a triangle (A, B, C) is 0 = (A, B),
// 1 = (A, C), 2 = (B, C); the link of an edge is kNoNeighbour or the neighbour's index in the low 30
// bits with the number of the shared edge inside the neighbour in the top two. Degenerate triangles get
// no special handling. Built once per stripifier run.
#include <cstdint>
#include <vector>

class TriangleAdjacency
{
  public:
    enum : uint32_t
    {
        kNoNeighbour = 0xFFFFFFFFu,
        kTriangleMask = 0x3FFFFFFFu,
    };
    struct Triangle
    {
        uint32_t vertices[3];
        uint32_t links[3];
    };

    // Builds from 16-bit indices when given, else from the 32-bit ones. False (and nothing kept) when an
    // edge is shared by three or more triangles or a link cannot be made.
    bool CreateDatabase(uint32_t triangleCount, const uint32_t* indices32, const uint16_t* indices16);

    uint32_t GetTriangleCount() const { return static_cast<uint32_t>(m_Triangles.size()); }
    const Triangle& GetTriangle(uint32_t t) const { return m_Triangles[t]; }
    // The vertex of the triangle that is neither a nor b.
    uint32_t OppositeVertex(uint32_t t, uint32_t a, uint32_t b) const;
    // Edge number of the undirected edge (a, b) in the triangle, -1 when it has none.
    int FindEdge(uint32_t t, uint32_t a, uint32_t b) const;
    // Whether the triangle runs from a to b along one of its directed edges A->B, C->A, B->C.
    bool HasOrientedEdge(uint32_t t, uint32_t from, uint32_t to) const;

  private:
    struct Edge
    {
        uint32_t smaller, larger, triangle;
    };
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    bool UpdateLink(uint32_t first, uint32_t second, uint32_t smaller, uint32_t larger);

    std::vector<Triangle> m_Triangles;
    std::vector<Edge> m_Edges; // three per triangle while building
};
