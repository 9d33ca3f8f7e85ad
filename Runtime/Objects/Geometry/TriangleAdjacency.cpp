/*
 * Builds a table of triangles with links to their neighbours. Each triangle adds three undirected
 * edges, and sorting brings edges with the same two vertices together. A run of two becomes a link
 * in both triangles, a run of one stays open and a longer run fails the build. The queries read
 * only the triangle table, since the edge list is freed after the build.
 */
#include "Runtime/Objects/Geometry/TriangleAdjacency.h"

#include <algorithm>

#include "Runtime/Objects/Geometry/RadixRanker.h"

void TriangleAdjacency::AddTriangle(uint32_t a, uint32_t b, uint32_t c)
{
    const uint32_t t = static_cast<uint32_t>(m_Triangles.size());
    m_Triangles.push_back({{a, b, c}, {kNoNeighbour, kNoNeighbour, kNoNeighbour}});
    // The smaller vertex goes first, so (7, 3) and (3, 7) compare equal.
    m_Edges.push_back({std::min(a, b), std::max(a, b), t});
    m_Edges.push_back({std::min(a, c), std::max(a, c), t});
    m_Edges.push_back({std::min(b, c), std::max(b, c), t});
}

bool TriangleAdjacency::CreateDatabase(uint32_t triangleCount, const uint32_t* indices32, const uint16_t* indices16)
{
    m_Triangles.clear();
    m_Edges.clear();
    m_Triangles.reserve(triangleCount);
    m_Edges.reserve(3 * size_t(triangleCount));
    for (uint32_t t = 0; t < triangleCount; ++t)
    {
        if (indices16)
            AddTriangle(indices16[3 * t], indices16[3 * t + 1], indices16[3 * t + 2]);
        else
            AddTriangle(indices32[3 * t], indices32[3 * t + 1], indices32[3 * t + 2]);
    }

    // Stable passes by triangle, then smaller, then larger vertex: equal edges become neighbours.
    const uint32_t edgeCount = static_cast<uint32_t>(m_Edges.size());
    std::vector<uint32_t> keys(edgeCount);
    // One ranker serves all three passes, since each builds on the order the last one left.
    RadixRanker ranker;
    for (uint32_t Edge::*field : {&Edge::triangle, &Edge::smaller, &Edge::larger})
    {
        for (uint32_t e = 0; e < edgeCount; ++e)
            keys[e] = m_Edges[e].*field;
        ranker.Sort(keys.data(), edgeCount);
    }
    const uint32_t* order = ranker.GetRanks();

    bool ok = true;
    for (uint32_t run = 0; run < edgeCount && ok;)
    {
        const Edge& first = m_Edges[order[run]];
        uint32_t end = run + 1;
        while (end < edgeCount && m_Edges[order[end]].smaller == first.smaller &&
               m_Edges[order[end]].larger == first.larger)
            ++end;
        if (end - run > 2)
            ok = false; // three triangles on one edge cannot be stripped
        else if (end - run == 2)
            ok = UpdateLink(first.triangle, m_Edges[order[run + 1]].triangle, first.smaller, first.larger);
        run = end;
    }
    // Swapping with an empty vector gives the memory back, which clear would not do.
    std::vector<Edge>().swap(m_Edges);
    if (!ok)
        m_Triangles.clear();
    return ok;
}

bool TriangleAdjacency::UpdateLink(uint32_t first, uint32_t second, uint32_t smaller, uint32_t larger)
{
    const int firstEdge = FindEdge(first, smaller, larger);
    const int secondEdge = FindEdge(second, smaller, larger);
    if (firstEdge < 0 || secondEdge < 0)
        return false;
    // Triangle 5 joined at its edge 2 is stored as 0x80000005. Edge numbers end at 2, so the top
    // two bits are never both set and a link cannot equal kNoNeighbour; indices must fit in 30
    // bits.
    m_Triangles[first].links[firstEdge] = second | (uint32_t(secondEdge) << 30);
    m_Triangles[second].links[secondEdge] = first | (uint32_t(firstEdge) << 30);
    return true;
}

int TriangleAdjacency::FindEdge(uint32_t t, uint32_t a, uint32_t b) const
{
    const uint32_t* v = m_Triangles[t].vertices;
    const uint32_t pairs[3][2] = {{v[0], v[1]}, {v[0], v[2]}, {v[1], v[2]}};
    for (int e = 0; e < 3; ++e)
        if ((pairs[e][0] == a && pairs[e][1] == b) || (pairs[e][0] == b && pairs[e][1] == a))
            return e;
    return -1;
}

uint32_t TriangleAdjacency::OppositeVertex(uint32_t t, uint32_t a, uint32_t b) const
{
    const uint32_t* v = m_Triangles[t].vertices;
    // For (5, 5, 7) and the edge (5, 7) no vertex qualifies, and the fallback returns v[2] = 7.
    for (int i = 0; i < 3; ++i)
        if (v[i] != a && v[i] != b)
            return v[i];
    // A degenerate triangle: take the vertex that is not the first of the edge.
    return v[0] != a ? v[0] : v[2];
}

// Direction matters here, unlike in FindEdge: two triangles with matching winding run along their
// shared edge in opposite directions.
bool TriangleAdjacency::HasOrientedEdge(uint32_t t, uint32_t from, uint32_t to) const
{
    const uint32_t* v = m_Triangles[t].vertices;
    return (v[0] == from && v[1] == to) || (v[2] == from && v[0] == to) || (v[1] == from && v[2] == to);
}
