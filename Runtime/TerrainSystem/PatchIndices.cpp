/*
 * Builds and caches the index strips of a 17 x 17 vertex grid, one for each of the sixteen edge
 * masks. GetPatchIndices picks the cache slot; on the slot's first use a triangle list is written
 * (stitched sides, corner blocks, then the plain cells between them) and handed to the stripifier,
 * whose single strip is kept as 16-bit indices. Slots are made by the registered init function or
 * on demand. Cleanup frees them, and with them the index arrays handed out before.
 */
#include "Runtime/TerrainSystem/PatchIndices.h"

#include <cstring>
#include <vector>

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Utility/RuntimeInitializeAndCleanup.h"
#include "Runtime/Objects/Geometry/TriangleStripifier.h"

namespace
{
constexpr int kMaskCount = 16;
// The longest list is that of mask 15, where nothing is stitched: 16 x 16 cells of 2 triangles
// make 1536 indices, which fits. A fully stitched grid needs 1440.
constexpr int kMaxTriangleIndices = 1734;

struct PatchIndexList
{
    int count = 0;
    uint16_t* indices = nullptr; // owned, "VertexData"
    bool built = false;          // a grid that makes no single strip stays built with count 0
};

PatchIndexList* s_Lists[kMaskCount];

void InitPatchIndexCache()
{
    // Only empty slots are filled, so a second call keeps the strips that are already built.
    for (PatchIndexList*& list : s_Lists)
        if (!list)
            list = NORVO_NEW(PatchIndexList, kMemDefault);
}

void CleanupPatchIndexCache()
{
    for (PatchIndexList*& list : s_Lists)
    {
        if (!list)
            continue;
        NORVO_FREE(kMemVertexData, list->indices);
        NORVO_DELETE(list, kMemDefault);
        // The empty slot makes a later request allocate and build again instead of reading freed
        // memory.
        list = nullptr;
    }
}

RegisterRuntimeInitializeAndCleanup s_PatchIndexCache(InitPatchIndexCache, CleanupPatchIndexCache, 0);

struct Point
{
    int a, b;
};

class TriangleWriter
{
  public:
    TriangleWriter(uint32_t* out) : m_Out(out) {}
    void Add(Point p0, Point p1, Point p2)
    {
        // A grid point becomes its vertex number, so (1, 2) is written as 19. The room left in the
        // buffer is not checked; the caller has to size it.
        for (const Point& p : {p0, p1, p2})
            m_Out[m_Count++] = static_cast<uint32_t>(17 * p.a + p.b);
    }
    int Count() const { return m_Count; }

