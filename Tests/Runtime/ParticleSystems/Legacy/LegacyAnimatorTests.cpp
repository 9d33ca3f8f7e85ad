/*
 * Checks the legacy particle animator, which ages, moves, damps, resizes and colours an array of
 * particles in place. Most tests build a small array by hand and pass it to UpdateAnimator with a
 * shared info record, where the animator leaves results such as the bounds and the largest size.
 * The last test instead runs whole frames with an emitter beside the animator, to follow
 * autodestruction from the burst to the delayed destroy call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Managers/DelayedCallManager.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/ParticleSystems/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/ParticleSystems/Legacy/ParticleAnimator.h"
#include "Tests/Runtime/ParticleSystems/Legacy/LegacyParticleTestFixture.h"

namespace
{
class LegacyAnimatorTest : public LegacyParticleTest
{
  protected:
    ParticleAnimator* MakeAnimator()
    {
        Norvo::GameObject* gameObject =
            Norvo::CreateGameObjectUnchecked("Animated", "Transform", "ParticleAnimator", nullptr);
        return gameObject->QueryComponent<ParticleAnimator>();
    }
    // Carries values both ways: tests set the emitter's limits in it and read back the bounds and
    // largest size that UpdateAnimator computed.
    PrivateParticleInfo m_Info;
};

// One way to divide a second: step × steps must equal 1, as in 0.25 × 4 or 0.02 × 50, because the
// test expects the damping of exactly one second.
struct DampingCase
{
    float step;
    int steps;
};

class LegacyAnimatorDamping : public LegacyAnimatorTest, public ::testing::WithParamInterface<DampingCase>
{
};

// Damping is the share of speed kept per second, so it has to be applied as a power of the step.
// With 0.5 and steps of 0.25 s, each step multiplies by 0.5^0.25, and four of them turn 10 into 5.
TEST_P(LegacyAnimatorDamping, HalvesTheSpeedOverOneSecondAtAnyStep)
{
    ParticleAnimator* animator = MakeAnimator();
    animator->damping = 0.5f;
    animator->doesAnimateColor = false;
    // An energy of 100 keeps the particle alive through the whole second.
    ParticleArray particles(1, MakeParticle(Vector3f(0, 0, 0), Vector3f(10, 0, 0), 100, 100));
    for (int i = 0; i < GetParam().steps; ++i)
        animator->UpdateAnimator(particles, m_Info, GetParam().step);
    EXPECT_NEAR(particles[0].velocity.x, 5.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Steps, LegacyAnimatorDamping,
                         ::testing::Values(DampingCase{1.0f, 1}, DampingCase{0.25f, 4}, DampingCase{0.02f, 50}));

TEST_F(LegacyAnimatorTest, TheTransferClampsTheDampingAndTheSetterDoesNot)
{
    ParticleAnimator* animator = MakeAnimator();
    animator->damping = 2;
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*animator, bytes, 0x4000);
    EXPECT_EQ(animator->damping, 1.0f); // the write clamps too
    // Put out of range again so that the read has something to correct; the setter leaves the 2 as
    // it is.
    animator->damping = 2;
    EXPECT_EQ(animator->damping, 2.0f);
    ReadObjectFromVector(*animator, bytes, 0x4000);
    EXPECT_EQ(animator->damping, 1.0f);
}

TEST_F(LegacyAnimatorTest, SizeGrowthRaisesTheLargestParticleSize)
{
    ParticleAnimator* animator = MakeAnimator();
    animator->sizeGrow = 1;
    m_Info.maxEmitterParticleSize = 2;
    m_Info.maxEnergy = 3;
    ParticleArray particles(1, MakeParticle(Vector3f(0, 0, 0), Vector3f(0, 0, 0), 10, 10, 1));
    animator->UpdateAnimator(particles, m_Info, 1.0f);
    // The bound assumes the largest emitted particle grows for the longest life: 2 × (1 + 1)^3 =
    // 16. The particle itself has grown for one second only, from 1 to 2.
    EXPECT_FLOAT_EQ(m_Info.maxParticleSize, 16.0f);
    EXPECT_FLOAT_EQ(particles[0].size, 2.0f);
    animator->sizeGrow = -0.5f;
    animator->UpdateAnimator(particles, m_Info, 1.0f);
    // A shrinking particle is largest when emitted, so the bound falls back to the emitter's 2,
    // while the particle halves from 2 to 1.
    EXPECT_FLOAT_EQ(m_Info.maxParticleSize, 2.0f);
    EXPECT_FLOAT_EQ(particles[0].size, 1.0f);
}

TEST_F(LegacyAnimatorTest, DefaultKeysFadeInOverTheFirstHalfOfTheLife)
{
    ParticleAnimator* animator = MakeAnimator();
    const float dt = 0.001f;
    const float remaining[] = {1.0f, 0.75f, 0.5f};
    const int alphas[] = {10, 180, 255};
    for (int i = 0; i < 3; ++i)
    {
        // The update takes dt off the energy before choosing the colour, so dt is added here to
        // land on 1, 0.75 and 0.5 of a life of 1. Those are the start, the first quarter and the
        // middle of the life.
        ParticleArray particles(1, MakeParticle(Vector3f(0, 0, 0), Vector3f(0, 0, 0), remaining[i] + dt, 1));
        animator->UpdateAnimator(particles, m_Info, dt);
        EXPECT_NEAR(particles[0].color.a, alphas[i], 1) << remaining[i];
    }
}

// The first particle runs out (0.01 - 0.02 is below 0) and the last one takes its slot. The loop
// must visit that slot again: had it moved on, the survivor would still have energy 5 and x 0
// instead of 4.98 and 0.02.
TEST_F(LegacyAnimatorTest, ADeadParticlesSlotIsRefilledAndProcessedInTheSameStep)
{
    ParticleAnimator* animator = MakeAnimator();
    ParticleArray particles;
    particles.push_back(MakeParticle(Vector3f(0, 0, 0), Vector3f(0, 0, 0), 0.01f, 1));
    particles.push_back(MakeParticle(Vector3f(0, 0, 0), Vector3f(1, 0, 0), 5, 5));
    animator->UpdateAnimator(particles, m_Info, 0.02f);
    ASSERT_EQ(particles.size(), 1u);
    EXPECT_FLOAT_EQ(particles[0].energy, 4.98f);
    EXPECT_FLOAT_EQ(particles[0].position.x, 0.02f);
    EXPECT_TRUE(m_Info.aabb.IsValid());
}

TEST_F(LegacyAnimatorTest, StopSimulationFreezesLiveParticles)
{
    ParticleAnimator* animator = MakeAnimator();
    animator->stopSimulation = true;
    ParticleArray particles(1, MakeParticle(Vector3f(1, 2, 3), Vector3f(1, 0, 0), 2, 2));
    animator->UpdateAnimator(particles, m_Info, 0.5f);
    EXPECT_EQ(particles[0].energy, 2.0f);
    EXPECT_EQ(particles[0].position, Vector3f(1, 2, 3));
}

TEST_F(LegacyAnimatorTest, AOneShotAutodestructEffectGoesAfterItsBurstWithNoSecondBurst)
{
    Norvo::GameObject* gameObject =
        Norvo::CreateGameObjectUnchecked("Burst", "Transform", "EllipsoidParticleEmitter", "ParticleAnimator", nullptr);
    // The id is kept because the pointer cannot be used once the object is destroyed.
    const int id = gameObject->GetInstanceID();
    EllipsoidParticleEmitter* emitter = gameObject->QueryComponent<EllipsoidParticleEmitter>();
    MakeDeterministic(*emitter, 3, 0.05f);
    emitter->m_OneShot = true;
    gameObject->QueryComponent<ParticleAnimator>()->SetAutodestruct(true);
    LegacyFrame(0.02f);
    EXPECT_EQ(emitter->GetParticles().size(), 3u);
    int frame = 0;
    // The frame limit stops the loop if the particles never die, and the assertion after it then
    // reports the failure.
    while (!emitter->GetParticles().empty() && frame++ < 10)
        LegacyFrame(0.02f);
    ASSERT_TRUE(emitter->GetParticles().empty());
    LegacyFrame(0.02f); // finds the empty array: schedules the destruction, starts no burst
    EXPECT_TRUE(emitter->GetParticles().empty());
    // Destruction is only queued at this point; the object stays reachable until the delayed call
    // manager runs.
    EXPECT_NE(Object::IDToPointer(id), nullptr);
    m_Delayed->Update(kRunDynamicFrameRate);
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
}
} // namespace
