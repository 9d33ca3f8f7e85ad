#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/Physics2D/Colliders/BoxCollider2D.h"
#include "Runtime/Physics2D/Colliders/CircleCollider2D.h"
#include "Runtime/Physics2D/Colliders/EdgeCollider2D.h"
#include "Runtime/Physics2D/Colliders/PolygonCollider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/RaycastHit2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Tests/Runtime/Physics2D/Physics2DTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Hostile values for points, sizes and transforms.
const float kHostile[] = {NAN, INFINITY, -INFINITY, 1e6f, -2e6f, 1e-30f, 0.0f, 3.4e38f};
} // namespace

TEST_F(Physics2DTest, HostileShapeValuesBuildNothingOrSomethingSoundButNeverCrash)
{
    Rigidbody2D* body = MakeBody("Body");
    BoxCollider2D* box = Add<BoxCollider2D>(*body->GetGameObject());
    CircleCollider2D* circle = Add<CircleCollider2D>(*body->GetGameObject());
    EdgeCollider2D* edge = Add<EdgeCollider2D>(*MakeObject("Edge"));
    PolygonCollider2D* polygon = Add<PolygonCollider2D>(*MakeObject("Polygon"));
    std::vector<RaycastHit2D> hits;
    std::vector<Collider2D*> colliders;
    for (float value : kHostile)
    {
        box->SetSize(Vector2f(value, 1.0f));
        box->SetCenter(Vector2f(1.0f, value));
        circle->SetRadius(value);
        circle->SetCenter(Vector2f(value, 0.0f));
        const Vector2f line[3] = {Vector2f(0, 0), Vector2f(value, 1), Vector2f(2, value)};
        edge->SetPoints(line, 3);
        polygon->GetPolygon().SetPath(0, {Vector2f(0, 0), Vector2f(value, 0), Vector2f(1, 1), Vector2f(0, value)});
        polygon->RefreshShapes();
        for (Collider2D* collider : std::vector<Collider2D*>{box, circle, edge, polygon})
        {
            collider->GetBounds();
            collider->OverlapPoint(Vector2f(value, value));
        }
        Steps(1);
        Manager().RaycastAll(Vector2f(0, 0), Vector2f(value, 1), value, -1, -INFINITY, INFINITY, hits);
        Manager().CircleCastAll(Vector2f(value, 0), 0.5f, Vector2f(1, 0), value, -1, -INFINITY, INFINITY, hits);
        Manager().OverlapCircleAll(Vector2f(value, 0), value, -1, -INFINITY, INFINITY, colliders);
        Manager().OverlapAreaAll(Vector2f(value, 0), Vector2f(1, value), -1, -INFINITY, INFINITY, colliders);
    }
    EXPECT_TRUE(std::isfinite(box->GetSize().x));
    EXPECT_TRUE(std::isfinite(circle->GetRadius()));
}

TEST_F(Physics2DTest, HostileTransformsLeaveCollidersWithoutShapes)
{
    Norvo::GameObject* object = MakeObject("Far");
    BoxCollider2D* box = Add<BoxCollider2D>(*object);
    PolygonCollider2D* polygon = Add<PolygonCollider2D>(*object);
    TransformOf(*object)->SetLocalScale(Vector3f(NAN, 1.0f, 1.0f));
    EXPECT_EQ(box->GetShapeCount(), 0);
    EXPECT_EQ(polygon->GetShapeCount(), 0);
    TransformOf(*object)->SetLocalScale(Vector3f(1.0f, 1.0f, 1.0f));
    TransformOf(*object)->SetPositionAndRotation(Vector3f(2e6f, 0.0f, 0.0f), Quaternionf());
    EXPECT_EQ(polygon->GetShapeCount(), 0);
    EXPECT_EQ(polygon->GetErrorState(), Collider2D::kNoShapes);
}

TEST_F(Physics2DTest, ShapesBeyondBox2DsReachAreLeftOut)
{
    // Box2D's time of impact of a falling box against segments reaching 1e38 stops the process.
    EdgeCollider2D* edge = Add<EdgeCollider2D>(*MakeObject("Ground"));
    const Vector2f points[5] = {Vector2f(-1.7e38f, 0), Vector2f(0, 0), Vector2f(NAN, 0), Vector2f(1, 0),
                                Vector2f(6.6e35f, 0)};
    ASSERT_TRUE(edge->SetPoints(points, 5));
    EXPECT_EQ(edge->GetShapeCount(), 1);
    EXPECT_EQ(edge->GetErrorState(), Collider2D::kNoError);
    Rigidbody2D* body = MakeBody("Crate");
    BoxCollider2D* box = Add<BoxCollider2D>(*body->GetGameObject());
    box->SetSize(Vector2f(64, 64));
    box->SetCenter(Vector2f(32, 32));
    Steps(3);
    EXPECT_TRUE(std::isfinite(body->GetPosition().y));

    const Vector2f farOnly[2] = {Vector2f(0, 2e6f), Vector2f(0, 0)};
    ASSERT_TRUE(edge->SetPoints(farOnly, 2));
    EXPECT_EQ(edge->GetShapeCount(), 0);
    EXPECT_EQ(edge->GetErrorState(), Collider2D::kNoShapes);

    // A box reaching 10^13 out falling by a segment stops the process in the same place; a box whose
    // corners lie farther than 10^6 from its body builds nothing.
    const Vector2f ground[2] = {Vector2f(-32.0f, -97.4f), Vector2f(-0.19f, -0.023f)};
    ASSERT_TRUE(edge->SetPoints(ground, 2));
    body->SetPosition(Vector2f(-97.0f, -97.38f));
    box->SetCenter(Vector2f(0, 0));
    box->SetSize(Vector2f(3.7e7f, 3.2e13f));
    EXPECT_EQ(box->GetShapeCount(), 0);
    EXPECT_EQ(box->GetErrorState(), Collider2D::kNoShapes);
    Steps(2);
    box->SetSize(Vector2f(1.4e6f, 1.0f));
    EXPECT_EQ(box->GetShapeCount(), 1);
    box->SetSize(Vector2f(2.1e6f, 1.0f));
    EXPECT_EQ(box->GetShapeCount(), 0);
}

