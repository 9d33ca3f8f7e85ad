/*
 * Checks gradients that store up to eight colour keys and eight alpha keys, with bytes for
 * channels and 16-bit times, where 65535 stands for 1. Colour and alpha share the entries of one
 * key array but have separate times and counts, so the tests set each kind alone and then both
 * together. Keys pass through conversion, sorting and repair when set, then through Evaluate,
 * which blends in whole 256ths and rounds down. The packed form merges both time lists into one,
 * and is checked against Evaluate.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "Runtime/Foundation/Math/Gradient.h"

namespace
{
const ColorRGBA32 kWhite(255, 255, 255, 255);

// The alpha of 1 has no effect on the gradient, since setting colour keys leaves the stored alpha
// bytes alone.
GradientColorKey ColorKey(float r, float g, float b, float time)
{
    return {ColorRGBAf(r, g, b, 1.0f), time};
}

::testing::AssertionResult SameColor(const ColorRGBA32& expected, const ColorRGBA32& actual)
{
    if (expected == actual)
        return ::testing::AssertionSuccess();
    // The channels are cast to int because a byte would be streamed as a character and make the
    // message unreadable.
    return ::testing::AssertionFailure() << "expected (" << int(expected.r) << ", " << int(expected.g) << ", "
                                         << int(expected.b) << ", " << int(expected.a) << ") got (" << int(actual.r)
                                         << ", " << int(actual.g) << ", " << int(actual.b) << ", " << int(actual.a)
                                         << ")";
}
} // namespace

TEST(MathGradient, DefaultIsOpaqueWhite)
{
    Gradient g;
    EXPECT_EQ(2, g.m_NumColorKeys);
    EXPECT_EQ(2, g.m_NumAlphaKeys);
    EXPECT_EQ(65535, g.m_ColorTimes[1]);
    // Slots beyond the two default keys are zeroed, alpha included.
    EXPECT_EQ(0u, g.m_Keys[2].GetUInt32());
    for (float t : {-1.0f, 0.0f, 0.3f, 1.0f, 7.0f})
        EXPECT_TRUE(SameColor(kWhite, g.Evaluate(t))) << t;
}

TEST(MathGradient, Conversions)
{
    struct Channel
    {
        float in;
        // Inputs are clamped to 0..1 and rounded to the nearest byte: 0.5 * 255 = 127.5 becomes
        // 128. NaN, which fails ordinary comparisons, has to end up as 0.
        uint8_t out;
    } channels[] = {{1.2f, 255}, {-0.5f, 0}, {0.5f, 128},
                    {1.0f, 255}, {0.0f, 0},  {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Channel& c : channels)
        EXPECT_EQ(c.out, GradientChannelToByte(c.in)) << c.in;
    struct Time
    {
        float in;
        // Times follow the same rules on a 16-bit scale, so 0.5 * 65535 = 32767.5 becomes 32768.
        uint16_t out;
    } times[] = {{0.5f, 32768}, {2.0f, 65535}, {-1.0f, 0}, {1.0f, 65535}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Time& t : times)
        EXPECT_EQ(t.out, GradientTimeToUInt16(t.in)) << t.in;
    // Red sits in the lowest byte and alpha in the highest.
    EXPECT_EQ(0x04030201u, ColorRGBA32(1, 2, 3, 4).GetUInt32());
}

TEST(MathGradient, BlendsUseFlooredIntegerSteps)
{
    Gradient g;
    GradientColorKey up[] = {ColorKey(0, 0, 0, 0), ColorKey(1, 1, 1, 1)};
    g.SetColorKeys(up, 2);
    // Halfway is 128 of 256 steps, and 255 * 128 / 256 = 127.5 is cut to 127, although converting
    // 0.5 directly to a byte gives 128.
    EXPECT_TRUE(SameColor(ColorRGBA32(127, 127, 127, 255), g.Evaluate(0.5f)));
    EXPECT_TRUE(SameColor(ColorRGBA32(0, 0, 0, 255), g.Evaluate(0.0f)));
    EXPECT_TRUE(SameColor(kWhite, g.Evaluate(1.0f)));

    // Falling channels floor too (towards the lower value, not towards zero difference).
    GradientColorKey down[] = {ColorKey(1, 1, 1, 0), ColorKey(0, 0, 0, 1)};
    g.SetColorKeys(down, 2);
    // The change of -127.5 floors to -128, so 255 - 128 = 127. Cutting it towards zero would give
    // 128.
    EXPECT_TRUE(SameColor(ColorRGBA32(127, 127, 127, 255), g.Evaluate(0.5f)));

    GradientAlphaKey alpha[] = {{0.0f, 0.0f}, {1.0f, 1.0f}};
    g.SetAlphaKeys(alpha, 2);
    EXPECT_EQ(63, g.Evaluate(0.25f).a); // t16 16384, f 64, floor(255 * 64 / 256)
}

TEST(MathGradient, KeyBoundariesAndOutsideTheKeys)
{
    Gradient g;
    // The keys stop short of 0 and 1 on purpose, so the first and last cases fall outside them,
    // where the end colours hold without blending.
    GradientColorKey keys[] = {ColorKey(1, 0, 0, 0.3f), ColorKey(0, 1, 0, 0.5f), ColorKey(0, 0, 1, 0.7f)};
    g.SetColorKeys(keys, 3);
    struct Case
    {
        float t;
        ColorRGBA32 color;
    } cases[] = {
        {0.0f, ColorRGBA32(255, 0, 0, 255)}, // before the first key: the first colour holds
        {0.1f, ColorRGBA32(255, 0, 0, 255)},   {0.3f, ColorRGBA32(255, 0, 0, 255)},
        {0.5f, ColorRGBA32(0, 255, 0, 255)}, // exactly on a key: f = 256, the key itself
        {0.7f, ColorRGBA32(0, 0, 255, 255)},   {1.0f, ColorRGBA32(0, 0, 255, 255)},
        {0.4f, ColorRGBA32(128, 126, 0, 255)}, // f = 127: the falling channel floors down
        {0.6f, ColorRGBA32(0, 128, 126, 255)},
    };
    // At 0.4, 127 of 256 steps are done. Green rises by floor(126.5) = 126, while red changes by
    // floor(-126.5) = -127 and ends at 128, so the two do not add up to 255.
    for (const Case& c : cases)
        EXPECT_TRUE(SameColor(c.color, g.Evaluate(c.t))) << c.t;
}

TEST(MathGradient, SetKeysSortsStablyAndRepairs)
{
    Gradient g;
    // Two keys share the time 0.5. A stable sort keeps them in the order given, so the red of 0.5
    // (128) must come before the 0.6 (153).
    GradientColorKey keys[] = {ColorKey(0.8f, 0, 0, 0.8f), ColorKey(0.2f, 0, 0, 0.2f), ColorKey(0.5f, 0, 0, 0.5f),
                               ColorKey(0.6f, 1, 0, 0.5f)};
    g.SetColorKeys(keys, 4);
    ASSERT_EQ(4, g.m_NumColorKeys);
    const uint8_t reds[] = {51, 128, 153, 204};
    const uint16_t times[] = {13107, 32768, 32768, 52428};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(reds[i], g.m_Keys[i].r) << i;
        EXPECT_EQ(times[i], g.m_ColorTimes[i]) << i;
    }
    // Alpha bytes stay in their slots while colours move.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(255, g.m_Keys[i].a);

    // A single key is doubled to cover the whole range: its own time of 0.4 is dropped, and both
    // ends get the same colour.
    GradientColorKey one[] = {ColorKey(0, 0.5f, 0, 0.4f)};
    g.SetColorKeys(one, 1);
    EXPECT_EQ(2, g.m_NumColorKeys);
    EXPECT_EQ(0, g.m_ColorTimes[0]);
    EXPECT_EQ(65535, g.m_ColorTimes[1]);
    EXPECT_EQ(128, g.m_Keys[1].g);
    EXPECT_TRUE(SameColor(ColorRGBA32(0, 128, 0, 255), g.Evaluate(0.9f)));

    GradientAlphaKey alphas[10];
    for (int i = 0; i < 10; ++i)
        alphas[i] = {i / 10.0f, 1.0f - i / 10.0f}; // descending times
    // The list is cut to eight before it is sorted. Key 7, with alpha 0.7 at time 0.3, therefore
    // ends up first; sorting before the cut would have put key 9 with time 0.1 there.
    g.SetAlphaKeys(alphas, 10);
    EXPECT_EQ(8, g.m_NumAlphaKeys);
    EXPECT_EQ(GradientTimeToUInt16(0.3f), g.m_AlphaTimes[0]); // key 7 is the earliest of the first eight
    EXPECT_EQ(GradientChannelToByte(0.7f), g.m_Keys[0].a);
    EXPECT_EQ(65535, g.m_AlphaTimes[7]);
}

TEST(MathGradient, StoredCountsAreRepairedAndNeverOverrun)
{
    Gradient g;
    // Writes the fields directly, because the setters would repair a count of 1 before it could be
    // tested.
    g.m_NumAlphaKeys = 1;
    g.m_Keys[0].a = 40;
    g.m_AlphaTimes[0] = 500;
    g.ValidateKeyCounts();
    EXPECT_EQ(2, g.m_NumAlphaKeys);
    EXPECT_EQ(40, g.m_Keys[1].a);
    // The repair copies key 0 into slot 1 and spreads the two over the full range, so the stored
    // time of 500 is lost.
    EXPECT_EQ(0, g.m_AlphaTimes[0]);
    EXPECT_EQ(65535, g.m_AlphaTimes[1]);

    // Counts past the eight slots (bad stored data) are clamped, never read past the arrays.
    Gradient wide;
    for (int i = 0; i < 8; ++i)
    {
        wide.m_Keys[i] = ColorRGBA32(uint8_t(i * 30), 0, 0, 255);
        // The largest values, 7 * 30 = 210 and 7 * 9000 = 63000, still fit their types, so the
        // keys stay in ascending order.
        wide.m_ColorTimes[i] = uint16_t(i * 9000);
        wide.m_AlphaTimes[i] = uint16_t(i * 9000);
    }
    wide.m_NumColorKeys = 200;
    wide.m_NumAlphaKeys = 255;
    // Time 65535 lies past the last real key at 63000, so key 7 holds with its red of 210.
    EXPECT_EQ(210, wide.Evaluate(1.0f).r);
    PackedGradient packed;
    wide.BuildPackedGradient(packed);
    // Colour and alpha use the same eight times, so merging them gives eight entries and not
    // sixteen.
    EXPECT_EQ(8, packed.count);
    wide.ValidateKeyCounts();
    EXPECT_EQ(8, wide.m_NumColorKeys);
    EXPECT_EQ(8, wide.m_NumAlphaKeys);
}

TEST(MathGradient, PackedGradient)
{
    Gradient g;
    PackedGradient packed;
    g.BuildPackedGradient(packed);
    ASSERT_EQ(2, packed.count);
    EXPECT_EQ(0u, packed.times[0]);
    EXPECT_EQ(65535u, packed.times[1]);
    EXPECT_TRUE(SameColor(kWhite, packed.colors[0]));
    EXPECT_TRUE(SameColor(kWhite, packed.colors[1]));
    // Each reciprocal is 2^24 divided by the distance from the previous key, plus 1: 16777216 /
    // 65535 gives 256, then 257. Entry k belongs to the segment that ends at key k.
    EXPECT_EQ(257u, packed.reciprocals[1]);

    GradientColorKey colors[] = {ColorKey(1, 0, 0, 0.0f), ColorKey(0, 0, 1, 0.5f)};
    GradientAlphaKey alphas[] = {{1.0f, 0.5f}, {0.0f, 1.0f}};
    g.SetKeys(colors, 2, alphas, 2);
    g.BuildPackedGradient(packed);
    // Colour has times 0 and 0.5, alpha has 0.5 and 1. The shared 0.5 is stored once, which leaves
    // three.
    ASSERT_EQ(3, packed.count);
    const uint32_t times[] = {0, 32768, 65535};
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_EQ(times[k], packed.times[k]);
        // A merged time may have a key of one kind only, so the other kind must be sampled there.
        // Evaluate at the same time gives the expected colour.
        EXPECT_TRUE(SameColor(g.Evaluate(times[k] / 65535.0f), packed.colors[k])) << k;
    }
    EXPECT_EQ(0x1000000u / 32768 + 1, packed.reciprocals[1]);
    EXPECT_EQ(0x1000000u / 32767 + 1, packed.reciprocals[2]);
    // Past the last colour key blue holds, while alpha has reached its own last key at 0.
    EXPECT_TRUE(SameColor(ColorRGBA32(0, 0, 255, 0), packed.colors[2]));

    // Duplicates anywhere in the list collapse; the survivors come out sorted.
    GradientColorKey many[] = {ColorKey(0, 0, 0, 0.9f), ColorKey(0, 0, 0, 0.1f), ColorKey(0, 0, 0, 0.9f),
                               ColorKey(0, 0, 0, 0.5f)};
    GradientAlphaKey alphaMany[] = {{1, 0.5f}, {1, 0.1f}, {1, 0.2f}};
    g.SetKeys(many, 4, alphaMany, 3);
    g.BuildPackedGradient(packed);
    // The seven times given contain only four different ones: 0.1, 0.2, 0.5 and 0.9.
    ASSERT_EQ(4, packed.count);
    const float sorted[] = {0.1f, 0.2f, 0.5f, 0.9f};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(GradientTimeToUInt16(sorted[k]), packed.times[k]);
}
