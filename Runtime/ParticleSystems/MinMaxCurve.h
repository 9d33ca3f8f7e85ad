#pragma once
// A particle setting that is a constant, a curve over normalised time, or random between two curves or
// two constants. Evaluated per particle at (t in [0, 1], r in [0, 1]); the fast form (two cubic
// segments per curve) avoids a key search and is derived data: call BuildOptimizedCurves after every
// change of scalar, state or curves. A plain value inside its module; one thread at a time.
#include <cstdint>

#include "Runtime/Foundation/Math/AnimationCurve.h"
#include "Runtime/TexturesText/Curves/PolynomialCurve.h"

enum MinMaxCurveState : int16_t
{
    kMMCScalar = 0,
    kMMCCurve = 1,
    kMMCTwoCurves = 2,
    kMMCTwoConstants = 3,
};

inline float EvaluateTwoSegments(const TwoSegmentCurve& curve, float t)
{
    if (t <= curve.split)
    {
        const CubicSegment& s = curve.segment[0];
        return ((s.a * t + s.b) * t + s.c) * t + s.d;
    }
    const CubicSegment& s = curve.segment[1];
    const float u = t - curve.split;
    return ((s.a * u + s.b) * u + s.c) * u + s.d;
}

// EvaluateTwoSegments with both segments computed and one picked, so a loop over particles can run
// several at a time; the same values.
struct TwoSegmentEvaluator
{
    explicit TwoSegmentEvaluator(const TwoSegmentCurve& curve)
        : first(curve.segment[0]), second(curve.segment[1]), split(curve.split)
    {
    }
    float operator()(float t) const
    {
        const float u = t - split;
        const float early = ((first.a * t + first.b) * t + first.c) * t + first.d;
        const float late = ((second.a * u + second.b) * u + second.c) * u + second.d;
        return t <= split ? early : late;
    }

    CubicSegment first, second;
    float split;
};

class MinMaxCurve
{
  public:
    // Constant 1; the max curve is (0, 1)-(1, 1), the min curve (0, 0)-(1, 0), both clamped.
    MinMaxCurve();

    float Evaluate(float t, float r) const
    {
        switch (minMaxState)
        {
        case kMMCScalar:
            return scalar;
        case kMMCTwoConstants:
            return (1.0f - r) * GetMinConstant() + r * GetMaxConstant();
        default:
            break;
        }
        // One curve: both polynomials are the max curve's, so r plays no part.
        if (isOptimized && minMaxState == kMMCCurve)
            return EvaluateTwoSegments(maxPolynomial, t);
        if (isOptimized)
            return (1.0f - r) * EvaluateTwoSegments(minPolynomial, t) + r * EvaluateTwoSegments(maxPolynomial, t);
        if (minMaxState == kMMCCurve)
            return scalar * maxCurve.Evaluate(t);
        return r * scalar * maxCurve.Evaluate(t) + (1.0f - r) * scalar * minCurve.Evaluate(t);
    }

    // Sets isOptimized; false when a curve has more than three keys or does not span 0 to 1.
    bool BuildOptimizedCurves();
    // Low and high over every value the setting can take, ±infinity × scalar for empty curves.
    void FindMinMax(float& low, float& high) const;
    // At most eight segments over [0, 1] per used curve.
    bool IsProceduralSupported() const;

    float GetScalar() const { return scalar; }
    // Rebuilds the fast form.
    void SetScalar(float value);

    // Serialized: "scalar", "maxCurve", "minCurve", "minMaxState"; a read rebuilds the fast form.
    static const char* GetTypeString() { return "MinMaxCurve"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    TwoSegmentCurve maxPolynomial;
    TwoSegmentCurve minPolynomial;
    float scalar = 1.0f;
    int16_t minMaxState = kMMCScalar;
    bool isOptimized = false;
    AnimationCurve maxCurve;
    AnimationCurve minCurve;

  private:
    float GetMaxConstant() const { return maxCurve.GetKeyCount() ? scalar * maxCurve.GetKey(0).value : 0.0f; }
    float GetMinConstant() const { return minCurve.GetKeyCount() ? scalar * minCurve.GetKey(0).value : 0.0f; }
};

// Low and high of a curve including overshoots between keys; nothing for an empty curve.
void FindCurveMinMax(const AnimationCurve& curve, float& low, float& high);
