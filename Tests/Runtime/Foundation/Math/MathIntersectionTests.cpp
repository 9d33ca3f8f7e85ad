/*
 * Checks the box, sphere, plane, ray, segment and triangle intersection functions against cases
 * small enough to work out by hand. A box is given as centre and half-size, and a plane as a unit
 * normal n and a distance d, with the kept side at dot(n, p) + d >= 0. Where several functions
 * answer the same question, one box runs through each of them and the answers must agree. Outputs
 * are preset to 42 where it matters whether a miss writes to them.
 */
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/Intersection.h"
#include "Runtime/Foundation/Math/Plane.h"
#include "Runtime/Foundation/Math/Ray.h"

namespace
{
const AABB kUnitCube(Vector3f(0, 0, 0), Vector3f(1, 1, 1));

// Planes facing inwards around the cube [-h, h]^3.
void BoxPlanes(float h, Plane planes[6])
{
    // The first plane, x + h >= 0, bounds the side at x = -h, and the second, -x + h >= 0, the
    // side at x = h. The order matters to tests that pass a smaller plane count.
    const Vector3f normals[6] = {Vector3f(1, 0, 0),  Vector3f(-1, 0, 0), Vector3f(0, 1, 0),
                                 Vector3f(0, -1, 0), Vector3f(0, 0, 1),  Vector3f(0, 0, -1)};
    for (int i = 0; i < 6; ++i)
        planes[i] = Plane{normals[i], h};
}
} // namespace

TEST(MathIntersection, BoxOverlapTouchingAndStrict)
{
    // Centres 2 apart with half-sizes 1 + 1 = 2: the plain test accepts the equality and the
    // strict one does not.
    const AABB sharesFace(Vector3f(2, 0, 0), Vector3f(1, 1, 1));
    const AABB apart(Vector3f(2.5f, 0, 0), Vector3f(1, 1, 1));
    const AABB offOnZOnly(Vector3f(0, 0, 3), Vector3f(1, 1, 1));
    EXPECT_TRUE(IntersectAABBAABB(kUnitCube, sharesFace));
    EXPECT_FALSE(IntersectAABBAABBStrict(kUnitCube, sharesFace));
    EXPECT_FALSE(IntersectAABBAABB(kUnitCube, apart));
    EXPECT_FALSE(IntersectAABBAABB(kUnitCube, offOnZOnly));
    EXPECT_TRUE(IntersectAABBAABBStrict(kUnitCube, AABB(Vector3f(1.5f, 0.5f, 0), Vector3f(1, 1, 1))));
}

TEST(MathIntersection, SphereThatOnlyTouchesDoesNotIntersect)
{
    // The nearest cube point is (1, 0, 0), at distance 2, so a radius of 2 just touches. A centre
    // inside the box has distance 0, so even a tiny radius hits.
    EXPECT_FALSE(IntersectAABBSphere(kUnitCube, Sphere{Vector3f(3, 0, 0), 2.0f}));
    EXPECT_TRUE(IntersectAABBSphere(kUnitCube, Sphere{Vector3f(3, 0, 0), 2.01f}));
    EXPECT_TRUE(IntersectAABBSphere(kUnitCube, Sphere{Vector3f(0, 0, 0), 0.0001f}));
}

TEST(MathIntersection, PlaneBoundsRejectsOnlyBoxesWhollyBehind)
{
    Plane planes[6];
    BoxPlanes(5, planes);
    // A box is rejected when even its furthest corner along a plane's normal is behind that plane.
    // For x = 6 the plane -x + 5 gives -6 + 1 + 5 = 0, which is kept; for x = 6.01 it gives -0.01,
    // which is not.
    struct Case
    {
        Vector3f center;
        bool visible;
    } cases[] = {
        {Vector3f(0, 0, 0), true},          {Vector3f(6, 0, 0), true}, // nearest face exactly on the plane
        {Vector3f(6.01f, 0, 0), false},     {Vector3f(0, 0, -7), false},
        {Vector3f(5.5f, 5.5f, 5.5f), true}, // straddles three planes
    };
    for (const Case& c : cases)
    {
        AABB box(c.center, Vector3f(1, 1, 1));
        EXPECT_EQ(c.visible, IntersectAABBPlaneBounds(box, planes, 6)) << c.center.x << " " << c.center.z;
        EXPECT_EQ(c.visible, IntersectAABBFrustum(box, planes));
        EXPECT_EQ(c.visible, TestPlanesAABB(planes, 6, box));
    }
    EXPECT_TRUE(IntersectAABBPlaneBounds(AABB(Vector3f(100, 0, 0), Vector3f(1, 1, 1)), planes, 0));
}

