/*
 * Checks how a particle system gives new particles their start values and how its initial module
 * applies gravity. Two paths are used: some tests drive a whole system through Simulate and
 * EmitCount and read its particles back, while others call Start, Update, GetGravity or
 * CheckConsistency directly on a module with a local buffer. The direct calls need the buffer
 * sized first, and gravity is zero until a test installs it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/ParticleSystems/ParticleSystem.h"
#include "Tests/Runtime/ParticleSystems/ParticleSystemTestFixture.h"

namespace
{
// Restarts with a zero-length step, so no time passes before the five particles are emitted. The
// lifetimes come back by value, so a second restart of the same system can be compared with the
// first result.
std::vector<float> StartLifetimesAfterRestart(ParticleSystem& system)
{
    system.Simulate(0.0f, true);
    system.EmitCount(5);
    return system.GetParticles().startLifetime;
}

class InitialModuleTest : public ParticleSystemTest
{
  protected:
    // Lifetimes random between 1 and 3, so different seeds give different particles.
    ParticleSystem* MakeRandomLifetimeSystem(uint32_t seed)
    {
        ParticleSystem* system = MakeSystem();
        system->GetSettings().randomSeed = seed;
        // Emission over time would add particles of its own and break the count of five.
        system->GetEmissionModule().enabled = false; // only the emitted five
        MinMaxCurve& lifetime = system->GetInitialModule().startLifetime;
        lifetime.minMaxState = kMMCTwoConstants;
        // Both keys of a curve hold the same value, so the curves are flat at 1 and 3 and the only
        // variation left is the random mix between them.
        const Keyframe low[2] = {Keyframe(0, 1), Keyframe(1, 1)};
        const Keyframe high[2] = {Keyframe(0, 3), Keyframe(1, 3)};
        lifetime.minCurve.Assign(low, low + 2);
        lifetime.maxCurve.Assign(high, high + 2);
        // The keys were replaced in place, so the optimized form is rebuilt after both curves are
        // complete.
        lifetime.BuildOptimizedCurves();
        return system;
    }
};
} // namespace

TEST_F(InitialModuleTest, ASeededSystemRepeatsItsStartValuesAndAnUnseededOneDoesNot)
{
    ParticleSystem* seeded = MakeRandomLifetimeSystem(7);
    const std::vector<float> first = StartLifetimesAfterRestart(*seeded);
    ASSERT_EQ(first.size(), 5u);
    // Exact float equality is intended: with seed 7 a restart has to replay the same random
    // sequence, not a similar one.
    EXPECT_EQ(StartLifetimesAfterRestart(*seeded), first);

    // Seed 0 stands for no fixed seed, so two restarts of this system must differ while still
    // staying within 1 to 3.
    ParticleSystem* unseeded = MakeRandomLifetimeSystem(0);
    const std::vector<float> a = StartLifetimesAfterRestart(*unseeded);
    EXPECT_NE(StartLifetimesAfterRestart(*unseeded), a) << "every reset takes the next counter value";
    for (float lifetime : a)
    {
        EXPECT_GE(lifetime, 1.0f);
        EXPECT_LE(lifetime, 3.0f);
    }
}

TEST_F(InitialModuleTest, TheConsistencyStepClampsLifetimeSizeAndMaximum)
{
    struct Case
    {
        float lifetime, expectedLifetime;
    };
    // Lifetime is held to 0.05 through 100000: 0.01 rises to the lower bound, 1e9 drops to the
    // upper one and 2 passes through. NaN compares false with everything, so it needs a clamp that
    // lands on 0.05 instead of letting it pass.
    const Case cases[] = {{0.01f, 0.05f}, {1e9f, 100000.0f}, {2.0f, 2.0f}, {NAN, 0.05f}};
    for (const Case& c : cases)
    {
        InitialModule module;
        module.startLifetime.SetScalar(c.lifetime);
        module.startSize.SetScalar(-3.0f);
        module.maxNumParticles = -5;
        module.CheckConsistency();
        EXPECT_EQ(module.startLifetime.scalar, c.expectedLifetime) << c.lifetime;
        EXPECT_EQ(module.startSize.scalar, 0.0f);
        EXPECT_EQ(module.maxNumParticles, 0);
    }
}

// The curves are flat at -5 and -1, so whatever the random mix, the result is negative and has to
// be raised to 0 in both the remaining and the start lifetime.
TEST_F(InitialModuleTest, ARandomLifetimeThatEvaluatesNegativeStartsAtZero)
{
    ParticleSystem* system = MakeSystem();
    MinMaxCurve& lifetime = system->GetInitialModule().startLifetime;
    lifetime.minMaxState = kMMCTwoCurves;
    const Keyframe low[2] = {Keyframe(0, -5), Keyframe(1, -5)};
    const Keyframe high[2] = {Keyframe(0, -1), Keyframe(1, -1)};
    lifetime.minCurve.Assign(low, low + 2);
    lifetime.maxCurve.Assign(high, high + 2);
    lifetime.BuildOptimizedCurves();
    ParticleBuffer buffer;
    buffer.Resize(3);
    // Start writes into existing elements, which is why the buffer is resized to three beforehand.
    system->GetInitialModule().Start(system->GetSettings(), buffer, Matrix4x4f(), 0, 0.0f);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(buffer.lifetime[i], 0.0f);
        EXPECT_EQ(buffer.startLifetime[i], 0.0f);
    }
}

TEST_F(InitialModuleTest, GravityIsRotatedIntoALocalSpaceSystemAndMissingWithoutPhysics)
{
    ParticleSystem* system = MakeSystem();
    system->GetInitialModule().gravityModifier = 2.0f;
    ParticleMainSettings& settings = system->GetSettings();
    const ParticleRunState& state = system->GetState();
    EXPECT_EQ(SqrMagnitude(system->GetInitialModule().GetGravity(settings, state)), 0.0f) << "no physics module";

    InstallGravity(Vector3f(0.0f, -9.81f, 0.0f));
    // A quarter turn about z.
    const float half = 3.14159265f / 4.0f;
    Transform* transform = static_cast<Transform*>(system->GetGameObject()->GetTransform());
    // A quaternion holds the sine and cosine of half the angle, so pi/4 here gives a rotation of
    // pi/2.
    transform->SetRotation(Quaternionf(0.0f, 0.0f, std::sin(half), std::cos(half)));
    // Runs after the rotation is set, so that the run state read through the reference reflects
    // the new transform when GetGravity uses it.
    system->PrepareUpdate(0.02f, false);

    settings.moveWithTransform = false;
    // The modifier scales the installed gravity: 2 × -9.81 = -19.62.
    const Vector3f world = system->GetInitialModule().GetGravity(settings, state);
    EXPECT_NEAR(world.y, -19.62f, 1e-4f) << "a world-space system receives gravity unchanged";

    settings.moveWithTransform = true;
    const Vector3f local = system->GetInitialModule().GetGravity(settings, state);
    EXPECT_NEAR(local.x, -19.62f, 1e-3f) << "world down is local -x after a quarter turn about z";
    EXPECT_NEAR(local.y, 0.0f, 1e-3f);
}

TEST_F(InitialModuleTest, UpdateAddsGravityOnlyAboveTheThresholdAndAlwaysResetsAnimatedVelocity)
{
    ParticleSystem* system = MakeSystem();
    InstallGravity(Vector3f(0.0f, -10.0f, 0.0f));
    system->GetInitialModule().gravityModifier = 1.0f;
    ParticleBuffer buffer;
    // Chosen before the resize so that rotationalSpeed has an element to write to below.
    buffer.SetUsesRotationalSpeed();
    buffer.Resize(1);
    buffer.velocity[0] = Vector3f(1, 0, 0);
    buffer.animatedVelocity[0] = Vector3f(5, 5, 5);
    buffer.rotationalSpeed[0] = 3.0f;
    const InitialModule& module = system->GetInitialModule();
    // The change in velocity is 10 × 0.00001 = 0.0001, whose square is about 1e-8, the size of the
    // threshold. The later step of 0.1 s changes it by 1 and is applied in full.
    module.Update(system->GetSettings(), system->GetState(), buffer, 0, 1, 0.00001f);
    EXPECT_EQ(buffer.velocity[0].y, 0.0f) << "|g dt|² below 1e-8 leaves velocity alone";
    EXPECT_EQ(buffer.animatedVelocity[0].x, 0.0f);
    EXPECT_EQ(buffer.rotationalSpeed[0], 0.0f);
    module.Update(system->GetSettings(), system->GetState(), buffer, 0, 1, 0.1f);
    EXPECT_NEAR(buffer.velocity[0].y, -1.0f, 1e-6f);
}

// A system that has never held a particle has buffers without storage; its step over the empty range
// must hand no null pointer to the block fills, whatever the start values.
TEST_F(InitialModuleTest, UpdateOfAnEmptyRangeOnBuffersWithoutStorageWritesNothing)
{
    ParticleSystem* system = MakeSystem();
    InstallGravity(Vector3f(0.0f, -10.0f, 0.0f));
    system->GetInitialModule().gravityModifier = 1.0f;
    ParticleBuffer buffer;
    buffer.SetUsesRotationalSpeed();
    // Guards the premise: if the buffer already had storage, the calls below would not exercise
    // the null pointer case.
    ASSERT_EQ(buffer.animatedVelocity.data(), nullptr);
    const InitialModule& module = system->GetInitialModule();
    for (const Vector3f& start : {Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 2.0f, 3.0f)})
        module.Update(system->GetSettings(), system->GetState(), buffer, 0, 0, 0.1f, start, 2.0f);
    EXPECT_TRUE(buffer.animatedVelocity.empty());
    EXPECT_TRUE(buffer.velocity.empty());
}
