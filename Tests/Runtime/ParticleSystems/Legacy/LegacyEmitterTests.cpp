/*
 * Checks the legacy ellipsoid emitter: how many particles it creates, where they start, and how
 * scripts read and write them. Frame tests let LegacyFrame advance time and emit, while others
 * call Emit, EmitParticle or WriteParticles directly and look at the array. The generators and the
 * list of active emitters are shared by emitters, so results depend on reseeding and on the order
 * of activation. The direct ways of adding particles are also checked against the cap of 16250.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/Foundation/Utility/CallbackArray.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/ParticleSystems/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/ParticleSystems/Legacy/XorShiftRandom.h"
#include "Tests/Runtime/ParticleSystems/Legacy/LegacyParticleTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class LegacyEmitterTest : public LegacyParticleTest
{
  protected:
    // The component names end at the first null, so leaving extra out simply ends the list one
    // place earlier. Tests that need particles to age pass "ParticleAnimator".
    EllipsoidParticleEmitter* MakeEmitter(const char* extra = nullptr)
    {
        Norvo::GameObject* gameObject =
            Norvo::CreateGameObjectUnchecked("Effect", "Transform", "EllipsoidParticleEmitter", extra, nullptr);
        return gameObject->QueryComponent<EllipsoidParticleEmitter>();
    }
};

TEST_F(LegacyEmitterTest, ADeltaBelowTheThresholdChangesNothingAndDrawsNothing)
{
    EllipsoidParticleEmitter* emitter = MakeEmitter();
    MakeDeterministic(*emitter, 1000, 3);
    ReseedAllLegacyParticleRandoms();
    // At 1000 per second this delta would add a fraction of 0.05, so a carry of exactly 0 shows
    // that the frame was skipped and not merely too short for a particle.
    LegacyFrame(0.00005f);
    EXPECT_TRUE(emitter->GetParticles().empty());
    EXPECT_EQ(emitter->GetEmissionFrac(), 0.0f);
    // Reseeding gives the emitter generator the seed 5. Its next number matches the first one of a
    // fresh generator only if the skipped frame drew none.
    XorShiftRandom fresh(5);
    EXPECT_EQ(GetLegacyParticleRandom(kEmitterGenerator).Get(), fresh.Get());
}

TEST_F(LegacyEmitterTest, ContinuousEmissionCarriesTheFractionBetweenFrames)
{
    EllipsoidParticleEmitter* emitter = MakeEmitter();
    MakeDeterministic(*emitter, 50, 3);
    LegacyFrame(0.016f);
    EXPECT_EQ(emitter->GetParticles().size(), 0u);
    // 50 × 0.016 = 0.8, too little for a particle. The next frame reaches 1.6, which emits one and
    // carries 0.6.
    EXPECT_NEAR(emitter->GetEmissionFrac(), 0.8f, 1e-5f);
    LegacyFrame(0.016f);
    EXPECT_EQ(emitter->GetParticles().size(), 1u);
    EXPECT_NEAR(emitter->GetEmissionFrac(), 0.6f, 1e-5f);
    size_t previous = 1;
    for (int frame = 2; frame < 100; ++frame)
    {
        LegacyFrame(0.016f);
        // The difference is unsigned, so a drop in the count would wrap to a huge value and fail
        // here too.
        EXPECT_LE(emitter->GetParticles().size() - previous, 1u) << "frame " << frame;
        previous = emitter->GetParticles().size();
    }
    EXPECT_EQ(previous, 80u); // 100 frames × 0.016 s × 50 per second
}

TEST_F(LegacyEmitterTest, TheCapacityTargetClampsTheRate)
{
    EllipsoidParticleEmitter* emitter = MakeEmitter("ParticleAnimator");
    // 50 per second with a life of 0.1 s means about 5 alive at once, and that is the target the
    // emitter may not exceed, even in a frame of a whole second.
    MakeDeterministic(*emitter, 50, 0.1f);
    LegacyFrame(1.0f);
    EXPECT_EQ(emitter->GetParticles().size(), 5u); // rate 5 per second, not 50
    for (int frame = 0; frame < 200; ++frame)
    {
        LegacyFrame(0.016f);
        ASSERT_LE(emitter->GetParticles().size(), 5u) << "frame " << frame;
    }
}

// Deactivating takes an emitter out of the list and activating appends it, so a list of a, b
// becomes b, a. The index of an emitter is therefore not stable.
TEST_F(LegacyEmitterTest, TheListFollowsActivationAndAReactivatedEmitterComesLast)
{
    EllipsoidParticleEmitter* a = MakeEmitter();
    EllipsoidParticleEmitter* b = MakeEmitter();
    ASSERT_EQ(ParticleEmitter::GetListedCount(), 2);
    EXPECT_EQ(ParticleEmitter::GetListed(0), a);
    EXPECT_EQ(ParticleEmitter::GetListed(1), b);
    a->GetGameObject()->SetActive(false);
    EXPECT_FALSE(a->IsListed());
    EXPECT_FALSE(a->GetPrivateInfo().hadEverEmitted);
    a->GetGameObject()->SetActive(true);
    ASSERT_EQ(ParticleEmitter::GetListedCount(), 2);
    EXPECT_EQ(ParticleEmitter::GetListed(0), b);
    EXPECT_EQ(ParticleEmitter::GetListed(1), a);
}

TEST_F(LegacyEmitterTest, ALevelLoadRepeatsTheSameParticles)
{
    auto run = [this]()
    {
        EllipsoidParticleEmitter* emitter = MakeEmitter("ParticleAnimator");
        emitter->rndVelocity = Vector3f(1, 2, 3);
        emitter->minEnergy = 1;
        emitter->rndRotation = true;
        for (int frame = 0; frame < 10; ++frame)
            LegacyFrame(0.02f);
        // Copied out because the emitter, along with its array, is destroyed before the lambda
        // returns.
        std::vector<Particle> particles(emitter->GetParticles().begin(), emitter->GetParticles().end());
        Norvo::DestroyGameObjectHierarchy(*emitter->GetGameObject());
        return particles;
    };
    GetGlobalCallbacks()[GlobalCallbacks::kDidLoadSceneCallbacks].Invoke();
    const std::vector<Particle> first = run();
    // The load callback reseeds the shared generators. Without this second call the second run
    // would continue the random sequence where the first left off.
    GetGlobalCallbacks()[GlobalCallbacks::kDidLoadSceneCallbacks].Invoke();
    const std::vector<Particle> second = run();
    // Two empty runs would compare as equal and prove nothing.
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
    {
        EXPECT_EQ(first[i].position, second[i].position) << i;
        EXPECT_EQ(first[i].velocity, second[i].velocity) << i;
        EXPECT_EQ(first[i].rotation, second[i].rotation) << i;
    }
}

TEST_F(LegacyEmitterTest, AnInnerRangeOfOnePutsParticlesOnTheSurface)
{
    EllipsoidParticleEmitter* emitter = MakeEmitter();
    emitter->m_Ellipsoid = Vector3f(2, 3, 4);
    emitter->m_MinEmitterRange = 1;
    emitter->emitterVelocityScale = 0;
    emitter->Emit(200, 1.0f);
    ASSERT_EQ(emitter->GetParticles().size(), 200u);
    for (const Particle& p : emitter->GetParticles())
    {
        // Dividing by the radii 2, 3 and 4 maps the ellipsoid onto the unit sphere, so a point on
        // its surface has length 1.
        const Vector3f unit(p.position.x / 2, p.position.y / 3, p.position.z / 4);
        EXPECT_NEAR(Magnitude(unit), 1.0f, 1e-4f);
    }
}

// Scripts use degrees while the particles store radians: 180 goes in, 3.14159 is stored and 180 is
// read back.
TEST_F(LegacyEmitterTest, ScriptParticlesConvertAnglesAndColours)
{
    EllipsoidParticleEmitter* emitter = MakeEmitter();
    emitter->EmitParticle(Vector3f(1, 2, 3), Vector3f(0, 0, 0), 1, 2, ColorRGBA32(255, 0, 128, 255), 90, 180);
    ManagedLegacyParticle out;
    emitter->ReadParticles(&out, 0, 1);
    EXPECT_NEAR(out.rotation, 90.0f, 1e-4f);
    EXPECT_NEAR(out.angularVelocity, 180.0f, 1e-4f);
    EXPECT_NEAR(emitter->GetParticles()[0].angularVelocity, 3.1415927f, 1e-6f);

    ManagedLegacyParticle in = out;
    // Channels are clamped to 0 through 1 before scaling: 1.5 gives 255, -0.2 gives 0, and 0.5 is
    // 127.5, rounded to 128. NaN has to end as 0.
    in.color[0] = 1.5f, in.color[1] = -0.2f, in.color[2] = 0.5f, in.color[3] = std::nanf("");
    emitter->WriteParticles(&in, 1);
    EXPECT_EQ(emitter->GetParticles()[0].color, ColorRGBA32(255, 0, 128, 0));
}

TEST_F(LegacyEmitterTest, WritingParticlesDropsTheDeadAndKeepsAtMostTheCap)
{
    EllipsoidParticleEmitter* emitter = MakeEmitter();
    ManagedLegacyParticle records[3] = {};
    const float energies[3] = {1, 0, 2};
    for (int i = 0; i < 3; ++i)
    {
        records[i].energy = energies[i];
        records[i].position = Vector3f(float(i), 0, 0);
    }
    records[2].startEnergy = 1; // below its energy: raised to it
    emitter->WriteParticles(records, 3);
    // The record with energy 0 is dropped and the others keep their order, which the x positions 0
    // and 2 show.
    ASSERT_EQ(emitter->GetParticles().size(), 2u);
    EXPECT_EQ(emitter->GetParticles()[0].position.x, 0.0f);
    EXPECT_EQ(emitter->GetParticles()[1].position.x, 2.0f);
    EXPECT_EQ(emitter->GetParticles()[1].startEnergy, 2.0f);

    std::vector<ManagedLegacyParticle> many(20000);
    for (ManagedLegacyParticle& record : many)
        record.energy = 1;
    LogCapture log;
    // Too many records are not refused as a whole: a message is logged and the array is filled up
    // to the cap.
    emitter->WriteParticles(many.data(), int(many.size()));
    EXPECT_TRUE(log.Contains("You are assigning more than 16250 particles")) << log.All();
    EXPECT_EQ(emitter->GetParticles().size(), 16250u);
}

TEST_F(LegacyEmitterTest, ReadingOutsideTheParticlesIsRefused)
{
    EllipsoidParticleEmitter* emitter = MakeEmitter();
    emitter->EmitParticle(Vector3f(0, 0, 0), Vector3f(0, 0, 0), 1, 1, ColorRGBA32(), 0, 0);
    ManagedLegacyParticle out[2] = {};
    // A marker value. The request for two particles with one present must fail as a whole, so even
    // the first record, which could have been filled, keeps its -7.
    out[0].size = -7;
    LogCapture log;
    emitter->ReadParticles(out, 0, 2);
    EXPECT_TRUE(log.Contains("Reading out of bounds particles"));
    EXPECT_EQ(out[0].size, -7.0f);
}

TEST_F(LegacyEmitterTest, EmissionNeverPassesTheCap)
{
    EllipsoidParticleEmitter* emitter = MakeEmitter();
    emitter->Emit(20000, 1.0f);
    EXPECT_EQ(emitter->GetParticles().size(), 16250u);
    // With the array full, a single particle is dropped without replacing an existing one.
    emitter->EmitParticle(Vector3f(0, 0, 0), Vector3f(0, 0, 0), 1, 1, ColorRGBA32(), 0, 0);
    EXPECT_EQ(emitter->GetParticles().size(), 16250u);
}
} // namespace
