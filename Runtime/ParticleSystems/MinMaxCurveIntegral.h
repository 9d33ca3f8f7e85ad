#pragma once
// The first or second integral over normalised time of a MinMaxCurve, from 0 to t, for the closed
// forms of the procedural simulation: built once per pass (no allocation), then evaluated per
// particle with the particle's random value, interpolating the integrals of the min and max forms.
#include "Runtime/ParticleSystems/MinMaxCurve.h"

class MinMaxCurveIntegral
{
  public:
    // twice: the double integral. False when a curve has more segments than the polynomial form holds;
    // the integral is then 0.
    bool Build(const MinMaxCurve& curve, bool twice);
    float Evaluate(float t, float r) const;
    // Low and high of the integral over t in [0, 1], over every random value; both contain 0.
    MinMaxRange FindMinMax() const;

  private:
    PolynomialCurve m_Max;
    PolynomialCurve m_Min;
    float m_MaxConstant = 0.0f;
    float m_MinConstant = 0.0f;
    int m_State = kMMCScalar;
    bool m_Twice = false;
    bool m_Valid = false;
};
