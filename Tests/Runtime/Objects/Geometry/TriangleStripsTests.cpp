#include <gtest/gtest.h>

#include "Runtime/Objects/Geometry/TriangleStrips.h"

#include <algorithm>
#include <array>
#include <vector>

namespace
{
typedef std::array<uint32_t, 3> Triangle;

// A triangle up to rotation (winding kept), so lists can be compared as sets.
Triangle Canonical(uint32_t a, uint32_t b, uint32_t c)
{
    if (b < a && b < c)
        return {b, c, a};
    if (c < a && c < b)
        return {c, a, b};
    return {a, b, c};
}

std::vector<Triangle> CanonicalSet(const uint32_t* list, size_t indexCount)
{
    std::vector<Triangle> set;
    for (size_t i = 0; i + 2 < indexCount; i += 3)
        set.push_back(Canonical(list[i], list[i + 1], list[i + 2]));
    std::sort(set.begin(), set.end());
    return set;
}

IndexArray Expand(const std::vector<uint32_t>& strip)
{
    IndexArray list;
    AppendStripAsTriangles32(strip.data(), (int)strip.size(), list);
    return list;
}

// Row of quads 0-1, 2-3, ... as one strip: 2 x quads + 2 indices.
std::vector<uint32_t> RibbonStrip(uint32_t quads)
{
    std::vector<uint32_t> strip;
    for (uint32_t i = 0; i < 2 * quads + 2; ++i)
        strip.push_back(i);
    return strip;
}
} // namespace

struct StripExpansionCase
{
    std::vector<uint32_t> strip;
    std::vector<uint32_t> triangles;
};

class TriangleStripExpansion : public ::testing::TestWithParam<StripExpansionCase>
{
};

