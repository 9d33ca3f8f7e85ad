#pragma once
// Flat polynomial forms of an animation curve over a particle's normalised lifetime 0..1, so that a
// curve and its first and second integrals cost a few multiply-adds per particle. Each segment keeps
// the cubic a·x³ + b·x² + c·x + d in the time x since the segment start; integrating rescales the
// coefficients in place (a/4, b/3, c/2, d once, a/20, b/12, c/6, d/2 twice), so a record is plain,
// integrated or double-integrated depending on what was last done to it. Caller-owned, no allocation.
#include "Runtime/Foundation/Math/AnimationCurve.h"

struct MinMaxRange
{
    float minimum = 0.0f;
    float maximum = 0.0f;
};
void ExtendRange(MinMaxRange& range, float value);

struct CubicSegment
{
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
};

// At most three keys, from time 0 to time 1.
struct TwoSegmentCurve
{
    CubicSegment segment[2];
    float split = 1.0f;
    float integralAtSplit = 0.0f; // set by DoubleIntegrate

    static bool IsOptimizable(const AnimationCurve& curve);
    // False, leaving the record as it was, when the curve is not optimizable.
    bool BuildFromCurve(const AnimationCurve& curve, float scale);
    // Gives the curve the two keys (0, value) and (1, value) and rebuilds the record from it.
    static void SetConstant(AnimationCurve& curve, TwoSegmentCurve& record, float value);
    void Integrate();
    void DoubleIntegrate();
    float EvaluateIntegrated(float t) const;
    float EvaluateDoubleIntegrated(float t) const;
    // The ranges always contain 0.
    MinMaxRange FindMinMaxIntegrated() const;
    MinMaxRange FindMinMaxDoubleIntegrated() const;
};

// Up to eight cubic segments; a curve that does not start at 0 or end at 1 gets constant segments
// before its first or after its last key.
struct PolynomialCurve
{
    static constexpr int kMaxSegments = 8;

    CubicSegment segment[kMaxSegments];
    float integralConstant[kMaxSegments] = {};       // integral from 0 to each segment's start
    float doubleIntegralConstant[kMaxSegments] = {}; // double integral from 0 to each segment's start
    float endTime[kMaxSegments] = {};                // segment i starts at endTime[i - 1] (0 for the first)
    int segmentCount = 1;

    static bool IsValid(const AnimationCurve& curve);
    // The caller checks IsValid first; the last segment ends at 1.01 so that t = 1 falls inside.
    bool BuildFromCurve(const AnimationCurve& curve, float scale);
    void Integrate();
    void DoubleIntegrate();
    // Beyond the last end time both answer 1.
    float EvaluateIntegrated(float t) const;
    float EvaluateDoubleIntegrated(float t) const;
    MinMaxRange FindMinMaxIntegrated() const;
    MinMaxRange FindMinMaxDoubleIntegrated() const;

  private:
    void CalculateIntegralConstants();
    void CalculateDoubleIntegralConstants();
    int FindSegment(float t, float& x) const;
};

// The real roots of a·x³ + b·x² + c·x + d into roots (up to three); answers how many. With |a| below
// 0.0001 the cubic is solved as a quadratic (or linear) equation.
int SolveCubic(double a, double b, double c, double d, float roots[3]);
