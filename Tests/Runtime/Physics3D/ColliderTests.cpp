/*
 * Checks box, sphere and capsule colliders against a live physics scene: how local size and
 * transform scale become shape dimensions, when a shape exists, and what ray and overlap queries
 * find. A test creates its object through MakeCollider, changes the component or its transform,
 * then reads the kit shape or sends a ray through the physics manager. No simulation step runs in
 * between, so a change has to reach the scene before the next query. Log messages are captured
 * where bad input is expected to be reported.
 */
#include "PhysicsTestFixture.h"

#include <cmath>
#include <limits>

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Foundation/Math/Ray.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics3D/Colliders/BoxCollider.h"
#include "Runtime/Physics3D/Colliders/CapsuleCollider.h"
#include "Runtime/Physics3D/Colliders/SphereCollider.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Runtime/Physics3D/PhysicsWorld.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// The class name decides which component is created and T only looks it up, so the two must agree;
// the lookup result is dereferenced unchecked. The collider already exists when the scale is set,
// so a scaled case also goes through a scale change.
template <class T> T& MakeCollider(const char* className, const Vector3f& scale = Vector3f(1, 1, 1))
{
    Norvo::GameObject* gameObject = Norvo::CreateGameObject("Collider", "Transform", className, nullptr);
    static_cast<Transform*>(gameObject->GetTransform())->SetLocalScale(scale);
    return *gameObject->QueryComponent<T>();
}

// The direction is stored as given. Callers pass unit vectors, which keeps hit distances in world
// units.
Ray RayAlong(const Vector3f& origin, const Vector3f& direction)
{
    Ray ray;
    ray.m_Origin = origin;
    ray.m_Direction = direction;
    return ray;
}
} // namespace

class Colliders : public PhysicsTest
{
  protected:
    // The base set-up comes first, then StartClasses, both before a test body creates its objects.
    void SetUp() override
    {
        PhysicsTest::SetUp();
        StartClasses();
    }
};

TEST_F(Colliders, ScaleMapsLocalSizesOntoKitDimensions)
{
    BoxCollider& box = MakeCollider<BoxCollider>("BoxCollider", Vector3f(1, -2, 0.5f));
    box.SetSize(Vector3f(2, 4, 6));
    // Extents are half of size times absolute scale: 2 * 1 / 2 = 1, 4 * 2 / 2 = 4 and 6 * 0.5 / 2
    // = 1.5. The negative Y scale must not give a negative extent.
    const Vector3f extents = box.GetGlobalExtents();
    EXPECT_FLOAT_EQ(extents.x, 1);
    EXPECT_FLOAT_EQ(extents.y, 4);
    EXPECT_FLOAT_EQ(extents.z, 1.5f);

    struct SphereCase
    {
        Vector3f scale;
        float expected;
    } sphereCases[] = {{Vector3f(1, 3, 2), 3.0f}, {Vector3f(0, 0, 0), 0.00001f}};
    // The largest axis scale multiplies the radius, so (1, 3, 2) gives 3. A zero scale ends at a
    // tiny positive radius instead of 0.
    for (const SphereCase& row : sphereCases)
    {
        SphereCollider& sphere = MakeCollider<SphereCollider>("SphereCollider", row.scale);
        sphere.SetRadius(1);
        EXPECT_FLOAT_EQ(sphere.GetGlobalRadius(), row.expected);
    }

    CapsuleCollider& capsule = MakeCollider<CapsuleCollider>("CapsuleCollider", Vector3f(2, 1, 1));
    capsule.SetRadius(0.5f);
    capsule.SetHeight(1);
    // x is the radius, 0.5 * 2 = 1. y is half the cylinder between the caps: a height of 1 is
    // shorter than the two caps' 2, so the negative remainder is raised to the minimum.
    EXPECT_FLOAT_EQ(capsule.GetGlobalExtents().x, 1);
    EXPECT_FLOAT_EQ(capsule.GetGlobalExtents().y, 0.00001f);
    CapsuleCollider& sideways = MakeCollider<CapsuleCollider>("CapsuleCollider", Vector3f(1, 3, 1));
    sideways.SetDirection(0);
    EXPECT_FLOAT_EQ(sideways.GetGlobalExtents().y, 2); // the Y scale, although the axis is X
}