TEST_P(TriangleStripExpansion, EveryFormWritesTheSameTriangles)
{
    const StripExpansionCase& c = GetParam();
    const int n = (int)c.strip.size();
    const int expectedCount = (int)c.triangles.size() / 3;
    std::vector<uint16_t> strip16(c.strip.begin(), c.strip.end());
    EXPECT_EQ(CountStripTriangles16(strip16.data(), n), expectedCount);
    EXPECT_EQ(CountStripTriangles32(c.strip.data(), n), expectedCount);

    // One spare slot past the end shows that nothing is written beyond the counted triangles.
    const uint32_t kGuard = 0xDEADu;
    std::vector<uint16_t> out16(c.triangles.size() + 1, (uint16_t)kGuard);
    WriteStripTriangles16(strip16.data(), n, out16.data());
    std::vector<uint32_t> out16To32(c.triangles.size() + 1, kGuard);
    WriteStripTriangles16To32(strip16.data(), n, out16To32.data());
    std::vector<uint32_t> out32(c.triangles.size() + 1, kGuard);
    WriteStripTriangles32(c.strip.data(), n, out32.data());
    EXPECT_EQ(out16.back(), (uint16_t)kGuard);
    EXPECT_EQ(out16To32.back(), kGuard);
    EXPECT_EQ(out32.back(), kGuard);
    out16.pop_back();
    out16To32.pop_back();
    out32.pop_back();
    EXPECT_EQ(std::vector<uint32_t>(out16.begin(), out16.end()), c.triangles);
    EXPECT_EQ(out16To32, c.triangles);
    EXPECT_EQ(out32, c.triangles);

    // Appending keeps what the array already holds in front.
    std::vector<uint32_t> expected = {7, 8, 9};
    expected.insert(expected.end(), c.triangles.begin(), c.triangles.end());
    IndexArray appended16 = {7, 8, 9};
    AppendStripAsTriangles16(strip16.data(), n, appended16);
    IndexArray appended32 = {7, 8, 9};
    AppendStripAsTriangles32(c.strip.data(), n, appended32);
    EXPECT_EQ(std::vector<uint32_t>(appended16.begin(), appended16.end()), expected);
    EXPECT_EQ(std::vector<uint32_t>(appended32.begin(), appended32.end()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Strips, TriangleStripExpansion,
    ::testing::Values(StripExpansionCase{{0, 1, 2, 3}, {0, 1, 2, 2, 1, 3}},
                      // Degenerates at k = 1 and 2 are dropped; k = 3 is odd and swapped.
                      StripExpansionCase{{0, 1, 2, 2, 3, 4}, {0, 1, 2, 3, 2, 4}},
                      // Two pieces joined by repeating the last index of one and the first of the next.
                      StripExpansionCase{{0, 1, 2, 3, 3, 4, 4, 5, 6, 7}, {0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7}},
                      // A triangle whose first and last index match is degenerate too.
                      StripExpansionCase{{5, 6, 5, 7}, {5, 6, 7}}, StripExpansionCase{{0, 1}, {}},
                      StripExpansionCase{{}, {}}, StripExpansionCase{{3, 3, 3}, {}},
                      StripExpansionCase{{65535, 0, 65534}, {65535, 0, 65534}}));

TEST(TriangleStripConversion, ListsThatFormOneStripRoundTrip)
{
    const std::vector<std::vector<uint32_t>> strips = {
        {4, 9, 2}, RibbonStrip(1), RibbonStrip(12), {1, 2, 0, 3, 4, 5}, // a fan of three around vertex 0, then one more
    };
    for (const std::vector<uint32_t>& source : strips)
    {
        IndexArray list = Expand(source);
        // Scramble the list: reverse the triangle order and rotate every triangle.
        std::vector<uint32_t> scrambled;
        for (size_t t = list.size() / 3; t-- > 0;)
        {
            scrambled.push_back(list[3 * t + 1]);
            scrambled.push_back(list[3 * t + 2]);
            scrambled.push_back(list[3 * t]);
        }

        IndexArray strip = {42, 42};
        ASSERT_TRUE(ConvertTrianglesToStrip(scrambled.data(), (int)scrambled.size(), strip)) << source.size();
        EXPECT_EQ(strip.capacity(), strip.size());
        EXPECT_EQ(CountStripTriangles32(strip.data(), (int)strip.size()) * 3, (int)list.size());
        IndexArray back = Expand(std::vector<uint32_t>(strip.begin(), strip.end()));
        EXPECT_EQ(CanonicalSet(back.data(), back.size()), CanonicalSet(list.data(), list.size()));
    }
}

TEST(TriangleStripConversion, ResultGetsExactStorageWithTheCallersLabel)
{
    const std::vector<uint32_t> list = {0, 1, 2, 2, 1, 3};
    IndexArray strip{IndexArrayAllocator<uint32_t>(kMemGeometry)};
    strip.reserve(100);
    strip.assign(50, 1);
    ASSERT_TRUE(ConvertTrianglesToStrip(list.data(), (int)list.size(), strip));
    EXPECT_EQ(strip.size(), 4u);
    EXPECT_EQ(strip.capacity(), 4u);
    EXPECT_EQ(strip.get_allocator().GetLabel(), kMemGeometry);

    // Already the right capacity: the storage is reused.
    const uint32_t* storage = strip.data();
    ASSERT_TRUE(ConvertTrianglesToStrip(list.data(), (int)list.size(), strip));
    EXPECT_EQ(strip.data(), storage);
}

TEST(TriangleStripConversion, SeveralStripsJoinIntoOneThatDrawsTheSameTriangles)
{
    const std::vector<uint32_t> disconnected = {0, 1, 2, 3, 4, 5};
    // A closed fan around vertex 0 with a ring of triangles outside it: several strips.
    const std::vector<uint32_t> star = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1, 1, 4, 5, 2, 1, 6, 3, 2, 7, 4, 3, 8};
    // A 4 x 3 grid of quads.
    std::vector<uint32_t> gridList;
    for (uint32_t y = 0; y < 3; ++y)
        for (uint32_t x = 0; x < 4; ++x)
        {
            uint32_t a = y * 5 + x, b = a + 1, c = a + 5, d = c + 1;
            gridList.insert(gridList.end(), {a, c, b, b, c, d});
        }
    // Closed: every triangle has three neighbours.
    const std::vector<uint32_t> tetrahedron = {0, 1, 2, 0, 3, 1, 1, 3, 2, 0, 2, 3};
    const std::vector<uint32_t>& grid = gridList;
    for (const std::vector<uint32_t>* list : {&disconnected, &star, &grid, &tetrahedron})
    {
        IndexArray strip;
        ASSERT_TRUE(ConvertTrianglesToStrip(list->data(), (int)list->size(), strip));
        IndexArray back = Expand(std::vector<uint32_t>(strip.begin(), strip.end()));
        EXPECT_EQ(CanonicalSet(back.data(), back.size()), CanonicalSet(list->data(), list->size()));
    }
}

TEST(TriangleStripConversion, EmptyListsAndEdgesOfThreeTrianglesFail)
{
    // Three triangles on the edge 0-1.
    const std::vector<uint32_t> fin = {0, 1, 2, 1, 0, 3, 0, 1, 4};
    IndexArray strip = {9, 9, 9};
    EXPECT_FALSE(ConvertTrianglesToStrip(fin.data(), (int)fin.size(), strip));
    EXPECT_TRUE(strip.empty());
    strip = {9, 9, 9};
    EXPECT_FALSE(ConvertTrianglesToStrip(nullptr, 0, strip));
    EXPECT_TRUE(strip.empty());
}
