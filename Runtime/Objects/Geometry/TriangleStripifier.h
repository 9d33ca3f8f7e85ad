#pragma once
// Turns an indexed triangle list into one triangle strip that draws the same triangles with the same
// winding. Strips grow greedily from the triangles with the fewest neighbours, each start keeping the
// longest of three candidates (one per starting edge); the strips are then joined into one with
// degenerate bridge triangles. Strip triangle k is (s[k], s[k+1], s[k+2]), with the first two swapped
// for odd k.
//
//   TriangleStripifier stripifier;
//   TriangleStripifier::Result result;
//   if (stripifier.Init(count / 3, indices, nullptr) && stripifier.Compute(result))
//       use(result.indices, result.lengths[0]);
//
// One object per run; the result points into it and lives as long as it does. One thread.
#include <cstdint>
#include <vector>

#include "Runtime/Objects/Geometry/GrowableIntList.h"
#include "Runtime/Objects/Geometry/TriangleAdjacency.h"

class TriangleStripifier
{
  public:
    struct Result
    {
        uint32_t stripCount = 0;
        const uint32_t* lengths = nullptr;
        const uint32_t* indices = nullptr;
    };

    // Takes the 16-bit indices when given, else the 32-bit ones, three per triangle. False, keeping no
    // adjacency, when an edge is shared by three or more triangles.
    bool Init(uint32_t triangleCount, const uint32_t* indices32, const uint16_t* indices16);
    // False without an adjacency; otherwise strips, joins and describes the one joined strip.
    bool Compute(Result& result);

  private:
    // Grows the best strip from the triangle, tags its triangles and appends it; the triangles it took.
    uint32_t ComputeBestStrip(uint32_t triangle);
    // Follows shared edges from the triangle, writing vertices into strip and visited triangles into
    // visited (both from their given positions on), tagging into tags; the number of vertices written.
    uint32_t TrackStrip(uint32_t triangle, uint32_t first, uint32_t second, int parity, std::vector<uint8_t>& tags,
                        std::vector<uint32_t>& strip, size_t stripAt, std::vector<uint32_t>& visited,
                        size_t visitedAt) const;
    void ConnectAllStrips(const uint32_t* lengths, const uint32_t* vertices);

    TriangleAdjacency m_Adjacency;
    bool m_HasAdjacency = false;
    std::vector<uint8_t> m_Used;
    GrowableIntList m_StripLengths;
    GrowableIntList m_StripVertices;
    std::vector<uint32_t> m_Joined;
    uint32_t m_JoinedLength = 0;
    uint32_t m_StripCount = 0;
};
