/*
 * Integrates a curve setting once or twice over normalised time and evaluates the result per
 * particle. Build must run first: it copies the state, takes the constants and integrates the
 * polynomials that the state needs. Evaluate and FindMinMax then work from these copies, so a
 * later change to the curve shows after another Build.
 */
#include "Runtime/ParticleSystems/MinMaxCurveIntegral.h"

#include <algorithm>

namespace
{
bool BuildPolynomial(PolynomialCurve& polynomial, const AnimationCurve& curve, float scale, bool twice)
{
    // The integration replaces the polynomial's contents, so it has to follow a successful build
    // and run once per build.
    if (!PolynomialCurve::IsValid(curve) || !polynomial.BuildFromCurve(curve, scale))
        return false;
    if (twice)
        polynomial.DoubleIntegrate();
    else
        polynomial.Integrate();
    return true;
}

MinMaxRange ConstantRange(float value, bool twice)
{
    // c·t or c·t²/2 over [0, 1] run from 0 to c or c/2.
    MinMaxRange range;
    ExtendRange(range, twice ? 0.5f * value : value);
    return range;
}
} // namespace

bool MinMaxCurveIntegral::Build(const MinMaxCurve& curve, bool twice)
{
    m_State = curve.minMaxState;
    m_Twice = twice;
    // A random value of 1 selects the max end and 0 the min end. For the curve states these are
    // values at time 0, which Evaluate and FindMinMax do not read.
    m_MaxConstant = curve.Evaluate(0.0f, 1.0f);
    m_MinConstant = curve.Evaluate(0.0f, 0.0f);
    m_Valid = true;
    if (m_State == kMMCCurve || m_State == kMMCTwoCurves)
    {
        m_Valid = BuildPolynomial(m_Max, curve.maxCurve, curve.scalar, twice);
        if (m_State == kMMCTwoCurves)
            m_Valid = m_Valid && BuildPolynomial(m_Min, curve.minCurve, curve.scalar, twice);
    }
    return m_Valid;
}

float MinMaxCurveIntegral::Evaluate(float t, float r) const
{
    if (!m_Valid)
        return 0.0f;
    // The integral of a constant c is c·t, and the second integral c·t²/2: with c = 4 and t = 0.5
    // they give 2 and 0.5.
    const float power = m_Twice ? 0.5f * t * t : t;
    switch (m_State)
    {
    case kMMCScalar:
        return m_MaxConstant * power;
    case kMMCTwoConstants:
        return ((1.0f - r) * m_MinConstant + r * m_MaxConstant) * power;
    case kMMCCurve:
        return m_Twice ? m_Max.EvaluateDoubleIntegrated(t) : m_Max.EvaluateIntegrated(t);
    default:
        break;
    }
    const float high = m_Twice ? m_Max.EvaluateDoubleIntegrated(t) : m_Max.EvaluateIntegrated(t);
    const float low = m_Twice ? m_Min.EvaluateDoubleIntegrated(t) : m_Min.EvaluateIntegrated(t);
    return (1.0f - r) * low + r * high;
}

MinMaxRange MinMaxCurveIntegral::FindMinMax() const
{
    MinMaxRange range;
    if (!m_Valid)
        return range;
    switch (m_State)
    {
    case kMMCScalar:
        return ConstantRange(m_MaxConstant, m_Twice);
    case kMMCTwoConstants:
    {
        range = ConstantRange(m_MaxConstant, m_Twice);
        // The constant is mixed linearly by the random value, so the two end constants bound the
        // results between them.
        ExtendRange(range, m_Twice ? 0.5f * m_MinConstant : m_MinConstant);
        return range;
    }
    default:
        break;
    }
    range = m_Twice ? m_Max.FindMinMaxDoubleIntegrated() : m_Max.FindMinMaxIntegrated();
    if (m_State == kMMCTwoCurves)
    {
        const MinMaxRange low = m_Twice ? m_Min.FindMinMaxDoubleIntegrated() : m_Min.FindMinMaxIntegrated();
        // A mix of the two integrals lies between them at each t, so the union of both ranges
        // covers every random value in [0, 1].
        range.minimum = std::min(range.minimum, low.minimum);
        range.maximum = std::max(range.maximum, low.maximum);
    }
    return range;
}