TEST_F(Colliders, ACapsuleDirectionOutOfRangeIsStoredAndActsAsY)
{
    CapsuleCollider& capsule = MakeCollider<CapsuleCollider>("CapsuleCollider");
    capsule.SetDirection(5);
    EXPECT_EQ(capsule.GetDirection(), 5);
    // The setter keeps 5 unchanged; the fallback to Y happens only where the rotation is derived.
    const Quaternionf five = CapsuleCollider::DirectionRotation(5);
    const Quaternionf one = CapsuleCollider::DirectionRotation(1);
    EXPECT_EQ(five.x, one.x);
    EXPECT_EQ(five.w, one.w);
}

TEST_F(Colliders, AStaticColliderIsHitOnItsLayerOnly)
{
    BoxCollider& box = MakeCollider<BoxCollider>("BoxCollider");
    box.GetGameObject()->SetLayer(8);
    // Fatal, because the next lines dereference the shape. The layer shows up as the shape's
    // group, and without a Rigidbody the actor is static.
    ASSERT_NE(box.GetShapeIfExists(), nullptr);
    EXPECT_EQ(box.GetShapeIfExists()->GetGroup(), 8);
    EXPECT_FALSE(box.GetShapeIfExists()->GetActor().IsDynamic());

    const Ray ray = RayAlong(Vector3f(0, 0, -5), Vector3f(0, 0, 1));
    RaycastHitRecord hit;
    ASSERT_TRUE(GetPhysicsManager().Raycast(ray, std::numeric_limits<float>::infinity(), hit, 1u << 8));
    EXPECT_EQ(hit.collider, &box);
    // The ray starts at z = -5 and the default box's near face is at -0.5, hence 4.5. An infinite
    // length is accepted.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // Three ways to miss: an empty mask, a mask for layer 9 only, and a length of 4 that ends
    // short of the face at 4.5.
    EXPECT_FALSE(GetPhysicsManager().Raycast(ray, 100, hit, 0));
    EXPECT_FALSE(GetPhysicsManager().Raycast(ray, 100, hit, 1u << 9));
    EXPECT_FALSE(GetPhysicsManager().Raycast(ray, 4.0f, hit, 0xFFFFFFFFu));
}

TEST_F(Colliders, MovingTheTransformMovesTheShape)
{
    BoxCollider& box = MakeCollider<BoxCollider>("BoxCollider");
    box.GetTransform()->SetPosition(Vector3f(10, 0, 0));
    RaycastHitRecord hit;
    EXPECT_TRUE(GetPhysicsManager().Raycast(RayAlong(Vector3f(10, 0, -5), Vector3f(0, 0, 1)), 100, hit, ~0u));
    EXPECT_FALSE(GetPhysicsManager().Raycast(RayAlong(Vector3f(0, 0, -5), Vector3f(0, 0, 1)), 100, hit, ~0u));
    // The centre is local to the transform: 10 + (-10) puts the box back at the world origin while
    // the transform stays at x = 10.
    box.SetCenter(Vector3f(-10, 0, 0));
    EXPECT_TRUE(GetPhysicsManager().Raycast(RayAlong(Vector3f(0, 0, -5), Vector3f(0, 0, 1)), 100, hit, ~0u));
}

TEST_F(Colliders, ScalingRebuildsTheShapeAtTheNewSize)
{
    BoxCollider& box = MakeCollider<BoxCollider>("BoxCollider");
    RaycastHitRecord hit;
    // x = 1.5 is outside the unit box's half width of 0.5, but inside the half width of 2 that an
    // X scale of 4 gives.
    const Ray offCentre = RayAlong(Vector3f(1.5f, 0, -5), Vector3f(0, 0, 1));
    EXPECT_FALSE(GetPhysicsManager().Raycast(offCentre, 100, hit, ~0u));
    box.GetTransform()->SetLocalScale(Vector3f(4, 1, 1));
    EXPECT_TRUE(GetPhysicsManager().Raycast(offCentre, 100, hit, ~0u));
}

