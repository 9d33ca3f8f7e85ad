// Polygon clipping, projected bounds, spot pyramids, frustum slices and shadow focus points.
#include "Runtime/CameraRendering/Lighting/LightVolumeGeometry.h"

#include <cmath>
#include <limits>
#include <vector>

#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/MinMaxAABB.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
const float kInf = std::numeric_limits<float>::infinity();

void ExpectNear(const Vector3f& expected, const Vector3f& actual, float tolerance = 1e-5f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// A box-shaped frustum from (-1,-1,0) to (1,1,4): near face at z 0, far face at z 4.
void BoxFrustum(Vector3f corners[8], float farZ = 4)
{
    const float ring[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i)
    {
        corners[i] = Vector3f(ring[i][0], ring[i][1], 0);
        corners[i + 4] = Vector3f(ring[i][0], ring[i][1], farZ);
    }
}
} // namespace

TEST(ClipPolygonByPlane, KeepsTheFrontSideInEdgeOrder)
{
    const Plane keepPositiveX{Vector3f(1, 0, 0), 0};
    const Vector3f square[4] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    Vector3f out[8], cuts[8];
    uint8_t count = 0, cutCount = 0;

    // Fewer than three vertices: nothing.
    EXPECT_FALSE(ClipPolygonByPlane(2, square, keepPositiveX, &count, out, &cutCount, cuts));
    EXPECT_EQ(0, count);

    // Half behind: the two cuts, then the kept corners, in edge order.
    ASSERT_TRUE(ClipPolygonByPlane(4, square, keepPositiveX, &count, out, &cutCount, cuts));
    ASSERT_EQ(4, count);
    ASSERT_EQ(2, cutCount);
    ExpectNear(Vector3f(0, -1, 0), out[0]);
    ExpectNear(Vector3f(1, -1, 0), out[1]);
    ExpectNear(Vector3f(1, 1, 0), out[2]);
    ExpectNear(Vector3f(0, 1, 0), out[3]);
    ExpectNear(Vector3f(0, -1, 0), cuts[0]);
    ExpectNear(Vector3f(0, 1, 0), cuts[1]);

    // An edge lying in the plane is inside: both its vertices stay, with no cut.
    const Plane keepAboveMinusOne{Vector3f(0, 1, 0), 1};
    cutCount = 0;
    ASSERT_TRUE(ClipPolygonByPlane(4, square, keepAboveMinusOne, &count, out, &cutCount, cuts));
    EXPECT_EQ(4, count);
    EXPECT_EQ(0, cutCount);

    // Wholly behind.
    const Plane keepFarRight{Vector3f(1, 0, 0), -5};
    EXPECT_FALSE(ClipPolygonByPlane(4, square, keepFarRight, &count, out, &cutCount, cuts));
}

TEST(CalculateProjectedPolygonBounds, ProjectsClipsAndClampsTheScreenRange)
{
    const Plane everything{Vector3f(0, 0, 1), 100};
    const uint8_t counts[1] = {3};
    Matrix4x4f identity;

    // Bounds that receive nothing are clamped only where they pass [-1, 1], and never in z.
    MinMaxAABB empty;
    CalculateProjectedPolygonBounds(nullptr, counts, 0, everything, identity, empty);
    EXPECT_EQ(kInf, empty.m_Min.x);
    EXPECT_EQ(-kInf, empty.m_Max.y);
    MinMaxAABB open(Vector3f(-kInf, -kInf, -kInf), Vector3f(kInf, kInf, kInf));
    CalculateProjectedPolygonBounds(nullptr, counts, 0, everything, identity, open);
    EXPECT_EQ(-1, open.m_Min.x);
    EXPECT_EQ(-1, open.m_Min.y);
    EXPECT_EQ(1, open.m_Max.x);
    EXPECT_EQ(1, open.m_Max.y);
    EXPECT_EQ(-kInf, open.m_Min.z);

    // A point whose w is 0 counts as the origin; the others are divided by w.
    Matrix4x4f wFromX; // w = x
    wFromX.Get(3, 3) = 0;
    wFromX.Get(3, 0) = 1;
    const Vector3f triangle[3] = {{0, 5, 5}, {2, 1, 0.5f}, {4, -8, 2}};
    MinMaxAABB bounds;
    CalculateProjectedPolygonBounds(triangle, counts, 1, everything, wFromX, bounds);
    EXPECT_FLOAT_EQ(0, bounds.m_Min.x);
    EXPECT_FLOAT_EQ(1, bounds.m_Max.x);
    EXPECT_FLOAT_EQ(-1, bounds.m_Min.y); // -8 / 4 = -2, clamped
    EXPECT_FLOAT_EQ(0.5f, bounds.m_Max.y);
    EXPECT_FLOAT_EQ(0, bounds.m_Min.z);
    EXPECT_FLOAT_EQ(0.5f, bounds.m_Max.z);
}

