#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Objects/Geometry/GrowableIntList.h"
#include "Runtime/Objects/Geometry/RadixRanker.h"
#include "Runtime/Objects/Geometry/TriangleStripifier.h"

namespace
{
// The joined strip of a list, or {} with ok false when the stripifier refuses it.
std::vector<uint32_t> Stripify(const std::vector<uint32_t>& list, bool* ok = nullptr)
{
    TriangleStripifier stripifier;
    TriangleStripifier::Result result;
    const bool done = stripifier.Init((uint32_t)list.size() / 3, list.data(), nullptr) && stripifier.Compute(result);
    if (ok)
        *ok = done;
    if (!done)
        return {};
    EXPECT_EQ(1u, result.stripCount);
    return std::vector<uint32_t>(result.indices, result.indices + result.lengths[0]);
}
} // namespace

struct StripifierCase
{
    const char* name;
    std::vector<uint32_t> list;
    std::vector<uint32_t> strip;
};

class TriangleStripifierResult : public ::testing::TestWithParam<StripifierCase>
{
};

TEST_P(TriangleStripifierResult, GivesTheExpectedStrip)
{
    bool ok = false;
    EXPECT_EQ(GetParam().strip, Stripify(GetParam().list, &ok)) << GetParam().name;
    EXPECT_TRUE(ok);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriangleStripifierResult,
    ::testing::Values(
        // All three starting edges tie; the first wins and its odd forward length swaps C, B, A into C, A, B.
        StripifierCase{"single", {10, 11, 12}, {12, 10, 11}},
        // Two triangles over the edge 1-2 with consistent winding: one strip of four.
        StripifierCase{"pair", {0, 1, 2, 2, 1, 3}, {3, 2, 1, 0}},
        // Opposite windings cannot share a strip: two strips, bridged by the last vertex of the first and
        // the first of the second, which is repeated once more so that it starts at an even position.
        StripifierCase{"opposite", {0, 1, 2, 1, 2, 3}, {2, 0, 1, 1, 3, 3, 3, 1, 2}},
        // No whole triangle.
        StripifierCase{"short", {0, 1}, {}},
        // A degenerate triangle is stripped like any other (and draws nothing).
        StripifierCase{"degenerate", {1, 1, 2}, {2, 1, 1}}),
    [](const ::testing::TestParamInfo<StripifierCase>& info) { return std::string(info.param.name); });

TEST(TriangleStripifier, ThreeTrianglesOnOneEdgeFailTheRun)
{
    TriangleStripifier stripifier;
    const std::vector<uint32_t> fin = {0, 1, 2, 1, 0, 3, 0, 1, 4};
    EXPECT_FALSE(stripifier.Init(3, fin.data(), nullptr));
    TriangleStripifier::Result result;
    EXPECT_FALSE(stripifier.Compute(result));
}

TEST(TriangleStripifier, SixteenBitIndicesGiveTheSameStrip)
{
    const std::vector<uint32_t> list32 = {0, 1, 2, 2, 1, 3, 4, 5, 6};
    const std::vector<uint16_t> list16(list32.begin(), list32.end());
    TriangleStripifier stripifier;
    TriangleStripifier::Result result;
    ASSERT_TRUE(stripifier.Init(3, nullptr, list16.data()) && stripifier.Compute(result));
    EXPECT_EQ(Stripify(list32), std::vector<uint32_t>(result.indices, result.indices + result.lengths[0]));
}

TEST(RadixRanker, SortsSignedKeysStablyAndRemembersTheOrder)
{
    RadixRanker ranker;
    const uint32_t first[] = {3, 1, 3, 0x80000000u, 1, 0x00010000u};
    ranker.Sort(first, 6);
    EXPECT_EQ((std::vector<uint32_t>{3, 1, 4, 0, 2, 5}),
              std::vector<uint32_t>(ranker.GetRanks(), ranker.GetRanks() + 6));
    // Sorting again by a second key orders by it and, for equal values, by the first sort.
    const uint32_t second[] = {7, 7, 5, 7, 5, 5};
    ranker.Sort(second, 6);
    EXPECT_EQ((std::vector<uint32_t>{4, 2, 5, 3, 1, 0}),
              std::vector<uint32_t>(ranker.GetRanks(), ranker.GetRanks() + 6));
}

TEST(GrowableIntList, CollapsesEveryCellInOrder)
{
    GrowableIntList list;
    EXPECT_EQ(nullptr, list.Collapse());
    for (uint32_t i = 0; i < 5000; ++i)
        list.Add(i * 3);
    uint32_t* values = list.Collapse();
    ASSERT_EQ(5000u, list.GetCount());
    for (uint32_t i = 0; i < 5000; ++i)
        ASSERT_EQ(i * 3, values[i]);
}
