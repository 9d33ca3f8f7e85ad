#pragma once
// Three MinMaxCurves, one per axis, as the velocity, force and limit modules hold them: per-particle
// random values (the first three draws of a generator seeded with the particle's seed plus the
// module's constant) and evaluation into a vector.
#include <cstdint>

#include "Runtime/Foundation/Math/Rand.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/ParticleSystems/MinMaxCurve.h"

class Matrix4x4f;

inline Vector3f AxisRandomValues(uint32_t seed, uint32_t offset)
{
    Rand rand(seed + offset);
    const float x = rand.GetFloat();
    const float y = rand.GetFloat();
    const float z = rand.GetFloat();
    return Vector3f(x, y, z);
}

inline bool AllAxesConstant(const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z)
{
    return x.minMaxState == kMMCScalar && y.minMaxState == kMMCScalar && z.minMaxState == kMMCScalar;
}

inline bool IsRandomCurve(const MinMaxCurve& curve)
{
    return curve.minMaxState == kMMCTwoCurves || curve.minMaxState == kMMCTwoConstants;
}

inline bool AnyAxisRandom(const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z)
{
    return IsRandomCurve(x) || IsRandomCurve(y) || IsRandomCurve(z);
}

inline Vector3f EvaluateAxes(const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z, float t,
                             const Vector3f& r)
{
    return Vector3f(x.Evaluate(t, r.x), y.Evaluate(t, r.y), z.Evaluate(t, r.z));
}

// The box of a displacement per axis from lo to hi; with toSimulation, its corners through the 3×3
// part of that matrix and refitted.
void AxisBoxIntoSpace(Vector3f& lo, Vector3f& hi, const Matrix4x4f* toSimulation);
