#include "PhysicsTestFixture.h"

#include <limits>

#include "Runtime/Foundation/Math/Ray.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics3D/Colliders/BoxCollider.h"
#include "Runtime/Physics3D/Colliders/SphereCollider.h"
#include "Runtime/Physics3D/PhysicsManager.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "Tests/Support/LogCapture.h"

namespace
{
template <class T> T& PlaceCollider(const char* className, const Vector3f& position, int layer = 0)
{
    Norvo::GameObject* gameObject = Norvo::CreateGameObject("Collider", "Transform", className, nullptr);
    gameObject->SetLayer(layer);
    static_cast<Transform*>(gameObject->GetTransform())->SetPosition(position);
    return *gameObject->QueryComponent<T>();
}

const float kInfinity = std::numeric_limits<float>::infinity();
} // namespace

class PhysicsQueries : public PhysicsTest
{
  protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        StartClasses();
    }

    Ray AlongZ(float x = 0) const
    {
        Ray ray;
        ray.m_Origin = Vector3f(x, 0, -10);
        ray.m_Direction = Vector3f(0, 0, 1);
        return ray;
    }
};

TEST_F(PhysicsQueries, RaycastAllReportsEveryColliderOnTheRay)
{
    BoxCollider& near = PlaceCollider<BoxCollider>("BoxCollider", Vector3f(0, 0, 0));
    BoxCollider& far = PlaceCollider<BoxCollider>("BoxCollider", Vector3f(0, 0, 5));
    const std::vector<RaycastHitRecord>& hits = GetPhysicsManager().RaycastAll(AlongZ(), kInfinity, ~0u);
    ASSERT_EQ(hits.size(), 2u);
    const bool nearFirst = hits[0].collider == &near;
    EXPECT_EQ(hits[nearFirst ? 1 : 0].collider, &far);
    EXPECT_TRUE(GetPhysicsManager().RaycastAll(AlongZ(3), kInfinity, ~0u).empty());
    EXPECT_TRUE(GetPhysicsManager().RaycastTest(AlongZ(), 100, ~0u));
    EXPECT_FALSE(GetPhysicsManager().RaycastTest(AlongZ(), 100, 0));
}

TEST_F(PhysicsQueries, OverlapSphereTestsExactGeometryOnEveryLayer)
{
    SphereCollider& sphere = PlaceCollider<SphereCollider>("SphereCollider", Vector3f(0, 0, 0), 2);
    // Inside the sphere's bounds near their corner, but outside the sphere itself.
    EXPECT_TRUE(GetPhysicsManager().OverlapSphere(Vector3f(0.45f, 0.45f, 0.45f), 0.05f, ~0u).empty());
    const std::vector<Collider*>& found = GetPhysicsManager().OverlapSphere(Vector3f(0.6f, 0, 0), 0.2f, ~0u);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], &sphere);
    EXPECT_FALSE(GetPhysicsManager().CheckSphere(Vector3f(0.6f, 0, 0), 0.2f, ~(1u << 2)));
}

TEST_F(PhysicsQueries, UnlimitedSweepsTravelAMillionUnits)
{
    BoxCollider& box = PlaceCollider<BoxCollider>("BoxCollider", Vector3f(0, 0, 0));
    RaycastHitRecord hit;
    ASSERT_TRUE(GetPhysicsManager().CapsuleCast(Vector3f(0, 0, -10), Vector3f(0, 0.5f, -10), 0.25f, Vector3f(0, 0, 1),
                                                kInfinity, hit, ~0u));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_NEAR(hit.distance, 9.25f, 0.05f); // the kit's fraction of the 1e6 sweep, times 1e6
    EXPECT_EQ(hit.barycentric.x, 0);
    EXPECT_FALSE(GetPhysicsManager().CapsuleCast(Vector3f(0, 0, -10), Vector3f(0, 0.5f, -10), 0.25f, Vector3f(0, 0, 1),
                                                 5, hit, ~0u));
    EXPECT_EQ(GetPhysicsManager()
                  .CapsuleCastAll(Vector3f(0, 0, -10), Vector3f(0, 0.5f, -10), 0.25f, Vector3f(0, 0, 1), kInfinity, ~0u)
                  .size(),
              1u);
}

TEST_F(PhysicsQueries, IgnoreCollisionNeedsTwoLiveColliders)
{
    BoxCollider& a = PlaceCollider<BoxCollider>("BoxCollider", Vector3f(0, 0, 0));
    BoxCollider& b = PlaceCollider<BoxCollider>("BoxCollider", Vector3f(0, 0, 5));
    b.SetEnabled(false);
    LogCapture log;
    GetPhysicsManager().IgnoreCollision(a, b, true);
    EXPECT_TRUE(
        log.Contains("Ignore collision failed. Both colliders need to be activated when calling this IgnoreCollision"));
}
