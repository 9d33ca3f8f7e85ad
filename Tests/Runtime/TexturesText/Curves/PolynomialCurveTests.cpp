#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Runtime/TexturesText/Curves/PolynomialCurve.h"

namespace
{
AnimationCurve CurveOfKeys(const std::vector<Keyframe>& keys)
{
    AnimationCurve curve;
    curve.Assign(keys.data(), keys.data() + keys.size());
    return curve;
}

// A curve rising linearly from 0 to 1 over time 0..1, with slopes matching.
AnimationCurve Ramp()
{
    Keyframe a(0.0f, 0.0f), b(1.0f, 1.0f);
    a.outSlope = a.inSlope = b.inSlope = b.outSlope = 1.0f;
    return CurveOfKeys({a, b});
}
} // namespace

TEST(PolynomialCurve, WhichCurvesFitTheFlatForms)
{
    struct Case
    {
        std::vector<float> times;
        bool twoSegment;
        bool polynomial;
    };
    const Case cases[] = {
        {{0, 0.5f, 1}, true, true},
        {{0.0002f, 1}, false, true}, // 0.0002 is not within 0.0001 of 0
        {{0, 0.25f, 0.5f, 1}, false, true},
        {{0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 1}, false, true},     // 9 keys, 8 segments
        {{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 1}, false, false}, // a leading segment makes 9
        {{}, true, true},
    };
    for (const Case& c : cases)
    {
        std::vector<Keyframe> keys;
        for (float t : c.times)
            keys.push_back(Keyframe(t, 1.0f));
        const AnimationCurve curve = CurveOfKeys(keys);
        EXPECT_EQ(TwoSegmentCurve::IsOptimizable(curve), c.twoSegment) << c.times.size();
        EXPECT_EQ(PolynomialCurve::IsValid(curve), c.polynomial) << c.times.size();
    }
}

TEST(PolynomialCurve, ConstantCurvesIntegrateToLinesWithRangesThroughZero)
{
    for (float value : {2.0f, -2.0f})
    {
        AnimationCurve curve;
        TwoSegmentCurve two;
        TwoSegmentCurve::SetConstant(curve, two, value);
        ASSERT_EQ(curve.GetKeyCount(), 2);
        PolynomialCurve poly;
        ASSERT_TRUE(poly.BuildFromCurve(curve, 1.0f));
        TwoSegmentCurve twoDouble = two;
        PolynomialCurve polyDouble = poly;
        two.Integrate();
        poly.Integrate();
        twoDouble.DoubleIntegrate();
        polyDouble.DoubleIntegrate();
        for (float t : {0.0f, 0.3f, 1.0f})
        {
            EXPECT_NEAR(two.EvaluateIntegrated(t), value * t, 1e-5f);
            EXPECT_NEAR(poly.EvaluateIntegrated(t), value * t, 1e-5f);
            EXPECT_NEAR(twoDouble.EvaluateDoubleIntegrated(t), value * t * t / 2, 1e-5f);
            EXPECT_NEAR(polyDouble.EvaluateDoubleIntegrated(t), value * t * t / 2, 1e-5f);
        }
        const MinMaxRange range = two.FindMinMaxIntegrated();
        EXPECT_NEAR(range.minimum, std::min(0.0f, value), 1e-5f);
        EXPECT_NEAR(range.maximum, std::max(0.0f, value), 1e-5f);
        const MinMaxRange polyRange = poly.FindMinMaxIntegrated();
        EXPECT_NEAR(polyRange.minimum, std::min(0.0f, value * 1.01f), 1e-4f) << "the last segment runs to 1.01";
        EXPECT_NEAR(polyRange.maximum, std::max(0.0f, value * 1.01f), 1e-4f);
        const MinMaxRange doubleRange = twoDouble.FindMinMaxDoubleIntegrated();
        EXPECT_NEAR(value < 0 ? doubleRange.minimum : doubleRange.maximum, value / 2, 1e-4f);
    }
}

