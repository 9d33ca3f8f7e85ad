#pragma once
// Covers a triangle list with triangle strips, greedily: each strip starts at the unused triangle with
// the fewest unused neighbours and follows shared edges while the winding allows. Pieces it cannot
// join stay separate strips (no degenerate joins); degenerate input triangles are dropped.
// Strip triangle k is (s[k], s[k+1], s[k+2]), with the first two swapped for odd k.
#include <cstdint>
#include <vector>

class TriangleStripifier
{
  public:
    struct Strip
    {
        const uint32_t* indices;
        int length;
    };

    // indices holds 3 x triangleCount entries. False on bad arguments.
    bool Stripify(const uint32_t* indices, int triangleCount);
    // The strips of the last successful Stripify, valid while the stripifier lives; false before.
    bool GetStrips(std::vector<Strip>& strips) const;

  private:
    std::vector<std::vector<uint32_t>> m_Strips;
    bool m_Done = false;
};