TEST(CalculateProjectedPolygonBounds, RefusesMorePolygonsThanItsScratchHolds)
{
    std::vector<Vector3f> vertices(size_t(4 * 40), Vector3f(0, 0, 0));
    std::vector<uint8_t> counts(40, 4);
    MinMaxAABB bounds;
    LogCapture log;
    CalculateProjectedPolygonBounds(vertices.data(), counts.data(), 40, Plane{Vector3f(0, 0, 1), 1}, Matrix4x4f(),
                                    bounds);
    EXPECT_TRUE(log.Contains("scratch space"));
    EXPECT_FALSE(bounds.IsValid());
}

TEST(CalculateSpotLightPyramid, ApexThenTheBaseCornersAlongTheLightAxes)
{
    Matrix4x4f lightToWorld;
    lightToWorld.SetTranslate(Vector3f(1, 2, 3));
    Vector3f p[5];
    CalculateSpotLightPyramid(10, 2, lightToWorld, p); // half-width 5
    ExpectNear(Vector3f(1, 2, 3), p[0]);
    ExpectNear(Vector3f(-4, -3, 13), p[1]);
    ExpectNear(Vector3f(6, -3, 13), p[2]);
    ExpectNear(Vector3f(6, 7, 13), p[3]);
    ExpectNear(Vector3f(-4, 7, 13), p[4]);
}

TEST(CalculateFrustumSlice, FractionsOfTheWayFromNearToFar)
{
    Vector3f corners[8], slice[8];
    BoxFrustum(corners);
    CalculateFrustumSlice(corners, 0, 1, slice);
    for (int i = 0; i < 8; ++i)
        ExpectNear(corners[i], slice[i]);
    CalculateFrustumSlice(corners, 0.25f, 0.5f, slice);
    EXPECT_FLOAT_EQ(1, slice[0].z);
    EXPECT_FLOAT_EQ(2, slice[7].z);
}

TEST(CalculateFrustumSliceSphere, HoldsEveryCornerOfASymmetricSlice)
{
    const struct
    {
        float farZ, farHalf;
    } cases[] = {{4, 1}, {0.5f, 1}, {10, 6}};
    for (const auto& c : cases)
    {
        Vector3f corners[8];
        BoxFrustum(corners, c.farZ);
        for (int i = 4; i < 8; ++i)
            corners[i] = Vector3f(corners[i].x * c.farHalf, corners[i].y * c.farHalf, c.farZ);
        Vector3f center;
        float radius;
        CalculateFrustumSliceSphere(corners, center, radius);
        for (const Vector3f& corner : corners)
            EXPECT_LE(Magnitude(corner - center), radius + 1e-3f) << c.farZ;
    }
    // The far diagonal's sphere already holds the near corners of a widening slice.
    Vector3f corners[8];
    BoxFrustum(corners, 1);
    for (int i = 4; i < 8; ++i)
        corners[i] = Vector3f(corners[i].x * 4, corners[i].y * 4, 1);
    Vector3f center;
    float radius;
    CalculateFrustumSliceSphere(corners, center, radius);
    ExpectNear(Vector3f(0, 0, 1), center);
    EXPECT_NEAR(std::sqrt(32.0f), radius, 1e-4f);
}

TEST(CalculateSphereFrom4Points, TheSphereThroughFourPoints)
{
    const Vector3f points[4] = {{3, 2, 1}, {1, 4, 1}, {1, 2, 3}, {-1, 2, 1}}; // centre (1, 2, 1), radius 2
    Vector3f center;
    float radius;
    CalculateSphereFrom4Points(points, center, radius);
    ExpectNear(Vector3f(1, 2, 1), center, 1e-4f);
    EXPECT_NEAR(2, radius, 1e-4f);
}

TEST(CalculateShadowFocusPoints, ClippedVerticesAndWhereTheyLeaveTheBoxTowardsTheLight)
{
    Vector3f corners[8];
    BoxFrustum(corners);
    const MinMaxAABB box(Vector3f(-10, -10, -10), Vector3f(10, 10, 10));
    // Light shining along -y: walking towards it goes up, out through the max.y face.
    const Vector3f dir(0, -1, 0);
    std::vector<Vector3f> points;
    CalculateShadowFocusPoints(corners, dir, box, points);
    // Inside the box: the 6 faces' 24 vertices, each followed by its exit point.
    ASSERT_EQ(48u, points.size());
    for (size_t i = 0; i < points.size(); i += 2)
    {
        EXPECT_FLOAT_EQ(10, points[i + 1].y);
        EXPECT_FLOAT_EQ(points[i].x, points[i + 1].x);
        EXPECT_FLOAT_EQ(points[i].z, points[i + 1].z);
    }

    // A frustum beside the box yields nothing.
    const MinMaxAABB away(Vector3f(50, 50, 50), Vector3f(60, 60, 60));
    std::vector<Vector3f> none;
    CalculateShadowFocusPoints(corners, dir, away, none);
    EXPECT_TRUE(none.empty());

    // A box that cuts the frustum: every point lies inside it, the cut faces included.
    const MinMaxAABB cutting(Vector3f(-10, -10, -10), Vector3f(10, 10, 2));
    std::vector<Vector3f> cut;
    CalculateShadowFocusPoints(corners, dir, cutting, cut);
    ASSERT_FALSE(cut.empty());
    for (const Vector3f& p : cut)
        EXPECT_LE(p.z, 2 + 1e-5f);
}
