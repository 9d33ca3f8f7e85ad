/*
 * Checks how the legacy world collider bounces, slows and removes particles. A stand-alone floor
 * replaces the physics raycast, so hits follow from simple arithmetic and the number of casts can
 * be counted. Each test sets the collider's fields, passes a hand-made particle array to
 * CollideParticles and reads the changed array and bounds. The info record decides whether
 * positions are taken as world or local ones.
 */
#include <gtest/gtest.h>

#include "Runtime/Objects/Managers/IRaycast.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/ParticleSystems/Legacy/WorldParticleCollider.h"
#include "Tests/Runtime/ParticleSystems/Legacy/LegacyParticleTestFixture.h"

namespace
{
// The plane y = 0 with its normal up, hit from above.
class FloorRaycast : public IRaycast
{
  public:
    bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& hit) override
    {
        // Counted before any early return, so a count of 0 proves that the collider did not ask at
        // all.
        ++casts;
        // Level and upward rays are turned away here, which also keeps the division below from
        // dividing by zero.
        if (layerMask == 0 || ray.m_Direction.y >= 0 || ray.m_Origin.y < 0)
            return false;
        // How far along the ray the height reaches 0: from y = 0.05 straight down with a unit
        // direction, the distance is 0.05.
        const float distance = ray.m_Origin.y / -ray.m_Direction.y;
        if (distance > maxDistance)
            return false;
        hit.point = ray.m_Origin + ray.m_Direction * distance;
        hit.normal = Vector3f(0, 1, 0);
        hit.distance = distance;
        return true;
    }
    int casts = 0;
};

class LegacyColliderTest : public LegacyParticleTest
{
  protected:
    void SetUp() override
    {
        LegacyParticleTest::SetUp();
        SetIRaycast(&m_Floor);
        Norvo::GameObject* gameObject =
            Norvo::CreateGameObjectUnchecked("Bouncing", "Transform", "WorldParticleCollider", nullptr);
        m_Collider = gameObject->QueryComponent<WorldParticleCollider>();
        m_Info.useWorldSpace = true;
    }
    void TearDown() override
    {
        // The raycast interface holds a pointer to m_Floor, a member of this fixture, so it has to
        // be cleared before the fixture goes away.
        SetIRaycast(nullptr);
        LegacyParticleTest::TearDown();
    }
    FloorRaycast m_Floor;
    WorldParticleCollider* m_Collider = nullptr;
    PrivateParticleInfo m_Info;
};

TEST_F(LegacyColliderTest, AFallingParticleBouncesWithTheBounceFactorAboveTheHit)
{
    const float size = 0.2f;
    // At speed 10 a step of 0.02 s covers 0.2, well past the floor 0.05 below.
    ParticleArray particles(1, MakeParticle(Vector3f(0, 0.05f, 0), Vector3f(0, -10, 0), 5, 5, size));
    m_Collider->CollideParticles(particles, m_Info, 0.02f);
    ASSERT_EQ(particles.size(), 1u);
    // The default bounce factor halves the speed and turns it upwards.
    EXPECT_NEAR(particles[0].velocity.y, 5.0f, 1e-5f);
    // The centre is put at slightly more than half the size above the hit, 0.102 for a size of
    // 0.2, so the particle does not touch the plane. The bounds must contain this corrected
    // position.
    EXPECT_NEAR(particles[0].position.y, 0.51f * size, 1e-5f);
    EXPECT_NEAR(m_Info.aabb.m_Max.y, 0.51f * size, 1e-5f);
}

// The limit is compared with the speed after the bounce: 5 becomes 2.5, below 3, and is removed,
// while 8 becomes 4 and stays. The x of 1 tells which particle survived.
TEST_F(LegacyColliderTest, TheKillVelocityRemovesSlowBounces)
{
    m_Collider->m_MinKillVelocity = 3;
    ParticleArray particles;
    particles.push_back(MakeParticle(Vector3f(0, 0.05f, 0), Vector3f(0, -5, 0), 5, 5));
    particles.push_back(MakeParticle(Vector3f(1, 0.05f, 0), Vector3f(0, -8, 0), 5, 5));
    m_Collider->CollideParticles(particles, m_Info, 0.02f);
    ASSERT_EQ(particles.size(), 1u);
    EXPECT_EQ(particles[0].position.x, 1.0f);
    EXPECT_NEAR(particles[0].velocity.y, 4.0f, 1e-5f);
}

TEST_F(LegacyColliderTest, EnergyLossRemovesAtTheFirstBounce)
{
    // The loss equals the particle's whole energy, so a single bounce leaves 0 and the particle is
    // dropped from the array.
    m_Collider->m_CollisionEnergyLoss = 5;
    ParticleArray particles(1, MakeParticle(Vector3f(0, 0.05f, 0), Vector3f(0, -5, 0), 5, 5));
    m_Collider->CollideParticles(particles, m_Info, 0.02f);
    EXPECT_TRUE(particles.empty());
}

TEST_F(LegacyColliderTest, AParticleThatHardlyMovesIsNeverCast)
{
    // The particle would move 0.000002 in this step. It lies on the plane heading down, so a cast
    // would have hit and the velocity would have changed.
    ParticleArray particles(1, MakeParticle(Vector3f(0, 0, 0), Vector3f(0, -0.0001f, 0), 5, 5));
    m_Collider->CollideParticles(particles, m_Info, 0.02f);
    EXPECT_EQ(m_Floor.casts, 0);
    EXPECT_EQ(particles[0].velocity.y, -0.0001f);
}

TEST_F(LegacyColliderTest, NoLayersNoHits)
{
    m_Collider->m_CollidesWith = 0;
    ParticleArray particles(1, MakeParticle(Vector3f(0, 0.05f, 0), Vector3f(0, -5, 0), 5, 5));
    m_Collider->CollideParticles(particles, m_Info, 0.02f);
    EXPECT_EQ(particles[0].velocity.y, -5.0f);
}
} // namespace

namespace
{
TEST_F(LegacyColliderTest, LocalSpaceParticlesBounceInTheWorldAndComeBackLocal)
{
    Transform* transform = m_Collider->GetGameObject()->QueryComponent<Transform>();
    transform->SetPosition(Vector3f(0, 2, 0));
    m_Info.useWorldSpace = false;
    const float size = 0.2f;
    // With the emitter at height 2, local -1.95 is world 0.05, the same start as in the
    // world-space bounce. The result of 0.102 in the world has to come back as -1.898.
    ParticleArray particles(1, MakeParticle(Vector3f(0, -1.95f, 0), Vector3f(0, -10, 0), 5, 5, size));
    m_Collider->CollideParticles(particles, m_Info, 0.02f);
    ASSERT_EQ(particles.size(), 1u);
    EXPECT_NEAR(particles[0].velocity.y, 5.0f, 1e-5f);
    EXPECT_NEAR(particles[0].position.y, -2.0f + 0.51f * size, 1e-5f);
}
} // namespace
