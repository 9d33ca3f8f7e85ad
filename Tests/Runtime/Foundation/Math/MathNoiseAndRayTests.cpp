/*
 * Exercises the 2D noise function on lattice points, sign flips, period shifts and extreme inputs,
 * and the ray against box test on a table of origins and directions. Noise is checked for its
 * properties and bounds, ray distances against entry points worked out by hand.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/PerlinNoise.h"
#include "Runtime/Foundation/Math/Ray.h"

TEST(MathPerlinNoise, ZeroOnTheLatticeMirroredAndPeriodic)
{
    const float lattice[][2] = {{0, 0}, {1, 0}, {3, 7}, {255, 12}, {-4, 9}};
    for (const auto& p : lattice)
        EXPECT_EQ(0.0f, PerlinNoise(p[0], p[1])) << p[0] << " " << p[1];

    bool anyNonZero = false;
    for (float x = 0.05f; x < 6.0f; x += 0.37f)
    {
        for (float y = 0.11f; y < 6.0f; y += 0.53f)
        {
            float value = PerlinNoise(x, y);
            EXPECT_EQ(value, PerlinNoise(-x, y));
            EXPECT_EQ(value, PerlinNoise(x, -y));
            EXPECT_NEAR(value, PerlinNoise(x + 256.0f, y + 512.0f), 1e-4f); // the fraction rounds differently
            EXPECT_LE(std::fabs(value), 1.0f);
            anyNonZero = anyNonZero || value != 0.0f;
        }
    }
    // Without this, a function that returns 0 everywhere would pass the checks above.
    EXPECT_TRUE(anyNonZero);
}

TEST(MathPerlinNoise, HugeAndNonFiniteCoordinatesStayBounded)
{
    // The cell is only needed modulo 256, so coordinates past the int range do not overflow.
    EXPECT_LE(std::fabs(PerlinNoise(3e10f, 1e20f)), 1.0f);
    EXPECT_TRUE(std::isnan(PerlinNoise(NAN, 0.5f)) || std::fabs(PerlinNoise(NAN, 0.5f)) <= 1.0f);
}

TEST(MathRay, IntersectRayAABBSlabs)
{
    const AABB box(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    // The diagonal ray runs from (3, 3) to the corner (1, 1), 2 * sqrt(2) = 2.8284271 away. A ray
    // parallel to a slab can hit if its origin lies between the two faces, so y = 0.5 passes and y
    // = 1.5 does not.
    struct Case
    {
        Vector3f origin, direction;
        bool hit;
        float distance;
    } cases[] = {
        {Vector3f(0, 0, 0), Vector3f(1, 0, 0), true, -1.0f}, // from inside: the entry lies behind
        {Vector3f(-5, 0, 0), Vector3f(1, 0, 0), true, 4.0f},
        {Vector3f(5, 0, 0), Vector3f(1, 0, 0), false, 0.0f},    // the box is behind the ray
        {Vector3f(-5, 0.5f, 0), Vector3f(1, 0, 0), true, 4.0f}, // parallel to the y and z slabs
        {Vector3f(-5, 1.5f, 0), Vector3f(1, 0, 0), false, 0.0f},
        {Vector3f(3, 3, 0), Vector3f(-0.70710677f, -0.70710677f, 0), true, 2.8284271f},
    };
    for (const Case& c : cases)
    {
        float distance = 42.0f;
        EXPECT_EQ(c.hit, IntersectRayAABB(Ray{c.origin, c.direction}, box, &distance))
            << c.origin.x << " " << c.origin.y;
        EXPECT_NEAR(c.hit ? c.distance : 42.0f, distance, 1e-5f) << "a miss leaves the distance";
    }
}
