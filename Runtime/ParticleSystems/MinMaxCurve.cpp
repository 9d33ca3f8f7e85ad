/*
 * Keeps the derived form of a curve setting in step with its keys and scalar, and reports its
 * range and segment count. The constructor and SetScalar both end in BuildOptimizedCurves, which
 * bakes the scalar into two polynomials and records in isOptimized whether Evaluate may use them.
 * FindMinMax reads the key curves instead, so it works even when the fast form could not be built.
 */
#include "Runtime/ParticleSystems/MinMaxCurve.h"

#include <cmath>
#include <limits>

namespace
{
void SetTwoKeys(AnimationCurve& curve, float value)
{
    const Keyframe keys[2] = {Keyframe(0.0f, value), Keyframe(1.0f, value)};
    curve.Assign(keys, keys + 2);
    curve.SetInternalWrapModes(kInternalClamp, kInternalClamp);
}

void Extend(float& low, float& high, float value)
{
    // Two separate tests, because from the starting +infinity and -infinity the first value has to
    // set both ends.
    if (value < low)
        low = value;
    if (value > high)
        high = value;
}

// Counts the flat stretches before the first key and after the last as segments: keys at 0.25 and
// 0.75 give 1 + 1 + 1 = 3. An empty curve counts as one.
int CountSegments(const AnimationCurve& curve)
{
    const int keys = curve.GetKeyCount();
    if (keys == 0)
        return 1;
    int segments = keys - 1;
    if (curve.GetKey(0).time != 0.0f)
        ++segments;
    if (curve.GetKey(keys - 1).time != 1.0f)
        ++segments;
    return segments;
}
} // namespace

MinMaxCurve::MinMaxCurve()
{
    SetTwoKeys(maxCurve, 1.0f);
    SetTwoKeys(minCurve, 0.0f);
    BuildOptimizedCurves();
}

bool MinMaxCurve::BuildOptimizedCurves()
{
    const bool usesMin = minMaxState == kMMCTwoCurves || minMaxState == kMMCTwoConstants;
    // If the max curve fails, the min polynomial is not rebuilt and may be stale, so readers must
    // check isOptimized first.
    isOptimized = maxPolynomial.BuildFromCurve(maxCurve, scalar) &&
                  minPolynomial.BuildFromCurve(usesMin ? minCurve : maxCurve, scalar);
    return isOptimized;
}

void MinMaxCurve::SetScalar(float value)
{
    scalar = value;
    BuildOptimizedCurves();
}

void MinMaxCurve::FindMinMax(float& low, float& high) const
{
    low = std::numeric_limits<float>::infinity();
    high = -std::numeric_limits<float>::infinity();
    FindCurveMinMax(maxCurve, low, high);
    if (minMaxState == kMMCTwoCurves || minMaxState == kMMCTwoConstants)
        FindCurveMinMax(minCurve, low, high);
    // The key curves hold unscaled values, unlike the polynomials, so the scalar is applied here.
    low *= scalar;
    high *= scalar;
}

bool MinMaxCurve::IsProceduralSupported() const
{
    const int kMaxSegments = PolynomialCurve::kMaxSegments;
    if (CountSegments(maxCurve) > kMaxSegments)
        return false;
    if (minMaxState == kMMCTwoCurves || minMaxState == kMMCTwoConstants)
        return CountSegments(minCurve) <= kMaxSegments;
    return true;
}

void FindCurveMinMax(const AnimationCurve& curve, float& low, float& high)
{
    const int keys = curve.GetKeyCount();
    if (keys == 0)
        return;
    Extend(low, high, curve.GetKey(0).value);
    for (int i = 0; i + 1 < keys; ++i)
    {
        AnimationCurve::Cache cache;
        curve.BuildSegmentCache(cache, i, i + 1, 0.0f);
        const float a = cache.a, b = cache.b, c = cache.c, d = cache.d;
        const float start = curve.GetKey(i).time, end = curve.GetKey(i + 1).time;
        auto value = [&](float x) { return ((a * x + b) * x + c) * x + d; };
        auto consider = [&](float x)
        {
            if (x >= 0.0f && start + x < end)
                Extend(low, high, value(x));
        };
        // Extremes inside a segment lie where the derivative 3a·x² + 2b·x + c is 0, with x counted
        // from the segment's first key. For 4x - 4x² over one unit, qa is 0 and qb is -8, so x =
        // 0.5 and the value 1 is found although both keys are 0.
        const float qa = 3.0f * a, qb = 2.0f * b;
        if (std::fabs(qa) < 0.00001f)
        {
            if (std::fabs(qb) > 0.00001f)
                consider(-c / qb);
        }
        else
        {
            const float discriminant = qb * qb - 4.0f * qa * c;
            if (discriminant >= 0.0f)
            {
                const float root = std::sqrt(discriminant);
                consider((-qb + root) / (2.0f * qa));
                consider((-qb - root) / (2.0f * qa));
            }
        }
        Extend(low, high, curve.GetKey(i + 1).value);
    }
}
