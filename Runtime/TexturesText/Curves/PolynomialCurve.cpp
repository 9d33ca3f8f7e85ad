/*
 * Turns animation curves into piecewise cubics whose first and second integrals can be evaluated
 * in closed form. One record holds two segments joined at a split time, the other a list of
 * segments with end times and running constants. Both are used in the same order: build from a
 * curve, call one of the two integrate functions once, then use the evaluator and range function
 * that match it. Integration rewrites the coefficients in place, so a record must be rebuilt
 * before it is integrated another way. Time within a segment counts from the segment's start.
 */
#include "Runtime/TexturesText/Curves/PolynomialCurve.h"

#include <algorithm>
#include <cmath>

namespace
{
const float kKeyTimeEpsilon = 0.0001f;
// Slightly past 1, so a time that rounding has pushed just over 1 still falls in the last segment.
const float kLastEndTime = 1.01f;
const int kDoubleIntegralSamples = 20;
const float kDoubleIntegralStep = 0.05f;

CubicSegment SegmentBetween(const AnimationCurve& curve, int lhs, int rhs)
{
    AnimationCurve::Cache cache;
    curve.BuildSegmentCache(cache, lhs, rhs, 0.0f);
    CubicSegment segment;
    segment.a = cache.a;
    segment.b = cache.b;
    segment.c = cache.c;
    segment.d = cache.d;
    return segment;
}

CubicSegment ConstantSegment(float value)
{
    CubicSegment segment;
    segment.d = value;
    return segment;
}

void ScaleSegment(CubicSegment& s, float scale)
{
    s.a *= scale;
    s.b *= scale;
    s.c *= scale;
    s.d *= scale;
}

// The integral of the cubic is x × (a/4 x³ + b/3 x² + c/2 x + d). The outer x is left to the
// evaluators, so Horner serves plain and integrated segments alike.
void IntegrateSegment(CubicSegment& s)
{
    s.a /= 4.0f;
    s.b /= 3.0f;
    s.c /= 2.0f;
}

// Here x² is left out: x³ integrated twice is x⁵ / 20, hence a / 20. A constant 2 becomes 1, which
// stands for x².
void DoubleIntegrateSegment(CubicSegment& s)
{
    s.a /= 20.0f;
    s.b /= 12.0f;
    s.c /= 6.0f;
    s.d /= 2.0f;
}

// The integral over [0, x] of a plain segment.
float IntegralOfPlain(const CubicSegment& s, float x)
{
    // Needs the undivided coefficients, so it must run before the segment is integrated.
    return x * (s.d + x * (s.c / 2.0f + x * (s.b / 3.0f + x * s.a / 4.0f)));
}

float Horner(const CubicSegment& s, float x)
{
    return s.d + x * (s.c + x * (s.b + x * s.a));
}

// Extremes of an integrated segment over [start, end): where its plain cubic, the derivative, is 0.
template <class Evaluate>
void ExtendBySegmentExtremes(MinMaxRange& range, const CubicSegment& integrated, float start, float end,
                             Evaluate evaluate)
{
    float roots[3];
    // The factors 4, 3 and 2 undo IntegrateSegment and give back the plain cubic.
    const int count = SolveCubic(4.0 * integrated.a, 3.0 * integrated.b, 2.0 * integrated.c, integrated.d, roots);
    for (int i = 0; i < count; ++i)
    {
        // Roots are in segment time and may lie outside the segment, so each is shifted to curve
        // time and tested before use.
        const float at = start + roots[i];
        if (start <= at && at < end)
            ExtendRange(range, evaluate(at));
    }
    // A segment without a turning point still rises or falls to its end, so the end is evaluated
    // in any case.
    ExtendRange(range, evaluate(end));
}

template <class Evaluate> MinMaxRange SampleDoubleIntegral(Evaluate evaluate)
{
    // Twenty steps run from 0.05 to about 1. An extreme between two samples is not seen, so the
    // range is approximate.
    MinMaxRange range;
    float t = kDoubleIntegralStep;
    for (int i = 0; i < kDoubleIntegralSamples; ++i, t += kDoubleIntegralStep)
        ExtendRange(range, evaluate(t));
    return range;
}

float RealCubeRoot(double u)
{
    // std::pow returns NaN for a negative base with a fractional exponent, so the sign is handled
    // apart: -8 gives -2.
    return static_cast<float>(u > 0.0 ? std::pow(u, 1.0 / 3.0) : -std::pow(-u, 1.0 / 3.0));
}
} // namespace

