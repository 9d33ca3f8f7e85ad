/*
 * Checks the ray against box test with a table of rays fired at one box around the origin, looking
 * at both the returned hit flag and the entry distance written through the pointer.
 */
#include <gtest/gtest.h>

#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/Ray.h"

TEST(MathRay, IntersectRayAABBSlabs)
{
    const AABB box(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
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
        // The preset 42 matches no expected distance, so a miss that wrote to the output would
        // show up in the last check.
        float distance = 42.0f;
        EXPECT_EQ(c.hit, IntersectRayAABB(Ray{c.origin, c.direction}, box, &distance))
            << c.origin.x << " " << c.origin.y;
        EXPECT_NEAR(c.hit ? c.distance : 42.0f, distance, 1e-5f) << "a miss leaves the distance";
    }
}
