#pragma once
// The benchmark's plain A*: the same search as the navigation query (portal entry points kept 5% off
// the portal ends, the 0.999-scaled heuristic to the polygon's closest point, area costs) over
// adjacency lists copied out of the mesh, with dense per-polygon arrays and a binary heap.
#include <cstdint>
#include <vector>

#include "Runtime/Navigation/TileMesh/NavStatus.h"

class dtNavMesh;
class dtNavMeshQuery;

class PlainPathSearch
{
  public:
    // Copies every polygon of the mesh with its portals; the query gives the portal points.
    PlainPathSearch(const dtNavMesh& mesh, const dtNavMeshQuery& query);
    // The polygon path from start to end (references), or to the polygon nearest the goal.
    int search(PolyRef start, PolyRef end, const float* startPos, const float* endPos, PolyRef* path, int maxPath);

  private:
    struct Edge
    {
        int to;
        float left[3];
        float right[3];
    };
    struct Polygon
    {
        PolyRef ref;
        int firstEdge;
        int edgeCount;
        int vertCount;
        float verts[6 * 3];
        float cost;
    };
    int indexOf(PolyRef ref) const;
    void closestPoint(const Polygon& poly, const float* pos, float* closest) const;
    void push(int i);
    int pop();
    void moveUp(int at);
    void moveDown(int at);

    std::vector<Polygon> m_Polys;
    std::vector<Edge> m_Edges;
    std::vector<int> m_IndexBySlot; // first polygon index of each tile slot
    uint32_t m_PolyBits = 0;
    uint32_t m_TileBits = 0;
    // Search state, one entry per polygon.
    std::vector<float> m_Cost, m_Total, m_Pos;
    std::vector<int> m_Parent, m_HeapAt;
    std::vector<uint8_t> m_State; // 0 new, 1 open, 2 closed
    std::vector<int> m_Heap;
};