// A star outline of count points, alternating between two radii.
Polygon2D::Path StarPath(int count)
{
    Polygon2D::Path path;
    for (int i = 0; i < count; ++i)
    {
        const float angle = 6.2831855f * float(i) / float(count);
        const float radius = (i % 2) ? 50.0f : 45.0f;
        path.push_back(Vector2f(radius * std::cos(angle), radius * std::sin(angle)));
    }
    return path;
}

TEST_F(Physics2DTest, LongPathsBuildWithoutCrashing)
{
    // GLU's sweep grows with the square of a star's points (about 15 s for 100,000): polygons keep to 1,000
    // here, as the fuzz target's paths keep to 4,096; edges take the full 100,000.
    PolygonCollider2D* polygon = Add<PolygonCollider2D>(*MakeObject("Star"));
    polygon->GetPolygon().SetPath(0, StarPath(1000));
    polygon->RefreshShapes();
    EXPECT_GT(polygon->GetShapeCount(), 10);
    EXPECT_LE(polygon->GetErrorState(), Collider2D::kSomeShapesDropped);

    const Polygon2D::Path path = StarPath(100000);
    EdgeCollider2D* edge = Add<EdgeCollider2D>(*MakeObject("Long"));
    EXPECT_TRUE(edge->SetPoints(path.data(), int(path.size())));
    EXPECT_EQ(edge->GetShapeCount(), 99999);
    // A step takes the new proxies out of Box2D's move buffer, which it scans whole on every removal.
    Steps(1);
    edge->SetEnabled(false);
    EXPECT_EQ(edge->GetShapeCount(), 0);
}

TEST_F(Physics2DTest, ACircleCentredOutOfReachBuildsNothingAndSaysSoOnce)
{
    // A far centre on a body takes its centre of mass where Box2D's squared distances overflow, and its
    // time of impact stops the process; a centre within 10^6 of the body builds.
    Rigidbody2D* body = MakeBody("Ball");
    CircleCollider2D* circle = Add<CircleCollider2D>(*body->GetGameObject());
    Add<BoxCollider2D>(*body->GetGameObject());
    Add<EdgeCollider2D>(*MakeObject("Ground"));
    LogCapture log;
    for (float y : {1.2e31f, 2e6f, 1.1e6f})
    {
        circle->SetCenter(Vector2f(0.0f, y));
        EXPECT_EQ(circle->GetShapeCount(), 0) << y;
        EXPECT_EQ(circle->GetErrorState(), Collider2D::kNoShapes) << y;
        Steps(2);
    }
    EXPECT_EQ(log.CountContaining("out of 2D physics' reach"), 1u);
    circle->SetCenter(Vector2f(0.0f, 9e5f));
    EXPECT_EQ(circle->GetShapeCount(), 1);
    circle->SetCenter(Vector2f(3e6f, 0.0f));
    EXPECT_EQ(log.CountContaining("out of 2D physics' reach"), 2u) << "said again after it built";
    Steps(2);
    EXPECT_TRUE(std::isfinite(body->GetPosition().y));
}

TEST_F(Physics2DTest, ABodyPlacedOutOfReachGetsNoShapes)
{
    // A body at y = -1.8e38 scaled by 1e-33 keeps its shapes within reach of itself, yet Box2D's time of
    // impact over them stopped the process.
    Add<EdgeCollider2D>(*MakeObject("Ground"));
    Rigidbody2D* body = MakeBody("Far", Vector3f(0.0f, -1.82e38f, 0.0f));
    TransformOf(*body->GetGameObject())->SetLocalScale(Vector3f(2.7e-33f, 1.65e-33f, 1.0f));
    CircleCollider2D* circle = Add<CircleCollider2D>(*body->GetGameObject());
    PolygonCollider2D* polygon = Add<PolygonCollider2D>(*body->GetGameObject());
    EXPECT_EQ(circle->GetShapeCount(), 0);
    EXPECT_EQ(circle->GetErrorState(), Collider2D::kNoShapes);
    EXPECT_EQ(polygon->GetShapeCount(), 0);
    Steps(3);
    TransformOf(*body->GetGameObject())->SetPositionAndRotation(Vector3f(0.0f, 5.0f, 0.0f), Quaternionf());
    EXPECT_EQ(circle->GetShapeCount(), 1) << "back within reach, it builds";
    Steps(3);
}