void ExtendRange(MinMaxRange& range, float value)
{
    range.minimum = std::min(range.minimum, value);
    range.maximum = std::max(range.maximum, value);
}

// --- TwoSegmentCurve ---

bool TwoSegmentCurve::IsOptimizable(const AnimationCurve& curve)
{
    const int keys = curve.GetKeyCount();
    if (keys > 3)
        return false;
    if (keys < 2)
        return true;
    // Two or three keys must span 0 to 1, because the record stores no time except that of the
    // middle key.
    return std::fabs(curve.GetKey(0).time) < kKeyTimeEpsilon &&
           std::fabs(curve.GetKey(keys - 1).time - 1.0f) < kKeyTimeEpsilon;
}

bool TwoSegmentCurve::BuildFromCurve(const AnimationCurve& curve, float scale)
{
    if (!IsOptimizable(curve))
        return false;
    *this = TwoSegmentCurve();
    const int keys = curve.GetKeyCount();
    if (keys == 1)
    {
        segment[0].d = segment[1].d = curve.GetKey(0).value;
    }
    else if (keys >= 2)
    {
        segment[0] = SegmentBetween(curve, 0, 1);
        if (keys == 3)
        {
            segment[1] = SegmentBetween(curve, 1, 2);
            split = curve.GetKey(1).time;
        }
        else
        {
            segment[1] = segment[0];
        }
    }
    ScaleSegment(segment[0], scale);
    ScaleSegment(segment[1], scale);
    return true;
}

void TwoSegmentCurve::SetConstant(AnimationCurve& curve, TwoSegmentCurve& record, float value)
{
    // Two equal keys at 0 and 1 pass IsOptimizable, so the result of the build below needs no
    // check.
    const Keyframe keys[2] = {Keyframe(0.0f, value), Keyframe(1.0f, value)};
    curve.Assign(keys, keys + 2);
    curve.InvalidateCache();
    record.BuildFromCurve(curve, 1.0f);
}

void TwoSegmentCurve::Integrate()
{
    IntegrateSegment(segment[0]);
    IntegrateSegment(segment[1]);
}

void TwoSegmentCurve::DoubleIntegrate()
{
    // Taken while segment[0] still has its plain coefficients; after the divisions below the area
    // would come out wrong.
    integralAtSplit = IntegralOfPlain(segment[0], split);
    DoubleIntegrateSegment(segment[0]);
    DoubleIntegrateSegment(segment[1]);
}

float TwoSegmentCurve::EvaluateIntegrated(float t) const
{
    // Before the split x1 is 0 and the second term vanishes; after it x0 stays at split and gives
    // the whole first area. A constant 2 with split 0.5 gives 0.5 × 2 + 0.25 × 2 = 1.5 at t =
    // 0.75.
    const float x0 = std::min(t, split);
    const float x1 = std::max(t - split, 0.0f);
    return x0 * Horner(segment[0], x0) + x1 * Horner(segment[1], x1);
}

float TwoSegmentCurve::EvaluateDoubleIntegrated(float t) const
{
    const float x0 = std::min(t, split);
    const float x1 = std::max(t - split, 0.0f);
    // The area reached at the split keeps adding up for x1 more time, hence the last term. The
    // constant 2 from above gives 0.25 + 0.0625 + 1 × 0.25 = 0.5625, which is 0.75².
    return x0 * x0 * Horner(segment[0], x0) + x1 * x1 * Horner(segment[1], x1) + integralAtSplit * x1;
}

MinMaxRange TwoSegmentCurve::FindMinMaxIntegrated() const
{
    MinMaxRange range;
    auto evaluate = [this](float t) { return EvaluateIntegrated(t); };
    ExtendBySegmentExtremes(range, segment[0], 0.0f, split, evaluate);
    ExtendBySegmentExtremes(range, segment[1], split, 1.0f, evaluate);
    return range;
}