TEST(PolynomialCurve, SegmentsBeforeAndAfterTheKeysAndTheEndOfTime)
{
    // A ramp from 0.5 at t = 0.25 to 1.5 at t = 0.75: constant before and after.
    Keyframe a(0.25f, 0.5f), b(0.75f, 1.5f);
    a.outSlope = a.inSlope = b.inSlope = b.outSlope = 2.0f;
    PolynomialCurve poly;
    poly.BuildFromCurve(CurveOfKeys({a, b}), 2.0f);
    ASSERT_EQ(poly.segmentCount, 3);
    poly.Integrate();
    // Integral of 2 × curve: 0.25 (first quarter at 1) + 1.0 (the ramp averages 2) + 0.75 (last quarter at 3).
    EXPECT_NEAR(poly.EvaluateIntegrated(0.25f), 0.25f, 1e-5f);
    EXPECT_NEAR(poly.EvaluateIntegrated(0.75f), 1.25f, 1e-5f);
    EXPECT_NEAR(poly.EvaluateIntegrated(1.0f), 2.0f, 1e-5f);
    EXPECT_NEAR(poly.EvaluateIntegrated(1.005f), 2.015f, 1e-4f) << "the last segment reaches past 1";
    EXPECT_EQ(poly.EvaluateIntegrated(1.02f), 1.0f) << "beyond every end time";

    // The same ramp as a two-segment curve and a polynomial curve agree on the double integral.
    TwoSegmentCurve two;
    ASSERT_TRUE(two.BuildFromCurve(Ramp(), 1.0f));
    PolynomialCurve rampPoly;
    rampPoly.BuildFromCurve(Ramp(), 1.0f);
    two.DoubleIntegrate();
    rampPoly.DoubleIntegrate();
    for (float t : {0.2f, 0.6f, 1.0f})
    {
        EXPECT_NEAR(two.EvaluateDoubleIntegrated(t), t * t * t / 6, 1e-5f);
        EXPECT_NEAR(rampPoly.EvaluateDoubleIntegrated(t), t * t * t / 6, 1e-5f);
    }
}

TEST(PolynomialCurve, IntegratedRangeFindsTheInnerExtreme)
{
    // 1 − 2t integrates to t − t²: a maximum of 0.25 at t = 0.5, back to 0 at t = 1.
    Keyframe a(0.0f, 1.0f), b(1.0f, -1.0f);
    a.outSlope = a.inSlope = b.inSlope = b.outSlope = -2.0f;
    TwoSegmentCurve two;
    ASSERT_TRUE(two.BuildFromCurve(CurveOfKeys({a, b}), 1.0f));
    two.Integrate();
    const MinMaxRange range = two.FindMinMaxIntegrated();
    EXPECT_NEAR(range.maximum, 0.25f, 1e-5f);
    EXPECT_NEAR(range.minimum, 0.0f, 1e-5f);
}

TEST(SolveCubic, RootsOfCubicsQuadraticsAndLines)
{
    struct Case
    {
        double a, b, c, d;
        std::vector<float> roots;
    };
    const Case cases[] = {
        {0, 0, 0, 5, {}},       {0, 0, 2, -4, {2}}, {1, -6, 11, -6, {1, 2, 3}},
        {0, 1, 0, -4, {-2, 2}}, {0, 1, 0, 4, {}},   {1, 0, 0, -8, {2}},
    };
    for (const Case& c : cases)
    {
        float roots[3];
        const int count = SolveCubic(c.a, c.b, c.c, c.d, roots);
        ASSERT_EQ(count, int(c.roots.size())) << c.a << " " << c.b << " " << c.c << " " << c.d;
        std::vector<float> found(roots, roots + count);
        std::sort(found.begin(), found.end());
        for (int i = 0; i < count; ++i)
            EXPECT_NEAR(found[size_t(i)], c.roots[size_t(i)], 1e-3f);
    }
}
