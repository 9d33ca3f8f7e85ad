#pragma once
// Angle and rotation helpers shared by the 2D physics classes. Angles cross the components' interfaces
// in degrees and reach Box2D in radians.
#include <cmath>

#include "Runtime/Foundation/Math/Quaternionf.h"

const float kDeg2Rad2D = 0.017453292f;
const float kRad2Deg2D = 57.29578f;

// The z angle (radians) of a rotation: 2·atan2(q.z, q.w).
inline float ZAngleOf(const Quaternionf& q)
{
    return 2.0f * std::atan2(q.z, q.w);
}

// The rotation by angle (radians) about z.
inline Quaternionf ZRotation(float angle)
{
    return Quaternionf(0.0f, 0.0f, std::sin(angle * 0.5f), std::cos(angle * 0.5f));
}

inline bool IsFinite2D(float value)
{
    return std::isfinite(value);
}

// Whether a shape point in body space is one Box2D can work with: finite and at most 10^6 from the body's
// origin. Beyond that its time of impact fails its own checks (long segments, huge boxes).
inline bool IsWithinReach2D(float x, float y)
{
    return std::isfinite(x) && std::isfinite(y) && x * x + y * y <= 1e12f;
}

inline float Clamp2D(float value, float lower, float upper)
{
    return value < lower ? lower : (value > upper ? upper : value);
}

// Clamps and maps NaN to the lower bound, so a stored field never holds NaN.
inline float ClampField2D(float value, float lower, float upper)
{
    if (std::isnan(value))
        return lower;
    return Clamp2D(value, lower, upper);
}
