/*
 * Checks how a polygon collider turns outlines into convex Box2D fixtures. The tests edit the
 * collider's paths, call RefreshShapes to rebuild the fixtures, and then look at the shape count,
 * the error state, single points and the total area. Area is the main measure because the exact
 * split into pieces is left open. The helpers at the top supply it, along with square paths of
 * either winding.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "Runtime/Physics2D/Colliders/PolygonCollider2D.h"
#include "Tests/Runtime/Physics2D/Physics2DTestFixture.h"

namespace
{
// With density 1 the mass Box2D computes is the area of the shape.
float PieceArea(const b2Fixture& fixture)
{
    b2MassData mass;
    fixture.GetShape()->ComputeMass(&mass, 1.0f);
    return mass.mass;
}

// Adds the pieces up one by one, so an overlap would count twice and a gap not at all. A sum that
// matches the outline speaks against both.
float TotalArea(const Collider2D& collider)
{
    float area = 0.0f;
    for (const b2Fixture* fixture : collider.GetFixtures())
        area += PieceArea(*fixture);
    return area;
}

// The points are listed counter-clockwise and reversed on request. The side is twice half, so
// Square(2) has an area of 16.
Polygon2D::Path Square(float half, bool clockwise)
{
    Polygon2D::Path path = {Vector2f(-half, -half), Vector2f(half, -half), Vector2f(half, half), Vector2f(-half, half)};
    if (clockwise)
        std::reverse(path.begin(), path.end());
    return path;
}

// Areas of Box2D's skinned pieces come out a little above the outline's; 2% covers the 0.01 skin here.
const float kAreaTolerance = 0.02f;
} // namespace

TEST_F(Physics2DTest, TheDefaultPentagonIsOneConvexFixture)
{
    PolygonCollider2D* polygon = Add<PolygonCollider2D>(*MakeObject("Rock"));
    ASSERT_EQ(polygon->GetShapeCount(), 1);
    // The cast relies on the fixture holding a polygon shape. Five corners in one fixture mean
    // that the pentagon was not split.
    EXPECT_EQ(static_cast<const b2PolygonShape*>(polygon->GetFixtures()[0]->GetShape())->m_count, 5);
    EXPECT_EQ(polygon->GetErrorState(), Collider2D::kNoError);
}

TEST_F(Physics2DTest, AnLShapeBecomesConvexPiecesCoveringIt)
{
    PolygonCollider2D* polygon = Add<PolygonCollider2D>(*MakeObject("Ell"));
    // A 2 by 2 square without its upper right quarter, so the area is 4 - 1 = 3. The corner at (1,
    // 1) points inwards, which is why one convex piece cannot cover it.
    polygon->GetPolygon().SetPath(
        0, {Vector2f(0, 0), Vector2f(2, 0), Vector2f(2, 1), Vector2f(1, 1), Vector2f(1, 2), Vector2f(0, 2)});
    polygon->RefreshShapes();
    EXPECT_GE(polygon->GetShapeCount(), 2);
    EXPECT_NEAR(TotalArea(*polygon), 3.0f, 3.0f * kAreaTolerance);
    // This point lies in the upright arm, and the next one in the missing quarter.
    EXPECT_TRUE(polygon->OverlapPoint(Vector2f(0.5f, 1.5f)));
    EXPECT_FALSE(polygon->OverlapPoint(Vector2f(1.5f, 1.5f)));
}

TEST_F(Physics2DTest, ASquareInASquareIsAFrameWhicheverWayTheyWind)
{
    for (bool innerClockwise : {false, true})
    {
        PolygonCollider2D* polygon = Add<PolygonCollider2D>(*MakeObject("Frame"));
        // The count is raised first so that path 1 exists when it is set.
        polygon->GetPolygon().SetPathCount(2);
        polygon->GetPolygon().SetPath(0, Square(2.0f, false));
        polygon->GetPolygon().SetPath(1, Square(1.0f, innerClockwise));
        polygon->RefreshShapes();
        EXPECT_GE(polygon->GetShapeCount(), 2) << innerClockwise;
        // The outer square has 16 and the inner one 4, which leaves 12 for the frame. If the inner
        // path were added instead of cut out, the sum would be well above that.
        EXPECT_NEAR(TotalArea(*polygon), 12.0f, 12.0f * kAreaTolerance) << innerClockwise;
        EXPECT_FALSE(polygon->OverlapPoint(Vector2f(0.0f, 0.0f))) << innerClockwise;
        EXPECT_TRUE(polygon->OverlapPoint(Vector2f(1.5f, 0.0f))) << innerClockwise;
    }
}

TEST_F(Physics2DTest, ARegularPrimitiveStartsStraightUpAndGoesClockwise)
{
    PolygonCollider2D* polygon = Add<PolygonCollider2D>(*MakeObject("Tri"));
    polygon->CreatePrimitive(3, Vector2f(1.0f, 2.0f), Vector2f(0.0f, 0.0f));
    const Polygon2D::Path& path = polygon->GetPolygon().GetPath(0);
    ASSERT_EQ(path.size(), 3u);
    // Corner i lies 120 * i degrees clockwise from straight up, scaled by (1, 2). For i = 1 that
    // is (sin 120, 2 * cos 120) = (0.866, -1).
    const Vector2f expected[3] = {Vector2f(0.0f, 2.0f), Vector2f(0.866f, -1.0f), Vector2f(-0.866f, -1.0f)};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(path[size_t(i)].x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(path[size_t(i)].y, expected[i].y, 1e-3f) << i;
    }
    EXPECT_EQ(polygon->GetShapeCount(), 1);
}

TEST_F(Physics2DTest, PathsThatCannotBuildReportAnError)
{
    PolygonCollider2D* polygon = Add<PolygonCollider2D>(*MakeObject("Bad"));
    // A short first path builds nothing even with a good second one.
    polygon->GetPolygon().SetPathCount(2);
    // Two points enclose no area, so this path cannot form a polygon.
    polygon->GetPolygon().SetPath(0, {Vector2f(0, 0), Vector2f(1, 0)});
    polygon->GetPolygon().SetPath(1, Square(1.0f, false));
    polygon->RefreshShapes();
    EXPECT_EQ(polygon->GetShapeCount(), 0);
    EXPECT_EQ(polygon->GetErrorState(), Collider2D::kNoShapes);

    // A point 2,000,000 away takes its whole path out.
    polygon->GetPolygon().SetPathCount(1);
    polygon->GetPolygon().SetPath(0, {Vector2f(0, 0), Vector2f(2000000.0f, 0), Vector2f(0, 1)});
    polygon->RefreshShapes();
    EXPECT_EQ(polygon->GetShapeCount(), 0);
    EXPECT_EQ(polygon->GetErrorState(), Collider2D::kNoShapes);
}