TEST_F(Colliders, DisablingReleasesTheShapeAndEnablingBuildsItAgain)
{
    SphereCollider& sphere = MakeCollider<SphereCollider>("SphereCollider");
    ASSERT_NE(sphere.GetShapeIfExists(), nullptr);
    sphere.SetEnabled(false);
    EXPECT_EQ(sphere.GetShapeIfExists(), nullptr);
    // The collider has no body, so the actor that held its shape must go too.
    EXPECT_EQ(GetMainScene()->GetActorCount(), 0);
    // Queries on a collider without a shape still answer: the bounds have no extent and the ray
    // reports a miss.
    const AABB bounds = sphere.GetBounds();
    EXPECT_EQ(bounds.m_Extent.x, 0);
    RaycastHitRecord hit;
    EXPECT_FALSE(sphere.Raycast(RayAlong(Vector3f(0, 0, -5), Vector3f(0, 0, 1)), 100, hit));
    sphere.SetEnabled(true);
    EXPECT_NE(sphere.GetShapeIfExists(), nullptr);
    EXPECT_TRUE(sphere.Raycast(RayAlong(Vector3f(0, 0, -5), Vector3f(0, 0, 1)), 100, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

TEST_F(Colliders, DeactivatingTheGameObjectReleasesTheShape)
{
    BoxCollider& box = MakeCollider<BoxCollider>("BoxCollider");
    // Only the shape is released; the component survives, so the reference stays good for the
    // check after Activate.
    box.GetGameObject()->Deactivate(0);
    EXPECT_EQ(box.GetShapeIfExists(), nullptr);
    box.GetGameObject()->Activate();
    EXPECT_NE(box.GetShapeIfExists(), nullptr);
}

TEST_F(Colliders, IllegalSizesAndPosesMakeNoShape)
{
    BoxCollider& box = MakeCollider<BoxCollider>("BoxCollider");
    {
        // The inner scope ends this capture before the second one starts, so each message is
        // looked for in its own log.
        LogCapture log;
        box.SetSize(Vector3f(std::nanf(""), 1, 1));
        EXPECT_TRUE(log.Contains(
            "This collider has some illegal parameters. Choose 'Reset' in the component popup menu to fix it."));
        EXPECT_EQ(box.GetShapeIfExists(), nullptr);
    }
    BoxCollider& far = MakeCollider<BoxCollider>("BoxCollider");
    LogCapture log;
    far.SetCenter(Vector3f(std::numeric_limits<float>::infinity(), 0, 0));
    // Builds again from the stored infinite centre, so the check covers creation itself and not
    // just the setter.
    far.ReCreate();
    EXPECT_TRUE(log.Contains("Invalid parameter because it was infinity or nan."));
    EXPECT_EQ(far.GetShapeIfExists(), nullptr);
}

TEST_F(Colliders, TriggersAreSkippedByRaysUnlessRaycastsHitTriggers)
{
    BoxCollider& box = MakeCollider<BoxCollider>("BoxCollider");
    const Ray ray = RayAlong(Vector3f(0, 0, -5), Vector3f(0, 0, 1));
    RaycastHitRecord hit;
    GetPhysicsManager().SetRaycastsHitTriggers(false);
    box.SetIsTrigger(true);
    EXPECT_FALSE(GetPhysicsManager().Raycast(ray, 100, hit, ~0u));
    // The overlap check still finds the trigger while rays skip it.
    EXPECT_TRUE(GetPhysicsManager().CheckSphere(Vector3f(0, 0, 0), 0.1f, ~0u));
    GetPhysicsManager().SetRaycastsHitTriggers(true);
    // The trigger flag is set again after the manager's setting changes, so the test does not
    // depend on existing shapes picking up the new setting.
    box.SetIsTrigger(true);
    EXPECT_TRUE(GetPhysicsManager().Raycast(ray, 100, hit, ~0u));
}

TEST_F(Colliders, BoundsFollowTheShape)
{
    SphereCollider& sphere = MakeCollider<SphereCollider>("SphereCollider", Vector3f(2, 2, 2));
    sphere.GetTransform()->SetPosition(Vector3f(1, 2, 3));
    const AABB bounds = sphere.GetBounds();
    EXPECT_FLOAT_EQ(bounds.m_Center.z, 3);
    EXPECT_FLOAT_EQ(bounds.m_Extent.x, 1);
    Vector3f closest;
    float squared = 0;
    // The default radius of 0.5 doubles to 1, so the bounds end at z = 3 + 1 = 4. From z = 10 that
    // leaves 6, and the result is the squared distance, 36.
    sphere.ClosestPointOnBounds(Vector3f(1, 2, 10), closest, squared);
    EXPECT_FLOAT_EQ(closest.z, 4);
    EXPECT_FLOAT_EQ(squared, 36);
}