MinMaxRange TwoSegmentCurve::FindMinMaxDoubleIntegrated() const
{
    return SampleDoubleIntegral([this](float t) { return EvaluateDoubleIntegrated(t); });
}

// --- PolynomialCurve ---

bool PolynomialCurve::IsValid(const AnimationCurve& curve)
{
    const int keys = curve.GetKeyCount();
    if (keys == 0)
        return true;
    // There are keys - 1 spans, plus a constant lead-in if the first key is not at 0 and a
    // constant tail if the last is not at 1. Eight keys from 0.1 to 0.9 need 8 + 1 - 0 = 9 and are
    // refused.
    const int segments = keys + (curve.GetKey(keys - 1).time != 1.0f ? 1 : 0) - (curve.GetKey(0).time == 0.0f ? 1 : 0);
    return segments < 9;
}

bool PolynomialCurve::BuildFromCurve(const AnimationCurve& curve, float scale)
{
    *this = PolynomialCurve();
    // Set ahead of the early returns, which leave segmentCount at its default and rely on this end
    // time.
    endTime[0] = kLastEndTime;
    const int keys = curve.GetKeyCount();
    if (keys == 0)
        return true;
    if (keys == 1)
    {
        segment[0].d = scale * curve.GetKey(0).value;
        return true;
    }
    int count = 0;
    // The first key's value is held from 0 up to that key. Keys at 0.2, 0.6 and 1 give three
    // segments ending at 0.2, 0.6 and 1.01.
    if (curve.GetKey(0).time != 0.0f)
    {
        segment[count] = ConstantSegment(curve.GetKey(0).value);
        endTime[count++] = curve.GetKey(0).time;
    }
    for (int i = 0; i + 1 < keys && count < kMaxSegments; ++i)
    {
        segment[count] = SegmentBetween(curve, i, i + 1);
        endTime[count++] = curve.GetKey(i + 1).time;
    }
    if (curve.GetKey(keys - 1).time != 1.0f && count < kMaxSegments)
        segment[count++] = ConstantSegment(curve.GetKey(keys - 1).value);
    segmentCount = count;
    // Replaces the last key's time, or supplies the end of a constant tail, which was added
    // without one.
    endTime[count - 1] = kLastEndTime;
    for (int i = 0; i < count; ++i)
        ScaleSegment(segment[i], scale);
    return true;
}

void PolynomialCurve::CalculateIntegralConstants()
{
    integralConstant[0] = 0.0f;
    for (int i = 1; i < segmentCount; ++i)
    {
        // Segment i - 1 starts where segment i - 2 ends. A constant 2 with ends at 0.2 and 0.6
        // gives the constants 0, 0.4 and 1.2.
        const float start = i >= 2 ? endTime[i - 2] : 0.0f;
        integralConstant[i] = integralConstant[i - 1] + IntegralOfPlain(segment[i - 1], endTime[i - 1] - start);
    }
}

void PolynomialCurve::CalculateDoubleIntegralConstants()
{
    doubleIntegralConstant[0] = 0.0f;
    for (int i = 0; i + 1 < segmentCount; ++i)
    {
        const float start = i > 0 ? endTime[i - 1] : 0.0f;
        const float length = std::max(endTime[i] - start, 0.0f);
        // Adds the area so far carried over the segment's length, then the segment's own double
        // integral. The constant 2 gives 0.04 at 0.2, then 0.04 + 0.4 × 0.4 + 0.16 × 1 = 0.36 at
        // 0.6.
        doubleIntegralConstant[i + 1] =
            doubleIntegralConstant[i] + integralConstant[i] * length + length * length * Horner(segment[i], length);
    }
}

void PolynomialCurve::Integrate()
{
    CalculateIntegralConstants();
    for (int i = 0; i < segmentCount; ++i)
        IntegrateSegment(segment[i]);
}

void PolynomialCurve::DoubleIntegrate()
{
    // The order is fixed: the area constants need the plain coefficients, while the
    // double-integral constants need the divided ones and the areas.
    CalculateIntegralConstants();
    for (int i = 0; i < segmentCount; ++i)
        DoubleIntegrateSegment(segment[i]);
    CalculateDoubleIntegralConstants();
}

