/*
 * Each test builds colliders through the fixture's helpers, then reads back the Box2D fixtures
 * they produced, checking which body holds them, their vertices, radius, friction and restitution.
 * The tests change one input at a time (size, scale, material, enabled state, parent body) and
 * look again, since such changes reach Box2D by rebuilding fixtures. A fixture or shape fetched
 * before a change therefore has to be fetched again afterwards. Two further tests check the
 * polygon validity function on raw points and the error state left when nothing can be built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Serialize/GenerateIDFunctor.h"
#include "Runtime/Objects/Serialize/RemapPPtrTransfer.h"
#include "Runtime/Physics2D/Colliders/BoxCollider2D.h"
#include "Runtime/Physics2D/Colliders/CircleCollider2D.h"
#include "Runtime/Physics2D/Colliders/EdgeCollider2D.h"
#include "Runtime/Physics2D/Colliders/PolygonCollider2D.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Player/Components/DestroyObject.h"
#include "Tests/Runtime/Physics2D/Physics2DTestFixture.h"

namespace
{
// A quaternion stores the sine and cosine of half the turn, so the angle is converted to radians
// and halved first. For 90 degrees, half is about 0.785 and both z and w come out near 0.707.
Quaternionf ZRotationDegrees(float degrees)
{
    const float half = degrees * 0.017453292f * 0.5f;
    return Quaternionf(0.0f, 0.0f, std::sin(half), std::cos(half));
}

// The cast is unchecked, so the collider must have a fixture at this index and its shape must be a
// polygon; callers assert the shape count first. The reference points into the fixture and ends
// with it at the next rebuild.
const b2PolygonShape& PolygonOf(const Collider2D& collider, int index = 0)
{
    return *static_cast<const b2PolygonShape*>(collider.GetFixtures()[size_t(index)]->GetShape());
}

// True when the polygon holds the point (x, y) among its vertices, within 1e-4.
bool HasVertex(const b2PolygonShape& shape, float x, float y)
{
    for (int i = 0; i < shape.m_count; ++i)
        if (std::fabs(shape.m_vertices[i].x - x) < 1e-4f && std::fabs(shape.m_vertices[i].y - y) < 1e-4f)
            return true;
    return false;
}
} // namespace

TEST_F(Physics2DTest, ABoxOnAScaledTurnedBodyHasItsCornersScaledInBodySpace)
{
    // Vertices are stored in body space, so neither the position (5, 3) nor the 30 degree turn may
    // show up in them. Only the scale does: a unit box has corners at 0.5, and a scale of 2 puts
    // them at 1.
    Rigidbody2D* body = MakeBody("Crate", Vector3f(5.0f, 3.0f, 0.0f), ZRotationDegrees(30.0f));
    TransformOf(*body->GetGameObject())->SetLocalScale(Vector3f(2.0f, 2.0f, 1.0f));
    BoxCollider2D* box = Add<BoxCollider2D>(*body->GetGameObject());

    ASSERT_EQ(box->GetShapeCount(), 1);
    EXPECT_EQ(box->GetFixtures()[0]->GetBody(), body->GetBody());
    EXPECT_EQ(box->GetAttachedRigidbody(), body);
    const b2PolygonShape& shape = PolygonOf(*box);
    ASSERT_EQ(shape.m_count, 4);
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f})
            EXPECT_TRUE(HasVertex(shape, x, y)) << x << ", " << y;
}

TEST_F(Physics2DTest, AChildColliderSitsOnItsParentsBodyThenOnTheGround)
{
    // The offset from parent to child is (0, 1) in the world. Turned back by the parent's 90
    // degrees it becomes (1, 0) in body space, which is the centre expected below.
    Rigidbody2D* parent = MakeBody("Cart", Vector3f(2.0f, 0.0f, 0.0f), ZRotationDegrees(90.0f));
    Norvo::GameObject* child = MakeObject("Wheel", Vector3f(2.0f, 1.0f, 0.0f), Quaternionf(), parent->GetGameObject());
    BoxCollider2D* box = Add<BoxCollider2D>(*child);
    ASSERT_EQ(box->GetShapeCount(), 1);
    EXPECT_EQ(box->GetFixtures()[0]->GetBody(), parent->GetBody());
    // One unit above the parent in the world is one unit along the parent's -x once it is turned by 90°.
    const b2MassData mass = [&]
    {
        // ComputeMass serves here to read the shape's centre in body space; the density of 1 has
        // no influence on that centre.
        b2MassData data;
        box->GetFixtures()[0]->GetShape()->ComputeMass(&data, 1.0f);
        return data;
    }();
    EXPECT_NEAR(mass.center.x, 1.0f, 1e-4f);
    EXPECT_NEAR(mass.center.y, 0.0f, 1e-4f);

    // Only the Rigidbody2D component goes, while the parent and child objects stay. The collider
    // has to be rebuilt on the ground body at its unchanged world position, which the point test
    // at (2, 1) confirms.
    DestroyObjectWithChecks(parent);
    ASSERT_EQ(box->GetShapeCount(), 1);
    EXPECT_EQ(box->GetFixtures()[0]->GetBody(), GetPhysics2DGroundBody());
    EXPECT_EQ(box->GetAttachedRigidbody(), nullptr);
    EXPECT_TRUE(box->OverlapPoint(Vector2f(2.0f, 1.0f)));
}

TEST_F(Physics2DTest, AddingARigidbodyMovesTheCollidersOffTheGround)
{
    // The collider is added before the rigidbody on purpose: it starts on the shared ground body,
    // so the later Add has something to move.
    Norvo::GameObject* crate = MakeObject("Crate", Vector3f(1.0f, 1.0f, 0.0f));
    BoxCollider2D* box = Add<BoxCollider2D>(*crate);
    ASSERT_EQ(box->GetFixtures()[0]->GetBody(), GetPhysics2DGroundBody());
    Rigidbody2D* body = Add<Rigidbody2D>(*crate);
    ASSERT_EQ(box->GetShapeCount(), 1);
    EXPECT_EQ(box->GetFixtures()[0]->GetBody(), body->GetBody());
    // An empty fixture list on the ground proves that the shape was moved and not merely
    // duplicated on the new body.
    EXPECT_EQ(GetPhysics2DGroundBody()->GetFixtureList(), nullptr);
}

TEST_F(Physics2DTest, ATooThinBoxBuildsNothingAndReportsIt)
{
    BoxCollider2D* box = Add<BoxCollider2D>(*MakeObject("Plank"));
    // A width of 0 is raised to 0.0001 and the height is kept, so the stored size is legal yet
    // still too thin for a shape. The setter clamps; it is the build that gives up and records
    // kNoShapes.
    box->SetSize(Vector2f(0.0f, 5.0f));
    EXPECT_FLOAT_EQ(box->GetSize().x, 0.0001f);
    EXPECT_FLOAT_EQ(box->GetSize().y, 5.0f);
    EXPECT_EQ(box->GetShapeCount(), 0);
    EXPECT_EQ(box->GetErrorState(), Collider2D::kNoShapes);

    // The error state follows the latest build, so a usable size clears it.
    box->SetSize(Vector2f(1.0f, 1.0f));
    EXPECT_EQ(box->GetShapeCount(), 1);
    EXPECT_EQ(box->GetErrorState(), Collider2D::kNoError);
}

TEST_F(Physics2DTest, PolygonValidityWeldsCloseCornersAndRefusesSlivers)
{
    // The weld distance lies between the two small sides. At 0.04 neighbouring corners merge and
    // fewer than three remain, while at 0.06 all four survive.
    struct Case
    {
        float side;
        bool valid;
    } cases[] = {{0.06f, true}, {0.04f, false}, {1.0f, true}};
    for (const Case& c : cases)
    {
        const Vector2f square[4] = {Vector2f(0, 0), Vector2f(c.side, 0), Vector2f(c.side, c.side), Vector2f(0, c.side)};
        EXPECT_EQ(IsValidPolygonShape2D(square, 4), c.valid) << c.side;
    }
    // All three corners are distinct and far apart, so welding removes none; the triangle is
    // refused because a height of 1e-8 leaves practically no area.
    const Vector2f sliver[3] = {Vector2f(0, 0), Vector2f(1, 0), Vector2f(0.5f, 1e-8f)};
    EXPECT_FALSE(IsValidPolygonShape2D(sliver, 3));
    // The corners form two pairs 0.01 apart. Each pair welds into one point, and the two points
    // left cannot enclose anything.
    const Vector2f welded[4] = {Vector2f(0, 0), Vector2f(0.01f, 0), Vector2f(1, 1), Vector2f(1.01f, 1)};
    EXPECT_FALSE(IsValidPolygonShape2D(welded, 4));
    const Vector2f nan[3] = {Vector2f(0, 0), Vector2f(NAN, 0), Vector2f(0, 1)};
    EXPECT_FALSE(IsValidPolygonShape2D(nan, 3));
    // A thin triangle reaching 150,000 out: its area is 244, but measured from its far corner, as Box2D
    // does before it stops the process, rounding leaves none.
    const Vector2f far[3] = {Vector2f(0x1.2b67a2p+17f, 0x1.2b67a2p+17f), Vector2f(-0x1.1f2b66p+0f, -0x1.1e5a96p+0f),
                             Vector2f(-0x1.1e5a96p-112f, -0x1.1e5a96p-116f)};
    EXPECT_FALSE(IsValidPolygonShape2D(far, 3));
    // Two corners 0.03 apart weld here but not in Box2D, whose hull then never closes over the seven points.
    const Vector2f unclosed[7] = {
        Vector2f(0x1.b076f8p+14f, 0x1.e194a8p+18f),  Vector2f(0x1.b076f4p+14f, 0x1.e194a6p+18f),
        Vector2f(-0x1.0cf60ep+19f, 0x1.427816p+17f), Vector2f(-0x1.38bb78p+18f, 0x1.20ecbcp+18f),
        Vector2f(-0x1.f100dcp+18f, 0x1.70dfb8p+17f), Vector2f(-0x1.9c7316p+15f, 0x1.b50532p+18f),
        Vector2f(-0x1.443f74p+16f, 0x1.a44a1cp+18f)};
    EXPECT_FALSE(IsValidPolygonShape2D(unclosed, 7));
    // The same far triangle now goes through a collider, to show that the build applies the check
    // and drops the shape before Box2D receives it.
    PolygonCollider2D* polygon = Add<PolygonCollider2D>(*MakeObject("Far"));
    polygon->GetPolygon().SetPath(0, Polygon2D::Path(far, far + 3));
    polygon->RefreshShapes();
    EXPECT_EQ(polygon->GetShapeCount(), 0);
    EXPECT_EQ(polygon->GetErrorState(), Collider2D::kNoShapes);
}

TEST_F(Physics2DTest, ACircleTakesItsLargerScaleAxis)
{
    Norvo::GameObject* ball = MakeObject("Ball");
    // A circle cannot be stretched, so the larger of the two absolute scales applies: max(|-3|,
    // |1|) = 3, and a radius of 2 becomes 6. The negative sign also checks that a mirrored axis
    // does not give a negative radius.
    TransformOf(*ball)->SetLocalScale(Vector3f(-3.0f, 1.0f, 1.0f));
    CircleCollider2D* circle = Add<CircleCollider2D>(*ball);
    circle->SetRadius(2.0f);
    ASSERT_EQ(circle->GetShapeCount(), 1);
    EXPECT_FLOAT_EQ(circle->GetFixtures()[0]->GetShape()->m_radius, 6.0f);

    // A radius set while disabled builds nothing but is kept, so enabling builds with the new
    // value: 1 * 3 = 3.
    circle->SetEnabled(false);
    circle->SetRadius(1.0f);
    EXPECT_EQ(circle->GetShapeCount(), 0);
    circle->SetEnabled(true);
    ASSERT_EQ(circle->GetShapeCount(), 1);
    EXPECT_FLOAT_EQ(circle->GetFixtures()[0]->GetShape()->m_radius, 3.0f);
}

TEST_F(Physics2DTest, AnEdgeDropsNearDuplicatePointsIntoTwoSidedSegments)
{
    EdgeCollider2D* edge = Add<EdgeCollider2D>(*MakeObject("Ground"));
    // The middle point is only 0.005 from the first, so it is skipped and one segment from 0 to 1
    // remains instead of two.
    const Vector2f points[3] = {Vector2f(0, 0), Vector2f(0.005f, 0), Vector2f(1, 0)};
    ASSERT_TRUE(edge->SetPoints(points, 3));
    ASSERT_EQ(edge->GetShapeCount(), 1);
    const b2EdgeShape& segment = *static_cast<const b2EdgeShape*>(edge->GetFixtures()[0]->GetShape());
    EXPECT_FLOAT_EQ(segment.m_vertex2.x, 1.0f);
    EXPECT_FALSE(segment.m_oneSided);

    // Fewer than two points is refused outright, and a refused call leaves both the stored points
    // and the built segment as they were.
    const Vector2f one[1] = {Vector2f(5, 5)};
    EXPECT_FALSE(edge->SetPoints(one, 1));
    EXPECT_EQ(edge->GetPoints().size(), 3u);
    EXPECT_EQ(edge->GetShapeCount(), 1);

    // Here SetPoints returns true although nothing is built: its result tells whether the points
    // were accepted, and the error state tells whether they gave a shape.
    const Vector2f close[2] = {Vector2f(0, 0), Vector2f(0.005f, 0)};
    ASSERT_TRUE(edge->SetPoints(close, 2));
    EXPECT_EQ(edge->GetShapeCount(), 0);
    EXPECT_EQ(edge->GetErrorState(), Collider2D::kNoShapes);
}

TEST_F(Physics2DTest, TheBodysMassRuleHoldsWhateverTheColliders)
{
    Rigidbody2D* body = MakeBody("Crate");
    // The mass is set before any collider exists, so the later builds must not replace it with one
    // derived from area and density.
    body->SetMass(5.0f);
    BoxCollider2D* box = Add<BoxCollider2D>(*body->GetGameObject());
    EXPECT_FLOAT_EQ(body->GetBody()->GetMass(), 5.0f);
    const float inertia = body->GetBody()->GetInertia();
    box->SetSize(Vector2f(2.0f, 2.0f));
    EXPECT_FLOAT_EQ(body->GetBody()->GetMass(), 5.0f);
    // A box's inertia is m(w² + h²)/12. At mass 5 it grows from 5 * 2 / 12 = 0.83 to 5 * 8 / 12 =
    // 3.33 when both sides double, hence the factor of 4 at unchanged mass.
    EXPECT_NEAR(body->GetBody()->GetInertia(), inertia * 4.0f, inertia * 1e-3f);
}

TEST_F(Physics2DTest, BoundsLeaveTheSkinOutAndFallBackToThePosition)
{
    Norvo::GameObject* crate = MakeObject("Crate", Vector3f(1.0f, 2.0f, 7.0f));
    BoxCollider2D* box = Add<BoxCollider2D>(*crate);
    box->SetSize(Vector2f(4.0f, 2.0f));
    // The extents are half of the 4 x 2 size. Box2D pads polygons with a thin skin, and the 1e-5
    // tolerance is tight enough to fail if that skin were included. The z centre comes from the
    // transform, as the physics has no depth.
    AABB bounds = box->GetBounds();
    EXPECT_NEAR(bounds.m_Center.x, 1.0f, 1e-5f);
    EXPECT_NEAR(bounds.m_Center.z, 7.0f, 1e-5f);
    EXPECT_NEAR(bounds.m_Extent.x, 2.0f, 1e-5f);
    EXPECT_NEAR(bounds.m_Extent.y, 1.0f, 1e-5f);

    // A disabled collider has no fixtures to measure, so the bounds shrink to a point at the
    // object's position, and no point overlaps it, not even its own centre.
    box->SetEnabled(false);
    bounds = box->GetBounds();
    EXPECT_FLOAT_EQ(bounds.m_Center.y, 2.0f);
    EXPECT_FLOAT_EQ(bounds.m_Extent.x, 0.0f);
    EXPECT_FALSE(box->OverlapPoint(Vector2f(1.0f, 2.0f)));
}

TEST_F(Physics2DTest, MovingAStaticColliderRebuildsItInTheNewPose)
{
    Norvo::GameObject* wall = MakeObject("Wall");
    BoxCollider2D* box = Add<BoxCollider2D>(*wall);
    // The collider hangs on the ground body, which does not move with the wall, so the new pose
    // can only arrive through rebuilt fixtures. The second check makes sure that nothing stays at
    // the old place.
    TransformOf(*wall)->SetPositionAndRotation(Vector3f(10.0f, 0.0f, 0.0f), Quaternionf());
    EXPECT_TRUE(box->OverlapPoint(Vector2f(10.0f, 0.0f)));
    EXPECT_FALSE(box->OverlapPoint(Vector2f(0.0f, 0.0f)));
}

TEST_F(Physics2DTest, ContactFrictionMixesTheTwoMaterials)
{
    PhysicsMaterial2D* rough = static_cast<PhysicsMaterial2D*>(
        Object::Produce(ClassID::kPhysicsMaterial2D, 0, kMemBaseObject, kCreateObjectDefault));
    PhysicsMaterial2D* smooth = static_cast<PhysicsMaterial2D*>(
        Object::Produce(ClassID::kPhysicsMaterial2D, 0, kMemBaseObject, kCreateObjectDefault));
    rough->SetFriction(1.0f);
    smooth->SetFriction(0.25f);
    BoxCollider2D* floor = Add<BoxCollider2D>(*MakeObject("Floor"));
    floor->SetMaterial(rough);
    floor->SetSize(Vector2f(10.0f, 1.0f));
    // The floor's top is at 0.5 and the crate's bottom at 0.99 - 0.5 = 0.49, so they overlap by
    // 0.01 and a contact exists as soon as the world steps.
    Rigidbody2D* body = MakeBody("Crate", Vector3f(0.0f, 0.99f, 0.0f));
    BoxCollider2D* crate = Add<BoxCollider2D>(*body->GetGameObject());
    crate->SetMaterial(smooth);
    // Materials reach fixtures at the next rebuild only.
    EXPECT_FLOAT_EQ(crate->GetFixtures()[0]->GetFriction(), 0.4f);
    // The tiny size change is there to trigger a rebuild with the assigned materials while leaving
    // the overlap nearly as it was.
    crate->SetSize(Vector2f(1.0f, 1.0001f));
    floor->SetSize(Vector2f(10.0f, 1.0001f));
    Steps(2);
    b2Contact* contact = World().GetContactList();
    ASSERT_NE(contact, nullptr);
    // Box2D mixes friction as the square root of the product: sqrt(1 * 0.25) = 0.5.
    EXPECT_FLOAT_EQ(contact->GetFriction(), 0.5f);
}

namespace
{
// Points every reference it visits at one object, as a loaded "mainData" would resolve the settings'.
struct PointAt : GenerateIDFunctor
{
    explicit PointAt(int id) : target(id) {}
    // The incoming ID is ignored, so whatever a reference held before, it ends up at the target.
    int GenerateInstanceID(int, TransferMetaFlags) override { return target; }
    int target;
};

PhysicsMaterial2D* MakeMaterial(float friction, float bounciness)
{
    // Bounciness is the value that the tests read back from a fixture as restitution.
    PhysicsMaterial2D* material = static_cast<PhysicsMaterial2D*>(
        Object::Produce(ClassID::kPhysicsMaterial2D, 0, kMemBaseObject, kCreateObjectDefault));
    material->SetFriction(friction);
    material->SetBounciness(bounciness);
    return material;
}
} // namespace

// A collider takes its own material, else the settings' default one, else friction 0.4 and no bounce;
// a material that no longer resolves falls back the same way.
TEST_F(Physics2DTest, FixturesFallBackToTheDefaultMaterialThenToTheBuiltInValues)
{
    BoxCollider2D* box = Add<BoxCollider2D>(*MakeObject("Box"));
    EXPECT_FLOAT_EQ(0.4f, box->GetFixtures()[0]->GetFriction());
    EXPECT_FLOAT_EQ(0.0f, box->GetFixtures()[0]->GetRestitution());

    PhysicsMaterial2D* fallback = MakeMaterial(0.7f, 0.3f);
    // The functor is handed over by address, so it must stay alive until the transfer below has
    // run.
    PointAt pointAt(fallback->GetInstanceID());
    RemapPPtrTransfer remap(kNoTransferFlags, true);
    remap.SetGenerateIDFunctor(&pointAt);
    // The remap visits the settings' references and writes the returned ID into them, which makes
    // the fallback material the default one.
    m_Settings->VirtualRedirectTransfer(remap);
    ASSERT_EQ(fallback, m_Settings->GetDefaultMaterial());
    box->SetSize(Vector2f(2, 1)); // materials reach fixtures when they are rebuilt
    EXPECT_FLOAT_EQ(0.7f, box->GetFixtures()[0]->GetFriction());
    EXPECT_FLOAT_EQ(0.3f, box->GetFixtures()[0]->GetRestitution());

    PhysicsMaterial2D* own = MakeMaterial(0.1f, 0.9f);
    box->SetMaterial(own);
    box->SetSize(Vector2f(1, 1));
    EXPECT_FLOAT_EQ(0.1f, box->GetFixtures()[0]->GetFriction());
    EXPECT_FLOAT_EQ(0.9f, box->GetFixtures()[0]->GetRestitution());

    // The box still refers to the destroyed material. Its next rebuild finds nothing there and
    // uses the settings' default again, not the built-in 0.4 and 0. The size alternates between 2
    // and 1 wide so that every step is a real change.
    DestroySingleObject(own);
    box->SetSize(Vector2f(2, 1));
    EXPECT_FLOAT_EQ(0.7f, box->GetFixtures()[0]->GetFriction());
    EXPECT_FLOAT_EQ(0.3f, box->GetFixtures()[0]->GetRestitution());
}

// A box's centre and size reach its Box2D shape: a 2 x 1 box centred at (3, -1) spans 2 to 4 and -1.5 to -0.5.
TEST_F(Physics2DTest, ABoxsCentreAndSizeReachItsShape)
{
    BoxCollider2D* box = Add<BoxCollider2D>(*MakeObject("Box"));
    box->SetSize(Vector2f(2.0f, 1.0f));
    box->SetCenter(Vector2f(3.0f, -1.0f));
    ASSERT_EQ(box->GetShapeCount(), 1);
    const auto* shape = static_cast<const b2PolygonShape*>(box->GetFixtures()[0]->GetShape());
    ASSERT_EQ(shape->m_count, 4);
    EXPECT_NEAR(shape->m_centroid.x, 3.0f, 1e-5f);
    EXPECT_NEAR(shape->m_centroid.y, -1.0f, 1e-5f);
    // The limits start far outside the box so that the first vertex replaces them all. Taking
    // minima and maxima keeps the check independent of the order in which Box2D stores the
    // corners.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (int i = 0; i < shape->m_count; ++i)
    {
        left = std::min(left, shape->m_vertices[i].x);
        right = std::max(right, shape->m_vertices[i].x);
        bottom = std::min(bottom, shape->m_vertices[i].y);
        top = std::max(top, shape->m_vertices[i].y);
    }
    EXPECT_NEAR(left, 2.0f, 1e-5f);
    EXPECT_NEAR(right, 4.0f, 1e-5f);
    EXPECT_NEAR(bottom, -1.5f, 1e-5f);
    EXPECT_NEAR(top, -0.5f, 1e-5f);
}
