/*
 * Compares vectors, rotations and transforms lane by lane within a tolerance, and builds rotations
 * and transforms for test inputs. The transform check goes through the rotation check, so it too
 * accepts either sign of a quaternion.
 */
#pragma once
// Lane-wise comparisons of the core's four-lane values.
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/AnimationCore/Math/Xform.h"

inline void ExpectFloat4Near(const kinemo::float4& expected, const kinemo::float4& actual, float tolerance)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
    EXPECT_NEAR(expected.w, actual.w, tolerance);
}

// Quaternions q and -q are the same rotation.
inline void ExpectRotationNear(const kinemo::float4& expected, const kinemo::float4& actual, float tolerance)
{
    // A negative dot puts actual in the opposite hemisphere, so it is negated before the lanes are
    // compared: (0, 0, 0, -1) matches (0, 0, 0, 1).
    float dot = expected.x * actual.x + expected.y * actual.y + expected.z * actual.z + expected.w * actual.w;
    float sign = dot < 0 ? -1.0f : 1.0f;
    ExpectFloat4Near(expected, kinemo::float4(sign * actual.x, sign * actual.y, sign * actual.z, sign * actual.w),
                     tolerance);
}

inline void ExpectXformNear(const kinemo::xform& expected, const kinemo::xform& actual, float tolerance)
{
    ExpectFloat4Near(expected.t, actual.t, tolerance);
    ExpectRotationNear(expected.q, actual.q, tolerance);
    ExpectFloat4Near(expected.s, actual.s, tolerance);
}

inline kinemo::float4 AxisAngle(float x, float y, float z, float angle)
{
    float length = std::sqrt(x * x + y * y + z * z);
    // Dividing by the length normalises the axis, so it need not be a unit vector but must not be
    // zero; the angle is in radians.
    float s = std::sin(angle * 0.5f) / length;
    return kinemo::float4(x * s, y * s, z * s, std::cos(angle * 0.5f));
}

inline kinemo::xform MakeXform(const kinemo::float4& t, const kinemo::float4& q, const kinemo::float4& s)
{
    kinemo::xform x;
    x.t = t;
    x.q = q;
    x.s = s;
    return x;
}