int PolynomialCurve::FindSegment(float t, float& x) const
{
    float start = 0.0f;
    for (int i = 0; i < segmentCount; ++i)
    {
        // A time equal to an end belongs to the earlier segment. Past the last end x stays
        // unwritten and the result is -1, for which both evaluators return 1.
        if (t <= endTime[i])
        {
            x = t - start;
            return i;
        }
        start = endTime[i];
    }
    return -1;
}

float PolynomialCurve::EvaluateIntegrated(float t) const
{
    float x = 0.0f;
    const int i = FindSegment(t, x);
    if (i < 0)
        return 1.0f;
    return integralConstant[i] + x * Horner(segment[i], x);
}

float PolynomialCurve::EvaluateDoubleIntegrated(float t) const
{
    float x = 0.0f;
    const int i = FindSegment(t, x);
    if (i < 0)
        return 1.0f;
    return doubleIntegralConstant[i] + integralConstant[i] * x + x * x * Horner(segment[i], x);
}

MinMaxRange PolynomialCurve::FindMinMaxIntegrated() const
{
    MinMaxRange range;
    auto evaluate = [this](float t) { return EvaluateIntegrated(t); };
    float start = 0.0f;
    for (int i = 0; i < segmentCount; ++i)
    {
        ExtendBySegmentExtremes(range, segment[i], start, endTime[i], evaluate);
        start = endTime[i];
    }
    return range;
}

MinMaxRange PolynomialCurve::FindMinMaxDoubleIntegrated() const
{
    return SampleDoubleIntegral([this](float t) { return EvaluateDoubleIntegrated(t); });
}

// --- SolveCubic ---

int SolveCubic(double a, double b, double c, double d, float roots[3])
{
    // A smaller a counts as 0 and the equation is solved as a quadratic, which avoids dividing by
    // a tiny number.
    if (std::fabs(a) >= static_cast<double>(0.0001f))
    {
        // With x = y - f the equation becomes y³ + 3g y + 2e = 0. For x³ - 6x² + 11x - 6, f = -2,
        // g = -1/3 and e = 0, so the discriminant is negative and the cosine branch gives the root
        // 3.
        const double f = b / a / 3.0;
        const double g = (c / a) / 3.0 - f * f;
        const double e = (d / a) * 0.5 + (f * f * f - (c / a) * f * 0.5);
        const double discriminant = g * g * g + e * e;
        float root;
        if (discriminant >= 0.0)
        {
            const double u = std::sqrt(discriminant) - e;
            const float l = RealCubeRoot(u);
            root = static_cast<float>(l - f - g / l);
        }
        else
        {
            const double h = std::sqrt(-g * g * g);
            const double theta = std::acos(-e / h);
            const double m = std::pow(h, 1.0 / 3.0);
            root = static_cast<float>((m - g / m) * std::cos(theta / 3.0) - f);
        }
        roots[0] = root;
        const float fa = static_cast<float>(a), fb = static_cast<float>(b), fc = static_cast<float>(c);
        // Dividing out (x - root) leaves fa x² + r x + s. In the example that is x² - 3x + 2,
        // which adds the roots 2 and 1.
        const float r = root * fa + fb;
        const float s = root * fb + fc + root * (root * fa);
        const float q = r * r - 4.0f * fa * s;
        if (q < 0.0f)
            return 1;
        const float k = 0.5f / fa;
        roots[1] = (std::sqrt(q) - r) * k;
        roots[2] = k * (-r - std::sqrt(q));
        return 3;
    }
    const float fb = static_cast<float>(b), fc = static_cast<float>(c), fd = static_cast<float>(d);
    if (std::fabs(fb) < 0.00001f)
    {
        // With the square term gone too, fc x + fd = 0 remains; a nearly constant polynomial
        // reports no root, even if the constant is 0.
        if (std::fabs(fc) > 0.00001f)
        {
            roots[0] = -fd / fc;
            return 1;
        }
        return 0;
    }
    const float q = fc * fc - 4.0f * fb * fd;
    // When q is 0 the same root is stored twice. Callers may read only as many entries as the
    // returned count.
    if (q < 0.0f)
        return 0;
    const float k = 0.5f / fb;
    roots[0] = (std::sqrt(q) - fc) * k;
    roots[1] = k * (-fc - std::sqrt(q));
    return 2;
}
