#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "Runtime/MeshRendering/PackedBitVector.h"

namespace
{
TEST(MeshRenderingPackedBitVector, ItemsFillBytesLowBitFirst)
{
    PackedIntVector ints;
    const uint32_t values[] = {1, 2, 3, 0, 2};
    ints.PackInts(values, 5);
    EXPECT_EQ(ints.m_BitSize, 2);
    ASSERT_EQ(ints.m_Data.size(), 2u);
    EXPECT_EQ(ints.m_Data[0], 0x39); // 11 10 01 in bits 4-5, 2-3, 0-1
    EXPECT_EQ(ints.m_Data[1], 0x02); // unused high bits stay 0
    uint16_t back[5];
    EXPECT_EQ(ints.UnpackInts(back, 5), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(back[i], values[i]);

    // Items crossing byte boundaries.
    const uint32_t wide[] = {0x1ABCD, 0x00001, 0x1FFFF};
    ints.PackInts(wide, 3);
    EXPECT_EQ(ints.m_BitSize, 17);
    EXPECT_EQ(ints.m_Data.size(), 7u);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(ints.Get(i), wide[i]);
}

TEST(MeshRenderingPackedBitVector, IntegerBitSizes)
{
    struct Case
    {
        std::vector<uint32_t> values;
        int bits;
    } cases[] = {{{}, 0}, {{0, 0}, 0}, {{1}, 1}, {{255}, 8}, {{256}, 9}, {{0xFFFFFFFFu}, 32}, {{0x80000000u}, 32}};
    for (const Case& c : cases)
    {
        PackedIntVector ints;
        ints.PackInts(c.values.data(), static_cast<int>(c.values.size()));
        EXPECT_EQ(ints.m_BitSize, c.bits) << (c.values.empty() ? 0 : c.values[0]);
        for (size_t i = 0; i < c.values.size(); ++i)
            EXPECT_EQ(ints.Get(static_cast<uint32_t>(i)), c.values[i]);
    }
}

TEST(MeshRenderingPackedBitVector, FloatBitsWidenWithTheRange)
{
    struct Case
    {
        float low, high;
        int bits;
    } cases[] = {{0, 4, 18}, {0, 0.5f, 15}, {2, 2, 16}, {-1, 1, 17}, {0, 1, 16}};
    for (const Case& c : cases)
    {
        const float values[4] = {c.low, c.high, c.low, (c.low + c.high) / 2};
        PackedFloatVector floats;
        floats.PackFloats(values, 2, 8, 2, 16, true);
        EXPECT_EQ(floats.m_BitSize, c.bits) << c.high;
        EXPECT_EQ(floats.m_Start, c.low);
        EXPECT_EQ(floats.m_Range, c.high - c.low);
        float back[4];
        floats.UnpackFloats(back, 2, 8);
        const float step = c.high == c.low ? 0 : (c.high - c.low) / float(std::ldexp(1.0, c.bits) - 1);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(back[i], values[i], step) << c.high;
    }
}

TEST(MeshRenderingPackedBitVector, UnpackingStopsAtTheStoredItems)
{
    PackedFloatVector floats;
    const float values[6] = {1, 2, 3, 4, 5, 6};
    floats.PackFloats(values, 3, 12, 2, 20, false);
    float out[12];
    for (float& f : out)
        f = -7;
    floats.UnpackFloats(out, 3, 12, 3, 5); // only one chunk is left from item 3
    EXPECT_NEAR(out[0], 4, 1e-4f);
    EXPECT_NEAR(out[2], 6, 1e-4f);
    EXPECT_EQ(out[3], -7);

    // Counts and bit sizes read from a file that the data does not back are cut back.
    PackedIntVector ints;
    ints.m_NumItems = 1000;
    ints.m_BitSize = 40;
    ints.m_Data.assign(3, 0xFF);
    ints.Sanitize();
    EXPECT_EQ(ints.m_BitSize, 32);
    EXPECT_EQ(ints.m_NumItems, 0u);
    ints.m_BitSize = 4;
    ints.m_NumItems = 1000;
    ints.Sanitize();
    EXPECT_EQ(ints.m_NumItems, 6u);
}

// Infinities and NaN (from a damaged file, or a mesh a script filled) take no part in the range and
// pack as its nearer end; finite ends further apart than the largest float give that float as range.
TEST(MeshRenderingPackedBitVector, FloatsOutsideTheFiniteRangePackAtItsEnds)
{
    const float inf = INFINITY, nan = NAN, big = FLT_MAX;
    struct Case
    {
        float values[4];
        float start, range;
        float back[4];
    } cases[] = {
        {{inf, 1, -inf, 3}, 1, 2, {3, 1, 1, 3}},
        {{nan, 2, 4, nan}, 2, 2, {2, 2, 4, 2}},
        {{inf, -inf, nan, inf}, 0, 0, {0, 0, 0, 0}},
        {{-big, big, 0, big}, -big, big, {}},
    };
    for (const Case& c : cases)
    {
        PackedFloatVector floats;
        floats.PackFloats(c.values, 2, 8, 2, 16, true);
        EXPECT_EQ(floats.m_Start, c.start) << c.values[1];
        EXPECT_EQ(floats.m_Range, c.range) << c.values[1];
        EXPECT_LE(floats.m_BitSize, 32);
        if (c.range == big)
            continue; // unpacking at that range rounds past the largest float; only the range is checked
        float back[4];
        floats.UnpackFloats(back, 2, 8);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(back[i], c.back[i], 1e-3f) << c.values[1] << " item " << i;
    }
}
} // namespace
