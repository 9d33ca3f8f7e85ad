/*
 * Checks the capsule that a RaycastCollider builds in the physics kit: its length under scaling,
 * its radius for solid and trigger rays, and its position. The tests change the component through
 * its setters, then read the result from the Bullet shape or the actor.
 */
#include "PhysicsTestFixture.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "Platform/PhysicsKit/KitActor.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics3D/Colliders/RaycastCollider.h"
#include "Runtime/Player/Components/GameObjectUtility.h"

namespace
{
RaycastCollider& MakeRay(const Vector3f& scale = Vector3f(1, 1, 1))
{
    Norvo::GameObject* gameObject = Norvo::CreateGameObject("Ray", "Transform", "RaycastCollider", nullptr);
    static_cast<Transform*>(gameObject->GetTransform())->SetLocalScale(scale);
    return *gameObject->QueryComponent<RaycastCollider>();
}

// The cast is unchecked, so the collider must already have a shape and that shape must be a
// capsule.
const btCapsuleShape& KitCapsule(RaycastCollider& ray)
{
    return *static_cast<const btCapsuleShape*>(ray.GetShape()->GetCollisionShape());
}
} // namespace

class RaycastColliders : public PhysicsTest
{
  protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        StartClasses();
    }
};

TEST_F(RaycastColliders, LengthFollowsTheYScaleOnly)
{
    const struct
    {
        Vector3f scale;
        // Expected length is the set length of 2 times the size of the y scale: 2 * 0.5 = 1
        // despite x and z of 5, and 2 * -2 gives 4. A zero scale yields 0.00001 instead of 0.
        float kitLength;
    } cases[] = {{Vector3f(5, 0.5f, 5), 1}, {Vector3f(1, 0, 1), 0.00001f}, {Vector3f(1, -2, 1), 4}};
    for (const auto& c : cases)
    {
        RaycastCollider& ray = MakeRay(c.scale);
        ray.SetLength(2);
        EXPECT_FLOAT_EQ(ray.GetGlobalLength(), c.kitLength);
        ASSERT_NE(ray.GetShape(), nullptr);
        // Bullet's half height leaves out the round caps, so doubling it gives the length alone.
        EXPECT_NEAR(KitCapsule(ray).getHalfHeight() * 2, c.kitLength, 1e-5f);
    }
}

TEST_F(RaycastColliders, TriggersAreThickerThanSolidRays)
{
    RaycastCollider& solid = MakeRay();
    RaycastCollider& trigger = MakeRay();
    trigger.SetIsTrigger(true);
    trigger.ReCreate();
    EXPECT_NEAR(KitCapsule(solid).getRadius(), 0.00001f, 1e-7f);
    EXPECT_NEAR(KitCapsule(trigger).getRadius(), 0.05f, 1e-6f);
}

TEST_F(RaycastColliders, TheRayHangsDownFromAboveItsCenter)
{
    RaycastCollider& ray = MakeRay();
    ray.SetLength(3);
    ray.SetCenter(Vector3f(0, 2, 0));
    const Vector3f position = ray.GetShape()->GetActor().GetGlobalPosition();
    // The actor sits at the middle of the ray: 2 - 3 / 2 = 0.5, for a ray running from y = 2 down
    // to -1.
    EXPECT_NEAR(position.y, 0.5f, 1e-5f);
    EXPECT_EQ(ray.GetLength(), 3.0f);
}
