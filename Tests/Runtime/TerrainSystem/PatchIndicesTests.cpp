/*
 * Checks the triangles of a terrain patch, a grid of 17 x 17 vertices numbered a * 17 + b, for all
 * 16 edge masks. A set mask bit keeps its side at full detail; a clear bit stitches the side,
 * leaving every other vertex in use. The triangle list is checked by count, winding and area and
 * then serves as the reference for the strips. Both are reduced to multisets of rotated triangles,
 * so their order does not matter but a triangle drawn twice does.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "Runtime/Player/Startup/RuntimeStatic.h"
#include "Runtime/TerrainSystem/PatchIndices.h"

namespace
{
using Triangle = std::array<uint32_t, 3>;

// Rotated so the smallest index leads: the same triangle with the same winding compares equal.
Triangle Canonical(uint32_t a, uint32_t b, uint32_t c)
{
    // Only rotations are used, since a swap would flip the winding: (17, 1, 18) becomes (1, 18,
    // 17), not (1, 17, 18).
    if (b < a && b < c)
        return {b, c, a};
    if (c < a && c < b)
        return {c, a, b};
    return {a, b, c};
}

std::multiset<Triangle> FromList(int mask)
{
    // Room for the largest list, an unstitched patch: 512 triangles of 3 indices, 1536 in all.
    std::vector<uint32_t> list(2000);
    int count = 0;
    BuildPatchTriangleList(mask, list.data(), count);
    std::multiset<Triangle> triangles;
    for (int i = 0; i < count; i += 3)
        triangles.insert(Canonical(list[i], list[i + 1], list[i + 2]));
    return triangles;
}

// Strip triangle k is (s[k], s[k+1], s[k+2]) with the first two swapped for odd k; degenerates dropped.
std::multiset<Triangle> FromStrip(const uint16_t* s, int count)
{
    std::multiset<Triangle> triangles;
    for (int k = 0; k + 2 < count; ++k)
    {
        uint32_t a = s[k], b = s[k + 1], c = s[k + 2];
        // Strip 0, 1, 17, 18 gives (0, 1, 17) and then (17, 1, 18), so both wind the same way.
        if (k & 1)
            std::swap(a, b);
        if (a != b && b != c && a != c)
            triangles.insert(Canonical(a, b, c));
    }
    return triangles;
}

// Vertices a strip touches on one side of the grid.
int VerticesOnSide(const uint16_t* s, int count, int side)
{
    std::set<int> used;
    for (int i = 0; i < count; ++i)
    {
        const int a = s[i] / 17, b = s[i] % 17;
        // A corner lies on two sides: vertex 16 (a 0, b 16) counts for sides 0 and 2.
        const bool on = side == 0 ? a == 0 : side == 1 ? a == 16 : side == 2 ? b == 16 : b == 0;
        if (on)
            used.insert(s[i]);
    }
    return static_cast<int>(used.size());
}
} // namespace

class PatchIndices : public ::testing::Test
{
  protected:
    void SetUp() override { RuntimeStaticInitialize(); }
};

TEST_F(PatchIndices, EveryMaskCoversThePatchOnceWithOneWinding)
{
    for (int mask = 0; mask < 16; ++mask)
    {
        const std::multiset<Triangle> triangles = FromList(mask);
        const int stitchedSides = 4 - __builtin_popcount(static_cast<unsigned>(mask));
        // Two triangles for each of 16 x 16 cells, less 8 per stitched side: mask 1 stitches three
        // sides and has 488.
        EXPECT_EQ(triangles.size(), static_cast<size_t>(512 - 8 * stitchedSides)) << mask;
        double area = 0;
        for (const Triangle& t : triangles)
        {
            const int a0 = t[0] / 17, b0 = t[0] % 17, a1 = t[1] / 17, b1 = t[1] % 17, a2 = t[2] / 17, b2 = t[2] % 17;
            const int cross = (a1 - a0) * (b2 - b0) - (a2 - a0) * (b1 - b0);
            EXPECT_LT(cross, 0) << "mask " << mask;
            // With each cross product negative no areas cancel, so a gap lowers the sum below 256
            // and an overlap raises it.
            area -= cross * 0.5;
        }
        EXPECT_DOUBLE_EQ(area, 256.0) << mask;
    }
}

TEST_F(PatchIndices, EachStripDrawsExactlyItsMasksTriangles)
{
    for (int mask = 0; mask < 16; ++mask)
    {
        int count = 0;
        const uint16_t* strip = GetPatchIndices(mask, count);
        ASSERT_NE(strip, nullptr) << mask;
        EXPECT_EQ(FromStrip(strip, count), FromList(mask)) << mask;
    }
}

TEST_F(PatchIndices, FullSidesUseEveryVertexAndStitchedSidesEveryOther)
{
    int count = 0;
    const uint16_t* plain = GetPatchIndices(15, count);
    EXPECT_EQ(FromStrip(plain, count).size(), 512u);
    for (int side = 0; side < 4; ++side)
        EXPECT_EQ(VerticesOnSide(plain, count, side), 17);

    const uint16_t* stitched = GetPatchIndices(0, count);
    EXPECT_EQ(FromStrip(stitched, count).size(), 480u);
    for (int i = 0; i < count; ++i)
    {
        // This walks the raw strip, so indices that occur only in degenerate triangles must be
        // even along the border too.
        const int a = stitched[i] / 17, b = stitched[i] % 17;
        if (a == 0 || a == 16)
        {
            EXPECT_EQ(b % 2, 0) << a << "," << b;
        }
        if (b == 0 || b == 16)
        {
            EXPECT_EQ(a % 2, 0) << a << "," << b;
        }
    }

    const uint16_t* one = GetPatchIndices(1, count);
    EXPECT_EQ(VerticesOnSide(one, count, 0), 17);
    for (int side = 1; side < 4; ++side)
        EXPECT_EQ(VerticesOnSide(one, count, side), 9) << side;
}

TEST_F(PatchIndices, OnlyTheLowFourBitsCountAndEachMaskKeepsOneArray)
{
    int count0 = 0, count16 = 0, count15 = 0, count31 = 0, again = 0;
    EXPECT_EQ(GetPatchIndices(16, count16), GetPatchIndices(0, count0));
    EXPECT_EQ(count16, count0);
    EXPECT_EQ(GetPatchIndices(31, count31), GetPatchIndices(15, count15));
    EXPECT_EQ(count31, count15);
    EXPECT_EQ(GetPatchIndices(15, again), GetPatchIndices(15, count15));
    EXPECT_EQ(again, count15);
    // Without this, one array shared by all masks would pass the checks above.
    EXPECT_NE(GetPatchIndices(0, count0), GetPatchIndices(15, count15));
}