// The batch pass tests several planes per step; it must keep exactly the boxes the one-box test keeps,
// for plane counts that fill, pad and overflow its groups.
TEST(MathIntersection, BatchCollectKeepsWhatTheOneBoxTestKeeps)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f), spread(-20.0f, 20.0f), size(0.1f, 3.0f);
    Plane planes[20];
    for (Plane& plane : planes)
        plane = Plane{Normalize(Vector3f(unit(rng), unit(rng), unit(rng))), spread(rng) * 0.5f + 8.0f};
    BoxPlanes(5, planes); // the first six also hold the exact-touch cases below
    // From a plane count of 4 on, the plane at x = 5 (index 1) takes part: it keeps the first box
    // by exact touch and drops the second.
    std::vector<AABB> boxes = {AABB(Vector3f(6, 0, 0), Vector3f(1, 1, 1)),
                               AABB(Vector3f(6.01f, 0, 0), Vector3f(1, 1, 1))};
    for (int i = 0; i < 500; ++i)
        boxes.push_back(
            AABB(Vector3f(spread(rng), spread(rng), spread(rng)), Vector3f(size(rng), size(rng), size(rng))));
    std::vector<int> indices(boxes.size());
    for (int planeCount : {0, 1, 4, 6, 8, 10, 16, 17, 20})
    {
        std::vector<int> expected;
        for (int i = 0; i < (int)boxes.size(); ++i)
            if (IntersectAABBPlaneBounds(boxes[i], planes, planeCount))
                expected.push_back(i);
        // The return value is the number of indices written. Entries past it may be left from an
        // earlier plane count, so the comparison stops there; it also requires ascending box
        // order.
        int found = CollectAABBsInPlaneBounds(boxes.data(), (int)boxes.size(), planes, planeCount, indices.data());
        EXPECT_EQ(expected, std::vector<int>(indices.begin(), indices.begin() + found)) << planeCount << " planes";
    }
}

TEST(MathIntersection, MaskedAndCountedPlaneSelection)
{
    // Planes 0..39 accept everything except plane 2 and plane 35, which reject the box at the origin.
    Plane planes[40];
    for (Plane& p : planes)
        p = Plane{Vector3f(0, 1, 0), 100};
    planes[2] = Plane{Vector3f(0, 1, 0), -10};
    const AABB box = kUnitCube;
    // Bit i of the mask selects plane i: 0b100 brings in the rejecting plane and 0b011 leaves it
    // out. TestPlanesAABB takes a count instead, so plane 2 takes part from a count of 3.
    EXPECT_TRUE(IntersectAABBPlaneBoundsMasked(box, planes, 0));
    EXPECT_FALSE(IntersectAABBPlaneBoundsMasked(box, planes, 0b100));
    EXPECT_TRUE(IntersectAABBPlaneBoundsMasked(box, planes, 0b011));
    EXPECT_TRUE(TestPlanesAABB(planes, 0, box));
    EXPECT_TRUE(TestPlanesAABB(planes, 2, box));
    EXPECT_FALSE(TestPlanesAABB(planes, 3, box));

    planes[2] = Plane{Vector3f(0, 1, 0), 100};
    planes[35] = Plane{Vector3f(0, 1, 0), -10};
    EXPECT_TRUE(TestPlanesAABB(planes, 40, box)) << "only the first 32 planes are tested";
    // Index 31 is the last plane inside the limit, and the top bit of the mask selects the same
    // one.
    planes[31] = Plane{Vector3f(0, 1, 0), -10};
    EXPECT_FALSE(TestPlanesAABB(planes, 40, box));
    EXPECT_FALSE(IntersectAABBPlaneBoundsMasked(box, planes, 0x80000000u));
}

TEST(MathIntersection, DistanceOutsidePlanesIsTheSmallestOvershoot)
{
    Plane planes[6];
    BoxPlanes(5, planes);
    EXPECT_EQ(0.0f, DistanceOutsidePlanes(Vector3f(1, 2, 3), planes, 6));
    EXPECT_EQ(0.0f, DistanceOutsidePlanes(Vector3f(100, 0, 0), planes, 0));
    // 1 behind the +x face and 5 behind the +y face.
    EXPECT_FLOAT_EQ(1.0f, DistanceOutsidePlanes(Vector3f(6, 10, 0), planes, 6));
}

