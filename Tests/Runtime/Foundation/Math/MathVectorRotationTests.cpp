/*
 * Pins down the vector rotation helpers: building perpendicular vectors, stepping or blending
 * between two vectors, and normalising extreme inputs. Ordinary cases are compared with values
 * worked out by hand. Degenerate ones, such as zero, parallel or opposite vectors, are compared
 * with the fixed fallback, or by length and angle where the direction is open.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "Runtime/Foundation/Math/VectorRotation.h"
#include "Tests/Runtime/Foundation/Math/MathTestHelpers.h"

namespace
{
const float kPi = 3.14159265358979323846f;
}

TEST(MathVectorRotation, OrthoNormalVector)
{
    // Zero tolerance fixes which of the many perpendicular vectors is returned, sign included. The
    // loop below asks just for unit length and a right angle.
    EXPECT_VEC3_NEAR(Vector3f(0, -1, 0), OrthoNormalVector(Vector3f(0, 0, 1)), 0.0f);
    EXPECT_VEC3_NEAR(Vector3f(0, 1, 0), OrthoNormalVector(Vector3f(1, 0, 0)), 0.0f);
    for (const Vector3f& n : {Normalize(Vector3f(1, 2, 3)), Normalize(Vector3f(-3, 0.5f, 0.1f)), Vector3f(0, 1, 0)})
    {
        Vector3f p = OrthoNormalVector(n);
        EXPECT_NEAR(0.0f, Dot(p, n), 1e-6f);
        EXPECT_NEAR(1.0f, Magnitude(p), 1e-6f);
    }
}

TEST(MathVectorRotation, OrthoNormalize)
{
    // The normal becomes (0, 0, 1); taking the tangent's part along it, 7, away leaves (3, 0, 0),
    // which normalises to x.
    Vector3f normal(0, 0, 5), tangent(3, 0, 7);
    OrthoNormalize(normal, tangent);
    EXPECT_VEC3_NEAR(Vector3f(0, 0, 1), normal, 1e-6f);
    EXPECT_VEC3_NEAR(Vector3f(1, 0, 0), tangent, 1e-6f);

    // Degenerate inputs take the fixed fallbacks.
    normal = Vector3f(0, 0, 0);
    // Once the zero normal has become x, this tangent is parallel to it and nothing remains after
    // projection, so it needs a fallback too.
    tangent = Vector3f(2, 0, 0);
    OrthoNormalize(normal, tangent);
    EXPECT_VEC3_NEAR(Vector3f(1, 0, 0), normal, 0.0f);
    EXPECT_VEC3_NEAR(Vector3f(0, 1, 0), tangent, 0.0f);
}

TEST(MathVectorRotation, MoveTowards)
{
    EXPECT_VEC3_NEAR(Vector3f(3, 0, 0), MoveTowards(Vector3f(0, 0, 0), Vector3f(10, 0, 0), 3), 1e-6f);
    // A step longer than the distance ends exactly on the target, hence no tolerance.
    EXPECT_VEC3_NEAR(Vector3f(10, 0, 0), MoveTowards(Vector3f(0, 0, 0), Vector3f(10, 0, 0), 20), 0.0f);
    EXPECT_VEC3_NEAR(Vector3f(1, 1, 1), MoveTowards(Vector3f(1, 1, 1), Vector3f(1, 1, 1), 0), 0.0f);
    // A negative step moves away.
    EXPECT_VEC3_NEAR(Vector3f(-1, 0, 0), MoveTowards(Vector3f(0, 0, 0), Vector3f(10, 0, 0), -1), 1e-6f);
}

TEST(MathVectorRotation, RotateTowards)
{
    // Angle and length move separately: 45 of the 90 degrees, and from length 1 towards 2 by at
    // most 0.5, giving 1.5.
    Vector3f r = RotateTowards(Vector3f(1, 0, 0), Vector3f(0, 2, 0), kPi / 4, 0.5f);
    EXPECT_NEAR(1.5f, Magnitude(r), 1e-6f);
    EXPECT_VEC3_NEAR(Vector3f(1.5f * std::cos(kPi / 4), 1.5f * std::sin(kPi / 4), 0), r, 1e-6f);

    // The angle step is limited by the angle between the two; length shrinks towards the target.
    r = RotateTowards(Vector3f(2, 0, 0), Vector3f(0, 1, 0), 10.0f, 0.25f);
    EXPECT_VEC3_NEAR(Vector3f(0, 1.75f, 0), r, 1e-6f);

    // Opposite directions turn about a perpendicular axis by the full step.
    r = RotateTowards(Vector3f(1, 0, 0), Vector3f(-1, 0, 0), kPi / 2, 0.0f);
    // The turning axis is not prescribed, so the test checks a quarter turn by x being 0 and the
    // length being kept.
    EXPECT_NEAR(0.0f, r.x, 1e-6f);
    EXPECT_NEAR(1.0f, Magnitude(r), 1e-6f);

    // Zero and parallel vectors move straight.
    EXPECT_VEC3_NEAR(Vector3f(0.5f, 0, 0), RotateTowards(Vector3f(0, 0, 0), Vector3f(4, 0, 0), 1, 0.5f), 1e-6f);
    EXPECT_VEC3_NEAR(Vector3f(1.5f, 0, 0), RotateTowards(Vector3f(1, 0, 0), Vector3f(4, 0, 0), 1, 0.5f), 1e-6f);
}

TEST(MathVectorRotation, Vector3Slerp)
{
    // Halfway between lengths 1 and 3 is 2, and halfway through the right angle is 45 degrees.
    Vector3f r = Vector3Slerp(Vector3f(1, 0, 0), Vector3f(0, 3, 0), 0.5f);
    EXPECT_VEC3_NEAR(Vector3f(2 * std::cos(kPi / 4), 2 * std::sin(kPi / 4), 0), r, 1e-6f);
    EXPECT_VEC3_NEAR(Vector3f(0, 3, 0), Vector3Slerp(Vector3f(1, 0, 0), Vector3f(0, 3, 0), 1.0f), 1e-6f);

    r = Vector3Slerp(Vector3f(2, 0, 0), Vector3f(-2, 0, 0), 0.5f);
    EXPECT_NEAR(0.0f, r.x, 1e-6f);
    EXPECT_NEAR(2.0f, Magnitude(r), 1e-6f);

    // Zero length and parallel vectors blend linearly.
    EXPECT_VEC3_NEAR(Vector3f(1, 1, 0), Vector3Slerp(Vector3f(0, 0, 0), Vector3f(2, 2, 0), 0.5f), 1e-6f);
    EXPECT_VEC3_NEAR(Vector3f(2, 0, 0), Vector3Slerp(Vector3f(1, 0, 0), Vector3f(3, 0, 0), 0.5f), 1e-6f);
}

TEST(MathVectorRotation, NormalizeRobust)
{
    // Starts at -1, a value no valid result has, so an output left unwritten is caught.
    float inverseLength = -1.0f, f = -1.0f, maxAbs = -1.0f;
    EXPECT_VEC3_NEAR(Vector3f(0, 1, 0), NormalizeRobust(Vector3f(0, 0, 0), inverseLength), 0.0f);
    EXPECT_EQ(0.0f, inverseLength);
    NormalizeRobust(Vector3f(0, 0, 0), f, maxAbs);
    EXPECT_EQ(0.0f, f);
    EXPECT_EQ(1.0f, maxAbs);

    // Tiny components are dropped entirely.
    Vector3f r = NormalizeRobust(Vector3f(3e-6f, 4, 0), inverseLength);
    EXPECT_EQ(Vector3f(0, 1, 0), r);
    EXPECT_EQ(0.25f, inverseLength);

    // Dividing by the largest component, 4, gives (-0.75, 0, 1) with length 1.25. f is the inverse
    // of that, 0.8, so the full length is 4 / 0.8 = 5.
    r = NormalizeRobust(Vector3f(-3, 0, 4), f, maxAbs);
    EXPECT_VEC3_NEAR(Vector3f(-0.6f, 0, 0.8f), r, 1e-6f);
    EXPECT_EQ(4.0f, maxAbs);
    EXPECT_NEAR(5.0f, maxAbs / f, 1e-5f);

    // Components whose squares overflow a float still normalise.
    r = NormalizeRobust(Vector3f(3e30f, -4e30f, 0), inverseLength);
    EXPECT_VEC3_NEAR(Vector3f(0.6f, -0.8f, 0), r, 1e-6f);
    EXPECT_NEAR(1.0f / 5e30f, inverseLength, 1e-37f);
}