  private:
    uint32_t* m_Out;
    int m_Count = 0;
};

void AddStitchedSide(TriangleWriter& w, int side)
{
    for (int k = 1; k <= 6; ++k)
    {
        // Six steps cover positions 2 to 14 along the side; the ends belong to the corner blocks.
        // In the first step s = 2, m = 3 and e = 4: on side 0 the middle triangle spans (0, 2) to
        // (0, 4) and meets (1, 3), which leaves out the odd edge vertex (0, 3).
        const int s = 2 * k, m = 2 * k + 1, e = 2 * k + 2;
        switch (side)
        {
        case 0:
            w.Add({1, s}, {0, s}, {1, m}), w.Add({0, s}, {0, e}, {1, m}), w.Add({0, e}, {1, e}, {1, m});
            break;
        case 1:
            w.Add({15, s}, {15, m}, {16, s}), w.Add({16, s}, {15, m}, {16, e}), w.Add({16, e}, {15, m}, {15, e});
            break;
        case 2:
            w.Add({s, 16}, {m, 15}, {s, 15}), w.Add({m, 15}, {s, 16}, {e, 16}), w.Add({e, 16}, {e, 15}, {m, 15});
            break;
        default:
            w.Add({s, 0}, {s, 1}, {m, 1}), w.Add({m, 1}, {e, 0}, {s, 0}), w.Add({e, 0}, {m, 1}, {e, 1});
            break;
        }
    }
}

// The corner blocks: per corner, the triangles when both sides, only the first or only the second is
// stitched. A row of 4 triangles; a block of three leaves its fourth as (0,0)(0,0)(0,0) unused.
struct CornerBlock
{
    int firstSide, secondSide;
    Point both[12], firstOnly[9], secondOnly[9];
};

// The triangles fill just the cells that the plain loop gives up. At the first corner, both covers
// three cells in an L and leaves out (0, 15) and (1, 16), while firstOnly covers two cells along a
// = 0 and keeps (1, 16), which the unstitched side still uses.
const CornerBlock kCorners[4] = {
    {0,
     2,
     {{0, 14}, {1, 15}, {1, 14}, {1, 15}, {2, 16}, {2, 15}, {0, 16}, {1, 15}, {0, 14}, {2, 16}, {1, 15}, {0, 16}},
     {{1, 15}, {1, 14}, {0, 14}, {0, 16}, {1, 15}, {0, 14}, {1, 15}, {0, 16}, {1, 16}},
     {{0, 16}, {1, 15}, {0, 15}, {1, 15}, {2, 16}, {2, 15}, {2, 16}, {1, 15}, {0, 16}}},
    {1,
     2,
     {{15, 15},
      {16, 14},
      {15, 14},
      {14, 16},
      {15, 15},
      {14, 15},
      {15, 15},
      {16, 16},
      {16, 14},
      {15, 15},
      {14, 16},
      {16, 16}},
     {{15, 14}, {15, 15}, {16, 14}, {15, 15}, {16, 16}, {16, 14}, {16, 16}, {15, 15}, {15, 16}},
     {{15, 15}, {16, 16}, {16, 15}, {14, 16}, {15, 15}, {14, 15}, {15, 15}, {14, 16}, {16, 16}}},
    {0,
     3,
     {{1, 1}, {0, 2}, {1, 2}, {2, 0}, {1, 1}, {2, 1}, {1, 1}, {0, 0}, {0, 2}, {1, 1}, {2, 0}, {0, 0}},
     {{1, 2}, {1, 1}, {0, 2}, {1, 1}, {0, 0}, {0, 2}, {0, 0}, {1, 1}, {1, 0}},
     {{1, 1}, {0, 0}, {0, 1}, {2, 0}, {1, 1}, {2, 1}, {1, 1}, {2, 0}, {0, 0}}},
    {1,
     3,
     {{16, 2}, {15, 1}, {15, 2}, {15, 1}, {14, 0}, {14, 1}, {16, 0}, {15, 1}, {16, 2}, {14, 0}, {15, 1}, {16, 0}},
     {{15, 1}, {15, 2}, {16, 2}, {16, 0}, {15, 1}, {16, 2}, {15, 1}, {16, 0}, {15, 0}},
     {{16, 0}, {15, 1}, {16, 1}, {15, 1}, {14, 0}, {14, 1}, {14, 0}, {15, 1}, {16, 0}}},
};

void AddPoints(TriangleWriter& w, const Point* points, int count)
{
    for (int i = 0; i < count; i += 3)
        w.Add(points[i], points[i + 1], points[i + 2]);
}

PatchIndexList BuildPatchIndexList(int mask)
{
    std::vector<uint32_t> triangles(kMaxTriangleIndices);
    int triangleCount = 0;
    BuildPatchTriangleList(mask, triangles.data(), triangleCount);

    PatchIndexList list;
    TriangleStripifier stripifier;
    TriangleStripifier::Result strip;
    // A grid that falls into several strips is treated like a failure: the result has count 0 and
    // null indices.
    if (!stripifier.Init(static_cast<uint32_t>(triangleCount / 3), triangles.data(), nullptr) ||
        !stripifier.Compute(strip) || strip.stripCount != 1)
        return list;
    list.count = static_cast<int>(strip.lengths[0]);
    list.indices = static_cast<uint16_t*>(NORVO_MALLOC(kMemVertexData, sizeof(uint16_t) * list.count));
    // The highest vertex number is 17 * 16 + 16 = 288, so narrowing to 16 bits loses nothing.
    for (int i = 0; i < list.count; ++i)
        list.indices[i] = static_cast<uint16_t>(strip.indices[i]);
    return list;
}
} // namespace

void BuildPatchTriangleList(int mask, uint32_t* out, int& count)
{
    TriangleWriter w(out);
    auto stitched = [mask](int side) { return (mask & (1 << side)) == 0; };
    for (int side = 0; side < 4; ++side)
        if (stitched(side))
            AddStitchedSide(w, side);
    for (const CornerBlock& corner : kCorners)
    {
        const bool first = stitched(corner.firstSide), second = stitched(corner.secondSide);
        if (first && second)
            AddPoints(w, corner.both, 12);
        else if (first)
            AddPoints(w, corner.firstOnly, 9);
        else if (second)
            AddPoints(w, corner.secondOnly, 9);
    }
    // A stitched side gives up its outermost row of cells, which the triangles above already
    // cover. With mask 0 both loops run from 1 to 14, with mask 15 from 0 to 15.
    const int aStart = stitched(0) ? 1 : 0, aEnd = stitched(1) ? 15 : 16;
    const int bStart = stitched(3) ? 1 : 0, bEnd = stitched(2) ? 15 : 16;
    for (int b = bStart; b < bEnd; ++b)
        for (int a = aStart; a < aEnd; ++a)
        {
            w.Add({a, b}, {a, b + 1}, {a + 1, b + 1});
            w.Add({a, b}, {a + 1, b + 1}, {a + 1, b});
        }
    count = w.Count();
}

const uint16_t* GetPatchIndices(int mask, int& count)
{
    // Also for programs and tests that never ran the runtime's initialisation.
    if (!s_Lists[mask & 15])
        InitPatchIndexCache();
    PatchIndexList* list = s_Lists[mask & 15];
    if (!list->built)
    {
        *list = BuildPatchIndexList(mask & 15);
        list->built = true;
    }
    count = list->count;
    return list->indices;
}
