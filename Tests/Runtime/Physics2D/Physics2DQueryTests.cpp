/*
 * Checks the manager's scene queries: rays and lines in the plane, rays through space, circle and
 * box casts, and overlaps with points, circles and areas. The tests place colliders, run a query
 * that returns its hit count and fills a result list, and check the count before they look at
 * entries. Casts have to list the nearest hit first and overlaps the lowest z first. A layer mask,
 * a depth range and the switches in the settings narrow the results. A parameterised test at the
 * end tries circle overlaps just short of and just past the outlines of colliders.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/Physics2D/Colliders/BoxCollider2D.h"
#include "Runtime/Physics2D/Colliders/CircleCollider2D.h"
#include "Runtime/Physics2D/Colliders/EdgeCollider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/RaycastHit2D.h"
#include "Tests/Runtime/Physics2D/Physics2DTestFixture.h"

namespace
{
// As a mask, -1 has all its bits set, so no layer is left out; a mask of 0 lets nothing through.
const int kAllLayers = -1;

class Physics2DQueryTest : public Physics2DTest
{
  protected:
    // The box is centred on the position, so the default size reaches half a unit to each side.
    // The position's z is the depth that queries filter and sort by.
    BoxCollider2D* Box(const char* name, const Vector3f& position, const Vector2f& size = Vector2f(1.0f, 1.0f))
    {
        BoxCollider2D* box = Add<BoxCollider2D>(*MakeObject(name, position));
        box->SetSize(size);
        return box;
    }
    // Shared by the queries of one test. A query replaces what the one before it left, so entries
    // have to be checked before the next call.
    std::vector<RaycastHit2D> m_Hits;
    std::vector<Collider2D*> m_Colliders;
};
} // namespace

TEST_F(Physics2DQueryTest, ARayFromInsideABoxHitsItAtItsStartUnlessSwitchedOff)
{
    BoxCollider2D* box = Box("Box", Vector3f(0.0f, 0.0f, 0.0f), Vector2f(2.0f, 2.0f));
    // The start lies inside the box, which spans -1 to 1. The hit is therefore at distance 0, at
    // the start point itself, and its normal is the ray's direction reversed.
    ASSERT_EQ(Manager().RaycastAll(Vector2f(0.2f, 0.1f), Vector2f(1.0f, 0.0f), 10.0f, kAllLayers, -INFINITY, INFINITY,
                                   m_Hits),
              1);
    EXPECT_EQ(m_Hits[0].collider, box);
    EXPECT_FLOAT_EQ(m_Hits[0].fraction, 0.0f);
    EXPECT_FLOAT_EQ(m_Hits[0].distance, 0.0f);
    EXPECT_FLOAT_EQ(m_Hits[0].point.x, 0.2f);
    EXPECT_FLOAT_EQ(m_Hits[0].centroid.y, 0.1f);
    EXPECT_FLOAT_EQ(m_Hits[0].normal.x, -1.0f);

    m_Settings->SetRaycastsStartInColliders(false);
    EXPECT_EQ(Manager().RaycastAll(Vector2f(0.2f, 0.1f), Vector2f(1.0f, 0.0f), 10.0f, kAllLayers, -INFINITY, INFINITY,
                                   m_Hits),
              0);
}

TEST_F(Physics2DQueryTest, AnInfiniteRayReportsDistancesAsFractions)
{
    BoxCollider2D* wall = Box("Wall", Vector3f(30.5f, 0.0f, 0.0f));
    ASSERT_EQ(Manager().RaycastAll(Vector2f(0.0f, 0.0f), Vector2f(1.0f, 0.0f), INFINITY, kAllLayers, -INFINITY,
                                   INFINITY, m_Hits),
              1);
    EXPECT_EQ(m_Hits[0].collider, wall);
    // The box's near face is at 30.5 - 0.5 = 30. An endless ray has no length to divide by, so the
    // fraction equals the distance.
    EXPECT_NEAR(m_Hits[0].fraction, 30.0f, 1e-3f);
    EXPECT_NEAR(m_Hits[0].distance, 30.0f, 1e-3f);
    EXPECT_FLOAT_EQ(m_Hits[0].normal.x, -1.0f);
}

TEST_F(Physics2DQueryTest, TriggersAndDepthAndLayersFilterEveryQuery)
{
    BoxCollider2D* trigger = Box("Trigger", Vector3f(3.0f, 0.0f, 0.0f));
    trigger->SetIsTrigger(true);
    BoxCollider2D* deep = Box("Deep", Vector3f(6.0f, 0.0f, 5.0f));
    EXPECT_EQ(Manager().LinecastAll(Vector2f(0, 0), Vector2f(10, 0), kAllLayers, -INFINITY, INFINITY, m_Hits), 2);
    EXPECT_EQ(m_Hits[0].collider, trigger);
    // The depth limits come in reverse order and still mean 0 to 4. The trigger at depth 0 lies on
    // the limit and counts; the box at depth 5 is out.
    EXPECT_EQ(Manager().LinecastAll(Vector2f(0, 0), Vector2f(10, 0), kAllLayers, 4.0f, 0.0f, m_Hits), 1);
    EXPECT_EQ(m_Hits[0].collider, trigger);
    m_Settings->SetRaycastsHitTriggers(false);
    EXPECT_EQ(Manager().LinecastAll(Vector2f(0, 0), Vector2f(10, 0), kAllLayers, -INFINITY, INFINITY, m_Hits), 1);
    EXPECT_EQ(m_Hits[0].collider, deep);
    // The raycast switch for triggers governs overlaps too: the point lies in the middle of the
    // trigger, yet nothing is found.
    EXPECT_EQ(Manager().OverlapPoint(Vector2f(3.0f, 0.0f), kAllLayers, -INFINITY, INFINITY), nullptr);
    EXPECT_EQ(Manager().LinecastAll(Vector2f(0, 0), Vector2f(10, 0), 0, -INFINITY, INFINITY, m_Hits), 0);
}

TEST_F(Physics2DQueryTest, NonAllocKeepsTheNearestHits)
{
    std::vector<Collider2D*> boxes;
    // Created from the farthest, at x = 10, to the nearest, at x = 2, so creation order cannot
    // pass for order by distance. The nearest box is therefore the last entry, boxes[4].
    for (int i = 4; i >= 0; --i)
        boxes.push_back(Box("Box", Vector3f(2.0f + 2.0f * float(i), 0.0f, 0.0f)));
    RaycastHit2D hits[2];
    // The ray crosses all five boxes but the buffer holds two, so the hits must be sorted before
    // they are cut down to its size.
    ASSERT_EQ(
        Manager().RaycastNonAlloc(Vector2f(0, 0), Vector2f(1, 0), 20.0f, kAllLayers, -INFINITY, INFINITY, hits, 2), 2);
    EXPECT_EQ(hits[0].collider, boxes[4]);
    EXPECT_EQ(hits[1].collider, boxes[3]);
    EXPECT_EQ(
        Manager().RaycastNonAlloc(Vector2f(0, 0), Vector2f(1, 0), 20.0f, kAllLayers, -INFINITY, INFINITY, hits, 0), 0);
}

TEST_F(Physics2DQueryTest, OverlapsComeOrderedByDepth)
{
    Box("Front", Vector3f(0.0f, 0.0f, 2.0f));
    BoxCollider2D* back = Box("Back", Vector3f(0.0f, 0.0f, -1.0f));
    EXPECT_EQ(Manager().OverlapPoint(Vector2f(0.1f, 0.1f), kAllLayers, -INFINITY, INFINITY), back);
    EXPECT_EQ(Manager().OverlapPointAll(Vector2f(0.1f, 0.1f), kAllLayers, -INFINITY, INFINITY, m_Colliders), 2);
    // The circle reaches left to 1.2 - 0.75 = 0.45, just inside the boxes' edge at 0.5. The next
    // one reaches only to 2.25 and misses.
    EXPECT_EQ(Manager().OverlapCircleAll(Vector2f(1.2f, 0.0f), 0.75f, kAllLayers, -INFINITY, INFINITY, m_Colliders), 2);
    EXPECT_EQ(Manager().OverlapCircleAll(Vector2f(3.0f, 0.0f), 0.75f, kAllLayers, -INFINITY, INFINITY, m_Colliders), 0);
    // The corners are passed with the larger one first and still span the same area.
    EXPECT_EQ(Manager().OverlapAreaAll(Vector2f(2, 2), Vector2f(0, 0), kAllLayers, -INFINITY, INFINITY, m_Colliders),
              2);
    EXPECT_EQ(m_Colliders[0], back);
    // A corner with a NaN coordinate yields no results.
    EXPECT_EQ(Manager().OverlapAreaAll(Vector2f(NAN, 2), Vector2f(0, 0), kAllLayers, -INFINITY, INFINITY, m_Colliders),
              0);
}

TEST_F(Physics2DQueryTest, A3DRayMeetsThePlanesInItsOwnOrder)
{
    BoxCollider2D* near = Box("Near", Vector3f(0.0f, 0.0f, 0.0f));
    BoxCollider2D* far = Box("Far", Vector3f(0.0f, 0.0f, 3.0f));
    // Each box lies in the plane of its own z, and the ray meets these planes in turn: z = 0 after
    // 10 units, then z = 3 after 13. The reversed ray below meets z = 3 first.
    ASSERT_EQ(Manager().GetRayIntersectionAll(Vector3f(0, 0, -10), Vector3f(0, 0, 1), INFINITY, kAllLayers, m_Hits), 2);
    EXPECT_EQ(m_Hits[0].collider, near);
    EXPECT_EQ(m_Hits[1].collider, far);
    EXPECT_NEAR(m_Hits[0].distance, 10.0f, 1e-4f);
    ASSERT_EQ(Manager().GetRayIntersectionAll(Vector3f(0, 0, 10), Vector3f(0, 0, -1), INFINITY, kAllLayers, m_Hits), 2);
    EXPECT_EQ(m_Hits[0].collider, far);
    EXPECT_EQ(m_Hits[1].collider, near);
    // This ray runs parallel to the planes and meets none of them.
    EXPECT_EQ(Manager().GetRayIntersectionAll(Vector3f(0, 0, 10), Vector3f(1, 0, 0), INFINITY, kAllLayers, m_Hits), 0);
    // Meeting a plane inside a box counts as starting in the collider, so this switch removes both
    // hits.
    m_Settings->SetRaycastsStartInColliders(false);
    EXPECT_EQ(Manager().GetRayIntersectionAll(Vector3f(0, 0, -10), Vector3f(0, 0, 1), INFINITY, kAllLayers, m_Hits), 0);
}

TEST_F(Physics2DQueryTest, AColliderOfTwoFixturesIsReportedOnceAtItsNearestHit)
{
    // A polyline crossing the ray twice: two segment fixtures of one collider.
    Box("Box", Vector3f(5.0f, 0.0f, 0.0f));
    Norvo::GameObject* zig = MakeObject("Zig");
    auto* edge = Add<EdgeCollider2D>(*zig);
    // The segments cross the line y = 0 at x = 2 and x = 2.5. Only the first crossing may be
    // reported, at fraction 2 / 10 = 0.2.
    const Vector2f points[3] = {Vector2f(2, -1), Vector2f(2, 1), Vector2f(3, -1)};
    edge->SetPoints(points, 3);
    ASSERT_EQ(edge->GetShapeCount(), 2);
    // Two hits for three fixtures crossed: one for the polyline and one for the box behind it.
    ASSERT_EQ(Manager().LinecastAll(Vector2f(0, 0), Vector2f(10, 0), kAllLayers, -INFINITY, INFINITY, m_Hits), 2);
    EXPECT_EQ(m_Hits[0].collider, edge);
    EXPECT_NEAR(m_Hits[0].fraction, 0.2f, 1e-4f);
}

TEST_F(Physics2DQueryTest, ACircleCastStopsWhereItFirstTouchesAFace)
{
    BoxCollider2D* wall = Box("Wall", Vector3f(6.0f, 0.0f, 0.0f), Vector2f(2.0f, 2.0f));
    // The wall's face is at x = 5, so a circle of radius 0.5 stops with its centre at 4.5, a
    // fraction of 0.45 of the ten units. The centroid is that centre; the point lies on the face.
    ASSERT_EQ(
        Manager().CircleCastAll(Vector2f(0, 0), 0.5f, Vector2f(1, 0), 10.0f, kAllLayers, -INFINITY, INFINITY, m_Hits),
        1);
    EXPECT_EQ(m_Hits[0].collider, wall);
    // Box2D's time of impact stops a skin short of touching, hence the tolerances.
    EXPECT_NEAR(m_Hits[0].fraction, 0.45f, 0.005f);
    EXPECT_NEAR(m_Hits[0].centroid.x, 4.5f, 0.05f);
    EXPECT_NEAR(m_Hits[0].point.x, 5.0f, 0.05f);
    EXPECT_NEAR(m_Hits[0].normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(m_Hits[0].normal.y, 0.0f, 1e-4f);

    // Started deep inside the wall: overlapped from the start, not reported.
    EXPECT_EQ(
        Manager().CircleCastAll(Vector2f(6, 0), 0.5f, Vector2f(1, 0), 10.0f, kAllLayers, -INFINITY, INFINITY, m_Hits),
        0);
    // A radius this small is turned down, although the path leads straight into the wall.
    EXPECT_EQ(Manager().CircleCastAll(Vector2f(0, 0), 0.0001f, Vector2f(1, 0), 10.0f, kAllLayers, -INFINITY, INFINITY,
                                      m_Hits),
              0);
}

TEST_F(Physics2DQueryTest, ABoxCastMeetsTheNearestColliderFirst)
{
    Box("Far", Vector3f(8.0f, 0.0f, 0.0f));
    BoxCollider2D* near = Box("Near", Vector3f(4.0f, 0.0f, 0.0f));
    // The near face is at 3.5 and the cast box reaches 0.5 ahead, so its centre stops at 3, a
    // fraction of 0.3. The far box, created first, follows at about 0.7.
    ASSERT_EQ(Manager().BoxCastAll(Vector2f(0, 0), Vector2f(1, 1), 0.0f, Vector2f(1, 0), 10.0f, kAllLayers, -INFINITY,
                                   INFINITY, m_Hits),
              2);
    EXPECT_EQ(m_Hits[0].collider, near);
    EXPECT_NEAR(m_Hits[0].centroid.x, 3.0f, 0.05f);
    EXPECT_NEAR(m_Hits[0].normal.x, -1.0f, 1e-3f);
    EXPECT_LT(m_Hits[0].fraction, m_Hits[1].fraction);
    // Too thin, or larger than any collider (Box2D's time of impact breaks down on a side of 1e20).
    for (const Vector2f& size : {Vector2f(0.0f, 1.0f), Vector2f(1.0f, 0.0001f), Vector2f(2e6f, 1.0f),
                                 Vector2f(1.0f, 1e20f), Vector2f(NAN, 1.0f), Vector2f(1.0f, INFINITY)})
        EXPECT_EQ(Manager().BoxCastAll(Vector2f(0, 0), size, 0.0f, Vector2f(1, 0), 10.0f, kAllLayers, -INFINITY,
                                       INFINITY, m_Hits),
                  0)
            << size.x << " x " << size.y;
}

// A circle against a box (also turned by 45 degrees, so its corners point along the axes) and against a
// circle collider: just short of each edge, corner and rim it overlaps nothing, just past it overlaps.
// The colliders' 0.01 skin counts on both sides of every case.
struct CircleOverlapCase
{
    float x, y, radius;
    // Counts hits among all the colliders of the test, not only the one the case is aimed at.
    int expected;
};

// The query fixture supplies the helper and result lists, the interface supplies the case.
// GoogleTest builds a new fixture for each case, so the colliders are made afresh.
class Physics2DCircleOverlapTest : public Physics2DQueryTest, public ::testing::WithParamInterface<CircleOverlapCase>
{
};

TEST_P(Physics2DCircleOverlapTest, ACircleOverlapsUpToTheEdgeOfBoxesAndCircles)
{
    Box("Box", Vector3f(0.0f, 0.0f, 0.0f), Vector2f(2.0f, 2.0f));
    const float half = 0.3926991f; // 22.5 degrees, half the turn
    Norvo::GameObject* turned =
        MakeObject("Turned", Vector3f(10.0f, 0.0f, 0.0f), Quaternionf(0.0f, 0.0f, std::sin(half), std::cos(half)));
    Add<BoxCollider2D>(*turned)->SetSize(Vector2f(2.0f, 2.0f));
    // The ball spans 4 to 6 on the x axis, the plain box -1 to 1 and the turned one about 8.59 to
    // 11.41. They stand far enough apart that a case's circle can reach only one of them.
    Add<CircleCollider2D>(*MakeObject("Ball", Vector3f(5.0f, 0.0f, 0.0f)))->SetRadius(1.0f);
    const CircleOverlapCase& c = GetParam();
    EXPECT_EQ(Manager().OverlapCircleAll(Vector2f(c.x, c.y), c.radius, kAllLayers, -INFINITY, INFINITY, m_Colliders),
              c.expected);
}

// The radii miss or pass the true gap by 0.026 to 0.05, more than the skin of 0.01. At (1.3, 1.3)
// the corner is √(0.3² + 0.3²) = 0.424 away, so radius 0.38 must miss, although it exceeds the gap
// of 0.3 on each axis; a test against a grown rectangle would wrongly report it.
INSTANTIATE_TEST_SUITE_P(EdgesCornersAndRims, Physics2DCircleOverlapTest,
                         ::testing::Values(CircleOverlapCase{1.5f, 0.0f, 0.45f, 0}, // the box's edge
                                           CircleOverlapCase{1.5f, 0.0f, 0.55f, 1},
                                           CircleOverlapCase{1.3f, 1.3f, 0.38f, 0}, // its corner, 0.424 away
                                           CircleOverlapCase{1.3f, 1.3f, 0.45f, 1},
                                           CircleOverlapCase{0.2f, -0.3f, 0.1f, 1},  // inside it
                                           CircleOverlapCase{11.9f, 0.0f, 0.45f, 0}, // the turned corner at 11.414
                                           CircleOverlapCase{11.9f, 0.0f, 0.52f, 1},
                                           CircleOverlapCase{6.5f, 0.0f, 0.45f, 0}, // the ball's rim
                                           CircleOverlapCase{6.5f, 0.0f, 0.55f, 1},
                                           CircleOverlapCase{5.0f, 0.0f, 0.2f, 1}));