TEST(MathIntersection, RayAgainstBoxNearAndFar)
{
    float nearT = 42, farT = 42;
    EXPECT_TRUE(IntersectRayAABB(Ray{Vector3f(0, 0, 0), Vector3f(1, 0, 0)}, kUnitCube, &nearT, &farT));
    EXPECT_FLOAT_EQ(-1.0f, nearT);
    EXPECT_FLOAT_EQ(1.0f, farT);
    // From x = 5 the box faces are met at t = -6 and t = -4, both behind the ray, so this is a
    // miss and both outputs keep 42.
    nearT = farT = 42;
    EXPECT_FALSE(IntersectRayAABB(Ray{Vector3f(5, 0, 0), Vector3f(1, 0, 0)}, kUnitCube, &nearT, &farT));
    EXPECT_EQ(42.0f, nearT);
    EXPECT_EQ(42.0f, farT);
}

TEST(MathIntersection, RayAgainstTriangle)
{
    const Vector3f a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
    // Hits count from both sides and at a vertex, but a ray lying in the plane misses although it
    // crosses the triangle. The "beside" ray fails because 0.8 + 0.8 > 1 puts its point past the
    // long edge.
    struct Case
    {
        const char* name;
        Ray ray;
        bool hit;
        float distance;
    } cases[] = {
        {"front", Ray{Vector3f(0.2f, 0.2f, -2), Vector3f(0, 0, 1)}, true, 2.0f},
        {"back face", Ray{Vector3f(0.2f, 0.2f, 3), Vector3f(0, 0, -1)}, true, 3.0f},
        {"through a vertex", Ray{Vector3f(0, 0, -1), Vector3f(0, 0, 1)}, true, 1.0f},
        {"in the triangle's plane", Ray{Vector3f(-1, 0.2f, 0), Vector3f(1, 0, 0)}, false, 0},
        {"beside", Ray{Vector3f(0.8f, 0.8f, -1), Vector3f(0, 0, 1)}, false, 0},
        {"behind the origin", Ray{Vector3f(0.2f, 0.2f, 1), Vector3f(0, 0, 1)}, false, 0},
        {"starting on it", Ray{Vector3f(0.2f, 0.2f, 0), Vector3f(0, 0, 1)}, true, 0.0f},
    };
    for (const Case& k : cases)
    {
        float distance = 42;
        EXPECT_EQ(k.hit, IntersectRayTriangle(k.ray, a, b, c, &distance)) << k.name;
        EXPECT_EQ(k.hit, IntersectRayTriangle(k.ray, a, b, c)) << k.name;
        EXPECT_NEAR(k.hit ? k.distance : 42.0f, distance, 1e-6f) << k.name;
    }
}

TEST(MathIntersection, RayAndSegmentAgainstPlane)
{
    const Plane ground{Vector3f(0, 1, 0), 0};
    float distance = 42;
    EXPECT_FALSE(IntersectRayPlane(Ray{Vector3f(0, 1, 0), Vector3f(1, 0, 0)}, ground, &distance));
    EXPECT_EQ(42.0f, distance) << "a parallel ray leaves the distance";
    EXPECT_TRUE(IntersectRayPlane(Ray{Vector3f(0, 4, 0), Vector3f(0, -2, 0)}, ground, &distance));
    EXPECT_FLOAT_EQ(2.0f, distance) << "in multiples of the direction";
    // A false result does not imply an untouched output: -4 is written here, while the parallel
    // case writes nothing. Check the return value before using the distance.
    EXPECT_FALSE(IntersectRayPlane(Ray{Vector3f(0, 4, 0), Vector3f(0, 1, 0)}, ground, &distance));
    EXPECT_FLOAT_EQ(-4.0f, distance) << "a plane behind still writes the distance";

    Vector3f point(42, 42, 42);
    EXPECT_TRUE(IntersectSegmentPlane(Vector3f(1, 3, 0), Vector3f(1, 0, 0), ground, &point));
    EXPECT_EQ(Vector3f(1, 0, 0), point) << "the end point itself counts";
    EXPECT_TRUE(IntersectSegmentPlane(Vector3f(2, 0, 1), Vector3f(2, 5, 1), ground, &point));
    EXPECT_EQ(Vector3f(2, 0, 1), point) << "so does the start point (t = 0)";
    // Reset, because the two hits above overwrote the point. The first segment stops at y = 1,
    // short of the plane, and the second runs parallel to it.
    point = Vector3f(42, 42, 42);
    EXPECT_FALSE(IntersectSegmentPlane(Vector3f(1, 3, 0), Vector3f(1, 1, 0), ground, &point));
    EXPECT_FALSE(IntersectSegmentPlane(Vector3f(0, 1, 0), Vector3f(5, 1, 0), ground, &point));
    EXPECT_EQ(Vector3f(42, 42, 42), point);
    EXPECT_FLOAT_EQ(0.5f, TriangleArea3D(Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 0, 1)));
}
