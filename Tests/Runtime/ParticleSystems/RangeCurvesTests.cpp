/*
 * Checks the values that drive particle properties: random draws, scalar curves and colour
 * gradients, each evaluated at a time with a random value. A curve has its keys and state set
 * first and its fast polynomial form built after that, either explicitly or by setting the scalar.
 * Curves that do not fit the fast form are evaluated from their keys, and the tests hold both ways
 * to the same results. No state is shared between tests; two small helpers build curves and
 * gradients from short lists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/ParticleSystems/MinMaxCurve.h"
#include "Runtime/ParticleSystems/MinMaxGradient.h"
#include "Runtime/ParticleSystems/ParticleRandom.h"

namespace
{
// All keys get the same value because the callers care about the number and position of the keys.
// With two keys at 0 and 1 the curve also serves as a constant.
AnimationCurve CurveWithKeys(const std::vector<float>& times, float value = 1.0f)
{
    std::vector<Keyframe> keys;
    for (float t : times)
        keys.push_back(Keyframe(t, value));
    AnimationCurve curve;
    curve.Assign(keys.data(), keys.data() + keys.size());
    return curve;
}

// Turns byte colours into keys at times 0 and 1. Colour and alpha have separate key lists, so the
// colour keys carry a fixed alpha of 1 and the real one goes into the alpha keys.
Gradient TwoKeyGradient(ColorRGBA32 first, ColorRGBA32 last)
{
    const GradientColorKey colors[2] = {{ColorRGBAf(first.r / 255.0f, first.g / 255.0f, first.b / 255.0f, 1), 0.0f},
                                        {ColorRGBAf(last.r / 255.0f, last.g / 255.0f, last.b / 255.0f, 1), 1.0f}};
    const GradientAlphaKey alphas[2] = {{first.a / 255.0f, 0.0f}, {last.a / 255.0f, 1.0f}};
    Gradient gradient;
    gradient.SetKeys(colors, 2, alphas, 2);
    return gradient;
}
} // namespace

TEST(RandTest, SeedsAndDrawsFollowTheXorshiftRecurrence)
{
    Rand rand(0);
    uint32_t state[4];
    rand.GetState(state);
    // Each word is the one before times 0x6c078965 plus 1, so seed 0 gives 0, then 1, then
    // 0x6c078966.
    EXPECT_EQ(state[0], 0u);
    EXPECT_EQ(state[1], 1u);
    EXPECT_EQ(state[2], 0x6c078966u);
    EXPECT_EQ(state[3], 0x714acb3fu);

    // Taken from the copied state, since the draw below moves the generator on. The recurrence
    // uses the first and the last of the four words.
    const uint32_t x = state[0], w = state[3];
    const uint32_t t = x ^ (x << 11);
    EXPECT_EQ(rand.Get(), w ^ (w >> 19) ^ t ^ (t >> 8));
    // Only the low 23 bits count. All of them set give exactly 1, and 0x800000, whose single bit
    // lies just above them, gives 0.
    EXPECT_EQ(Rand::ToFloat(0x7fffffu), 1.0f) << "both ends are included";
    EXPECT_EQ(Rand::ToFloat(0x800000u), 0.0f);
    // The byte comes from bits 15 to 22, the top eight of the 23 bits used for the float.
    EXPECT_EQ(RandomByteOfDraw(0xffu << 15), 0xffu);
    // 5 + 2 and 7 + 0 both seed with 7. Offsets that are close together can therefore make
    // neighbouring seeds share a draw.
    EXPECT_EQ(GenerateRandom(5, 2), GenerateRandom(7, 0)) << "the seed and the offset only add";
}

TEST(MinMaxCurveTest, OnlyCurvesOfAtMostThreeKeysSpanningZeroToOneAreOptimized)
{
    struct Case
    {
        std::vector<float> times;
        bool optimized;
        // Time where the first polynomial hands over to the second: the middle key, or 1 when
        // there are two keys and one segment covers everything. It is not compared for curves that
        // stay unoptimized.
        float split;
    };
    const Case cases[] = {
        {{0.0f, 0.5f, 1.0f}, true, 0.5f},        {{0.0f, 1.0f}, true, 1.0f},
        {{0.00005f, 0.99995f}, true, 1.0f},      {{0.0f, 0.9f}, false, 0.0f},
        {{0.0f, 0.3f, 0.6f, 1.0f}, false, 0.0f},
    };
    // The third case shows that ends within a small distance of 0 and 1 are accepted, while an end
    // at 0.9 is too far off.
    for (const Case& c : cases)
    {
        MinMaxCurve curve;
        curve.minMaxState = kMMCCurve;
        curve.maxCurve = CurveWithKeys(c.times);
        EXPECT_EQ(curve.BuildOptimizedCurves(), c.optimized) << c.times.size() << " keys";
        EXPECT_EQ(curve.isOptimized, c.optimized);
        if (c.optimized)
        {
            EXPECT_FLOAT_EQ(curve.maxPolynomial.split, c.split);
        }
    }
}

TEST(MinMaxCurveTest, ProceduralSupportCountsImpliedSegmentsBeforeAndAfterTheKeys)
{
    MinMaxCurve fourKeys;
    fourKeys.minMaxState = kMMCCurve;
    fourKeys.maxCurve = CurveWithKeys({0.0f, 0.3f, 0.6f, 1.0f});
    // Four keys are too many for the fast form but fine for the closed form, so one answer cannot
    // be used for the other.
    EXPECT_FALSE(fourKeys.BuildOptimizedCurves());
    EXPECT_TRUE(fourKeys.IsProceduralSupported());

    MinMaxCurve eightInside;
    eightInside.minMaxState = kMMCCurve;
    // The keys stop short of 0 and 1, so the constant stretches before 0.1 and after 0.9 count as
    // segments too: 7 + 2 = 9.
    eightInside.maxCurve = CurveWithKeys({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.9f});
    EXPECT_FALSE(eightInside.IsProceduralSupported()) << "7 segments between the keys and one on each side";

    // The min curve counts only when the state uses it.
    MinMaxCurve minUnused;
    minUnused.minCurve = eightInside.maxCurve;
    EXPECT_TRUE(minUnused.IsProceduralSupported());
    // The keys stay the same; only the state changes, and with it the min curve comes into use.
    minUnused.minMaxState = kMMCTwoCurves;
    EXPECT_FALSE(minUnused.IsProceduralSupported());
}

TEST(MinMaxCurveTest, EvaluatesEachStateWithAndWithoutTheFastForm)
{
    MinMaxCurve constants;
    constants.minMaxState = kMMCTwoConstants;
    constants.minCurve = CurveWithKeys({0.0f, 1.0f}, 2.0f);
    constants.maxCurve = CurveWithKeys({0.0f, 1.0f}, 4.0f);
    constants.BuildOptimizedCurves();
    // A quarter of the way from 2 to 4 is 2.5. The time of 0.7 has no effect on constants, and the
    // scalar of 2 set next doubles the result to 5.
    EXPECT_FLOAT_EQ(constants.Evaluate(0.7f, 0.25f), 2.5f);
    constants.SetScalar(2.0f);
    EXPECT_FLOAT_EQ(constants.Evaluate(0.7f, 0.25f), 5.0f);

    // A rising line 0 → 2 times scalar 3, fast and slow form agree.
    std::vector<Keyframe> keys = {Keyframe(0.0f, 0.0f), Keyframe(1.0f, 2.0f)};
    // Segments are cubic, so both end slopes must equal the line's slope of 2 to make the segment
    // straight.
    keys[0].outSlope = keys[1].inSlope = 2.0f;
    // The fast pass has to run first: the slow pass inserts keys into the shared list, which then
    // has four.
    for (bool fast : {true, false})
    {
        MinMaxCurve rising;
        rising.minMaxState = kMMCTwoCurves;
        rising.maxCurve.Assign(keys.data(), keys.data() + 2);
        if (!fast)
        {
            keys.insert(keys.begin() + 1, Keyframe(0.25f, 0.5f));
            keys.insert(keys.begin() + 2, Keyframe(0.5f, 1.0f));
            keys[1].inSlope = keys[1].outSlope = keys[2].inSlope = keys[2].outSlope = 2.0f;
            rising.maxCurve.Assign(keys.data(), keys.data() + keys.size());
        }
        rising.SetScalar(3.0f);
        EXPECT_EQ(rising.isOptimized, fast);
        // The line gives 1 at time 0.5, times 3. The random value picks the place between the
        // curves: 1 is the max curve, 0 the min curve, and 0.5 gives half of 3.
        EXPECT_NEAR(rising.Evaluate(0.5f, 1.0f), 3.0f, 1e-5f);
        EXPECT_NEAR(rising.Evaluate(0.5f, 0.0f), 0.0f, 1e-5f) << "the default min curve is 0";
        EXPECT_NEAR(rising.Evaluate(0.5f, 0.5f), 1.5f, 1e-5f);
    }
}

TEST(MinMaxCurveTest, ASingleCurveIgnoresTheRandomValueAndBothFastFormsAgree)
{
    std::vector<Keyframe> keys = {Keyframe(0.0f, 1.0f), Keyframe(0.3f, -2.0f), Keyframe(1.0f, 5.0f)};
    MinMaxCurve curve;
    curve.minMaxState = kMMCCurve;
    curve.maxCurve.Assign(keys.data(), keys.data() + keys.size());
    curve.SetScalar(1.5f);
    ASSERT_TRUE(curve.isOptimized);
    const TwoSegmentEvaluator evaluate(curve.maxPolynomial);
    // 0.3 is the split and 0.30001 lies just past it, so both sides of the handover are covered.
    for (float t : {0.0f, 0.1f, 0.3f, 0.30001f, 0.7f, 1.0f})
    {
        const float expected = EvaluateTwoSegments(curve.maxPolynomial, t);
        // Compared exactly: both fast forms have to do the same arithmetic, or a particle's value
        // would depend on which one a module uses.
        EXPECT_EQ(evaluate(t), expected) << "t " << t;
        for (float r : {0.0f, 0.37f, 1.0f})
            EXPECT_EQ(curve.Evaluate(t, r), expected) << "t " << t << ", r " << r;
    }
}

TEST(MinMaxCurveTest, FindMinMaxReportsAnOvershootBetweenKeys)
{
    MinMaxCurve curve;
    curve.minMaxState = kMMCCurve;
    std::vector<Keyframe> keys = {Keyframe(0.0f, 0.0f), Keyframe(1.0f, 0.0f)};
    // Both keys are 0, so a search over key values alone would report 0 to 0. Halfway the slopes
    // add 4 × 0.125 + 4 × 0.125 = 1.
    keys[0].outSlope = 4.0f; // up, then back down to 0
    keys[1].inSlope = -4.0f;
    curve.maxCurve.Assign(keys.data(), keys.data() + 2);
    curve.SetScalar(2.0f);
    float low = 0.0f, high = 0.0f;
    curve.FindMinMax(low, high);
    EXPECT_FLOAT_EQ(low, 0.0f);
    EXPECT_NEAR(high, 2.0f * 1.0f, 1e-4f) << "the Hermite bump peaks at 1 halfway, times scalar 2";

    MinMaxCurve empty;
    empty.maxCurve = AnimationCurve();
    empty.FindMinMax(low, high);
    // With no keys the range is inverted, plus infinity to minus infinity, which is where a search
    // for the minimum and maximum starts. Callers must expect this and not treat it as a real
    // range.
    EXPECT_TRUE(std::isinf(low) && low > 0);
    EXPECT_TRUE(std::isinf(high) && high < 0);
}

TEST(MinMaxGradientTest, GradientTimesOutsideZeroToOneTakeTheEndKeys)
{
    MinMaxGradient gradient;
    gradient.minMaxState = kMMGGradient;
    gradient.maxGradient = TwoKeyGradient(ColorRGBA32(10, 20, 30, 40), ColorRGBA32(200, 210, 220, 230));
    const ColorRGBA32 late = gradient.Evaluate(1.2f, 0);
    EXPECT_EQ(late.r, 200);
    EXPECT_EQ(late.a, 230);
    const ColorRGBA32 early = gradient.Evaluate(-1.0f, 0);
    EXPECT_EQ(early.r, 10);
    EXPECT_EQ(early.a, 40);
    const ColorRGBA32 middle = gradient.Evaluate(0.5f, 0);
    // (10 + 200) / 2 = 105 and, for alpha, (40 + 230) / 2 = 135, with one unit allowed for
    // rounding.
    EXPECT_NEAR(middle.r, 105, 1);
    EXPECT_NEAR(middle.a, 135, 1);
}

TEST(MinMaxGradientTest, RandomColoursMixByTheEightBitFraction)
{
    MinMaxGradient colors;
    colors.minMaxState = kMMGRandomBetweenTwoColors;
    colors.minColor = ColorRGBA32(0, 100, 200, 255);
    colors.maxColor = ColorRGBA32(255, 0, 200, 0);
    const ColorRGBA32 low = colors.Evaluate(0.3f, 0);
    EXPECT_EQ(low.r, 0);
    EXPECT_EQ(low.g, 100);
    const ColorRGBA32 half = colors.Evaluate(0.3f, 128);
    // 128 is half of 256, so red and alpha both change by 127.5, cut to 127. Red rises from 0 to
    // 127 and alpha falls from 255 to 128.
    EXPECT_EQ(half.r, 127);
    EXPECT_EQ(half.g, 50);
    EXPECT_EQ(half.b, 200);
    EXPECT_EQ(half.a, 128);
    // The single colour state reads maxColor, hence the red of 255.
    colors.minMaxState = kMMGColor;
    EXPECT_EQ(colors.Evaluate(0.3f, 128).r, 255) << "a constant ignores the fraction";
}
