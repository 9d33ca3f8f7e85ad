// Closed-form jumps: which systems qualify, the emission records, the rebuild from them against the
// step-by-step simulation, and the catch-up of a culled system.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/ParticleSystems/ParticleSystem.h"
#include "Runtime/ParticleSystems/Rendering/ParticleSystemRenderer.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "Tests/Runtime/ParticleSystems/ParticleSystemTestFixture.h"

namespace
{
// Shared helpers for systems that can be jumped straight to a time. The curve helpers write a
// module's curve directly, so a test can set one before or after enabling the module.
class ProceduralTest : public ParticleSystemTest
{
  protected:
    // Not looping, so Simulate(t) steps exactly t seconds from the start; nothing dies before 10 s.
    ParticleSystem* MakeJumpingSystem(const char* name = "Particles")
    {
        ParticleSystem* system = MakeSystem(name);
        system->GetSettings().looping = false;
        // Two systems made here share this seed, so they draw the same random values. The
        // comparison of a jumped with a stepped system, particle by particle, depends on it.
        system->GetSettings().randomSeed = 5;
        // 20 per second gives about 20 particles after 1 s and 40 after 2 s, comfortably above the
        // counts the tests demand before they loop over the particles.
        system->GetEmissionModule().rate.SetScalar(20.0f);
        system->GetInitialModule().startLifetime.SetScalar(10.0f);
        system->GetInitialModule().startSpeed.SetScalar(2.0f);
        return system;
    }
    // The curve runs from start at birth to end at death, because its time is the share of the
    // lifetime used up and not seconds.
    static void SetCurve(MinMaxCurve& curve, float start, float end)
    {
        const Keyframe keys[2] = {Keyframe(0.0f, start), Keyframe(1.0f, end)};
        curve.maxCurve.Assign(keys, keys + 2);
        curve.minMaxState = kMMCCurve;
        // This comes last because setting the scalar also rebuilds the fast polynomial form from
        // the keys. The scalar multiplies the curve, so 1 leaves the key values as given.
        curve.SetScalar(1.0f);
    }
    static void SetConstant(MinMaxCurve& curve, float value)
    {
        // In this state the scalar itself is the value, so no keys are needed.
        curve.minMaxState = kMMCScalar;
        curve.SetScalar(value);
    }
};

// Adds up the particles promised by the records. One record can stand for several particles, so
// the number of records would not do.
float RecordedCount(const ParticleSystem& system)
{
    float total = 0;
    for (const ParticleEmissionRecord& record : system.GetState().emissionRecords)
        total += float(record.count);
    return total;
}
} // namespace

// Each row changes a fresh system in one respect, so an unexpected result points at that one
// setting. The first row is the control: without it, a default that never qualified would make the
// false rows pass for nothing.
TEST_F(ProceduralTest, OnlyLocalSystemsWithFixedLifetimesAndClosedFormModulesQualify)
{
    struct Row
    {
        const char* what;
        std::function<void(ParticleSystem&)> change;
        bool supported;
    };
    const Row rows[] = {
        {"the defaults", [](ParticleSystem&) {}, true},
        {"world space", [](ParticleSystem& s) { s.GetSettings().moveWithTransform = false; }, false},
        {"random lifetime",
         [](ParticleSystem& s)
         {
             s.GetInitialModule().startLifetime.minMaxState = kMMCTwoConstants;
             // The state was written directly, so the fast form has to be rebuilt to match it.
             s.GetInitialModule().startLifetime.BuildOptimizedCurves();
         },
         false},
        {"distance emission", [](ParticleSystem& s) { s.GetEmissionModule().type = EmissionModule::kEmissionDistance; },
         false},
        {"collision", [](ParticleSystem& s) { s.GetCollisionModule().enabled = true; }, false},
        {"wind", [](ParticleSystem& s) { s.GetExternalForcesModule().enabled = true; }, false},
        {"limit velocity", [](ParticleSystem& s) { s.GetClampVelocityModule().enabled = true; }, false},
        {"rotation by speed", [](ParticleSystem& s) { s.GetRotationBySpeedModule().enabled = true; }, false},
        {"sub-emitters", [](ParticleSystem& s) { s.GetSubModule().enabled = true; }, false},
        {"velocity, force and rotation",
         [](ParticleSystem& s)
         { s.GetVelocityModule().enabled = s.GetForceModule().enabled = s.GetRotationModule().enabled = true; },
         true},
        {"a force drawn per frame",
         [](ParticleSystem& s)
         {
             s.GetForceModule().enabled = true;
             // The row before shows that an enabled force alone still qualifies. A force drawn
             // anew each frame depends on how many frames have passed, so no formula of the age
             // can replace it.
             s.GetForceModule().randomizePerFrame = true;
         },
         false},
    };
    for (const Row& row : rows)
    {
        ParticleSystem* system = MakeSystem(row.what);
        row.change(*system);
        // Support is computed on the spot from the current settings, so the system need not be
        // played first.
        EXPECT_EQ(system->ComputeProceduralSupport(), row.supported) << row.what;
    }
}

// The flag set by a script has to outlive a pause and a resume. The emission records describe the
// old settings, and only a start from the stopped state begins a new set.
TEST_F(ProceduralTest, AScriptChangeStopsTheClosedFormUntilTheSystemIsPlayedFromStopped)
{
    ParticleSystem* system = MakeJumpingSystem();
    system->Play(false);
    // The pause makes the next Play a resume. The assertion after it shows that pausing does not
    // itself end the procedural state, so the later change comes from the flag alone.
    system->Pause();
    ASSERT_TRUE(system->IsProcedural());
    system->GetState().invalidateProcedural = true; // what setting the rate from a script does
    EXPECT_FALSE(system->IsProcedural());
    system->Play(false);
    EXPECT_FALSE(system->IsProcedural()) << "resuming a paused system is not a restart";
    // For a procedural system this call would set culled and empty the buffer. A system that
    // cannot be rebuilt from records would lose its particles for good, so it has to ignore the
    // call.
    system->OnBecameInvisible();
    EXPECT_FALSE(system->GetState().culled) << "only procedural systems are culled";
    system->Stop();
    system->Play(false);
    EXPECT_TRUE(system->IsProcedural());
}

TEST_F(ProceduralTest, ParticlesStretchedAlongTheirVelocityAreNeverProcedural)
{
    // Components are named by their class names, and the nullptr ends the variadic list. The
    // renderer must be there, since its render mode is what the test changes.
    Norvo::GameObject* gameObject =
        Norvo::CreateGameObjectUnchecked("Stretched", "Transform", "ParticleSystem", "ParticleSystemRenderer", nullptr);
    ParticleSystem* system = gameObject->QueryComponent<ParticleSystem>();
    // Checked before the mode changes, so that the later false can only come from stretching.
    EXPECT_TRUE(system->IsProcedural());
    gameObject->QueryComponent<ParticleSystemRenderer>()->m_RenderMode = kRenderModeStretched;
    // No Play or Simulate lies between the two checks, so the render mode must be looked at on
    // every call and not only when the system starts.
    EXPECT_FALSE(system->IsProcedural());
}

// Records are turned back into particles later, so their sum must respect the same maximum as the
// buffer. Otherwise a rebuild would ask for more particles than may exist.
TEST_F(ProceduralTest, RecordsNeverHoldMoreThanTheMaximum)
{
    ParticleSystem* system = MakeJumpingSystem();
    system->GetInitialModule().maxNumParticles = 5;
    // The last argument is the count. With a maximum of 5 the first record takes 3, the second is
    // cut from 3 to 2, and the third finds 5 - 5 = 0 places and is dropped.
    system->RecordEmission(0.1f, 0.02f, 0, 3);
    system->RecordEmission(0.2f, 0.02f, 0, 3);
    system->RecordEmission(0.3f, 0.02f, 0, 3);
    ASSERT_EQ(system->GetState().emissionRecords.size(), 2u) << "a record that finds no room is not added";
    EXPECT_EQ(system->GetState().emissionRecords[1].count, 2) << "cut at the maximum";

    // Clearing has to drop the records together with the particles. Left behind, they would take
    // up the whole maximum and bring the cleared particles back at the next rebuild.
    system->Clear(false);
    EXPECT_TRUE(system->GetState().emissionRecords.empty());
    // One second at this rate asks for 1000 particles, far over the maximum of 5, so the limit is
    // also tested on emission driven by Simulate.
    system->GetEmissionModule().rate.SetScalar(1000.0f);
    system->Simulate(1.0f, true);
    EXPECT_LE(RecordedCount(*system), 5.0f);
    // An exact count, because a limit that dropped too much would still pass the check on the
    // records.
    EXPECT_EQ(system->GetParticleCount(), 5u);
}

TEST_F(ProceduralTest, WithoutGravityOrModulesAParticleIsItsStartPlusVelocityTimesAge)
{
    ParticleSystem* system = MakeJumpingSystem();
    // Without a shape all particles start at the origin and move along z, so z alone is the
    // distance travelled.
    system->GetShapeModule().enabled = false;
    system->Simulate(1.0f, true);
    // A stepped run leaves no records and would give the same positions here. This check ties the
    // result to the jump.
    ASSERT_FALSE(system->GetState().emissionRecords.empty()) << "the jump went through the records";
    ASSERT_GT(system->GetParticleCount(), 10u);
    const ParticleBuffer& particles = system->GetParticles();
    for (size_t i = 0; i < particles.Count(); ++i)
    {
        // The lifetime array holds the time left and counts down. A particle with 9.5 s left of 10
        // is 0.5 s old and has to be at z = 2 × 0.5 = 1.
        const float age = particles.startLifetime[i] - particles.lifetime[i];
        EXPECT_NEAR(particles.position[i].z, 2.0f * age, 1e-4f);
        // Compared exactly, since nothing acts on the velocity and it should be the start speed
        // untouched.
        EXPECT_EQ(particles.velocity[i].z, 2.0f);
    }
}

// L is the lifetime in seconds and T the share of it that has passed, so L × T is the age. The
// modules are called on a single particle built by hand, with no emission or stepping in between.
TEST_F(ProceduralTest, TheClosedFormsOfConstantsAreCTimesLTimesTAndCTimesLSquaredTimesTSquaredOverTwo)
{
    // Only its settings and state are passed on; its own particles take no part.
    ParticleSystem* system = MakeJumpingSystem();
    ParticleBuffer particles;
    particles.Resize(1);
    particles.startLifetime[0] = 2.0f;
    // 0.5 s of 2 s have passed, hence the quarter.
    particles.lifetime[0] = 1.5f; // t = 0.25
    particles.randomSeed[0] = 3;
    VelocityModule velocity;
    SetConstant(velocity.x, 3.0f);
    velocity.UpdateClosedForm(system->GetSettings(), system->GetState(), particles);
    // 3 × 2 × 0.25 = 1.5, which is the velocity times the age of 0.5 s.
    EXPECT_NEAR(particles.position[0].x, 3.0f * 2.0f * 0.25f, 1e-6f);
    // The module reports its velocity in animatedVelocity, apart from the particle's own velocity,
    // which a force changes.
    EXPECT_EQ(particles.animatedVelocity[0].x, 3.0f);

    // Clears what the velocity module left, so that the force is measured from rest at the origin.
    particles.position[0] = particles.velocity[0] = Vector3f(0, 0, 0);
    ForceModule force;
    SetConstant(force.y, 4.0f);
    force.UpdateClosedForm(system->GetSettings(), system->GetState(), particles);
    // 4 × 2 × 0.25 = 2, the acceleration times the age.
    EXPECT_NEAR(particles.velocity[0].y, 4.0f * 2.0f * 0.25f, 1e-6f);
    // 4 × 4 × 0.0625 / 2 = 0.5, the same as half the acceleration times the age squared: 0.5 × 4 ×
    // 0.25.
    EXPECT_NEAR(particles.position[0].y, 4.0f * 4.0f * 0.0625f / 2.0f, 1e-6f);
}

// The jump against stepping the same system at the fixed step of 0.02 s: each row enables one module.
// Stepping integrates accelerations explicitly, which overshoots by about a × t × step / 2 (0.1 for
// half gravity after 2 s); the tolerances are that bound, or a thousandth where stepping is exact.
TEST_F(ProceduralTest, JumpsAgreeWithSteppingForEveryClosedFormModule)
{
    struct Row
    {
        const char* what;
        std::function<void(ParticleSystem&)> change;
        // Largest difference allowed on each position axis and on the rotation. Lifetimes have
        // their own, tighter limit.
        float tolerance;
    };
    const Row rows[] = {
        {"no module", [](ParticleSystem&) {}, 1e-3f},
        {"gravity",
         [](ParticleSystem& s)
         {
             // Gravity is shared by the whole test and not part of a system. It is installed once
             // for each of the two systems, with the same value, and removed at the end of the
             // row.
             InstallGravity(Vector3f(0, -9.81f, 0));
             s.GetInitialModule().gravityModifier = 0.5f;
         },
         0.11f},
        {"constant velocity",
         [](ParticleSystem& s)
         {
             s.GetVelocityModule().enabled = true;
             SetConstant(s.GetVelocityModule().x, 1.5f);
         },
         1e-3f},
        {"velocity curve",
         [](ParticleSystem& s)
         {
             s.GetVelocityModule().enabled = true;
             // For a velocity curve the stepping error is about half a step times the rise so far.
             // On a straight line from 0 to 20 that is 4 after 2 of 10 s, so 4 × 0.01 = 0.04.
             SetCurve(s.GetVelocityModule().y, 0.0f, 20.0f);
         },
         0.05f},
        {"constant force",
         [](ParticleSystem& s)
         {
             s.GetForceModule().enabled = true;
             // 3 × 2 × 0.02 / 2 = 0.06, just inside the row's tolerance.
             SetConstant(s.GetForceModule().x, 3.0f);
         },
         0.07f},
        {"force curve",
         [](ParticleSystem& s)
         {
             s.GetForceModule().enabled = true;
             // The force is strongest at birth, so the bound uses 10: 10 × 2 × 0.02 / 2 = 0.2.
             SetCurve(s.GetForceModule().z, 10.0f, -10.0f);
         },
         0.21f},
        {"rotation curve",
         [](ParticleSystem& s)
         {
             s.GetRotationModule().enabled = true;
             SetCurve(s.GetRotationModule().curve, 0.0f, 30.0f);
         },
         0.07f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        ParticleSystem* jumped = MakeJumpingSystem("Jumped");
        ParticleSystem* stepped = MakeJumpingSystem("Stepped");
        row.change(*jumped);
        row.change(*stepped);
        // Forces this system onto the step-by-step path although its settings qualify. It has to
        // come before Simulate, which picks the path.
        stepped->GetState().supportsProcedural = false;
        jumped->Simulate(2.0f, true);
        stepped->Simulate(2.0f, true);
        // These two checks prove that the systems took different paths. If both had jumped or both
        // had stepped, the comparison below would hold trivially.
        ASSERT_FALSE(jumped->GetState().emissionRecords.empty());
        ASSERT_TRUE(stepped->GetState().emissionRecords.empty());
        const ParticleBuffer& a = jumped->GetParticles();
        const ParticleBuffer& b = stepped->GetParticles();
        // Particles are compared index by index, so both paths must emit the same number in the
        // same order.
        ASSERT_EQ(a.Count(), b.Count());
        ASSERT_GT(a.Count(), 30u);
        for (size_t i = 0; i < a.Count(); ++i)
        {
            // Ageing is free of the integration error, so lifetimes get one tight limit for all
            // rows.
            ASSERT_NEAR(a.lifetime[i], b.lifetime[i], 1e-4f);
            ASSERT_NEAR(a.position[i].x, b.position[i].x, row.tolerance) << i;
            ASSERT_NEAR(a.position[i].y, b.position[i].y, row.tolerance) << i;
            ASSERT_NEAR(a.position[i].z, b.position[i].z, row.tolerance) << i;
            ASSERT_NEAR(a.rotation[i], b.rotation[i], row.tolerance) << i;
        }
        // Keeps gravity from acting in the rows that follow.
        RemoveGravity();
    }
}

// Two equal systems run side by side and one is culled for a while. The one that stayed visible
// supplies the expected result, so no position has to be worked out by hand.
TEST_F(ProceduralTest, ASystemCulledForThreeSecondsComesBackAsIfNeverCulled)
{
    // Equal to the frame time used below, so that a frame and a simulation step cover the same
    // time.
    m_Time->SetFixedDeltaTime(0.02f);
    auto make = [this](const char* name)
    {
        ParticleSystem* system = MakeSystem(name);
        system->GetShapeModule().enabled = false;
        system->GetEmissionModule().rate.SetScalar(10.0f);
        // Shorter than the 3 s of culling, so every particle alive at the start of it is dead by
        // the end. What the system shows on its return must come from emission during the gap.
        // About 10 × 1.5 = 15 particles are alive at once.
        system->GetInitialModule().startLifetime.SetScalar(1.5f);
        system->Play(false);
        return system;
    };
    ParticleSystem* seen = make("Seen");
    ParticleSystem* culled = make("Culled");
    // 50 × 0.02 = 1 s of normal running before the cull.
    for (int frame = 0; frame < 50; ++frame)
        Frame(0.02f);
    // Only a renderer in the renderer scene is reported visible again.
    ParticleSystemRenderer* renderer = culled->GetGameObject()->QueryComponent<ParticleSystemRenderer>();
    ASSERT_NE(renderer, nullptr);
    renderer->UpdateSceneHandle();
    ASSERT_TRUE(renderer->IsInScene());
    culled->OnBecameInvisible();
    ASSERT_TRUE(culled->GetState().culled);
    EXPECT_EQ(culled->GetParticleCount(), 0u);
    // 150 × 0.02 = 3 s, in which only the visible system is simulated.
    for (int frame = 0; frame < 150; ++frame)
        Frame(0.02f);
    EXPECT_EQ(culled->GetParticleCount(), 0u) << "a culled system costs nothing";
    culled->OnBecameVisible();
    EXPECT_TRUE(culled->IsPlaying());

    // With no shape and a constant speed, z grows with age and can stand in for it. Sorting
    // removes any difference in buffer order between the rebuilt and the stepped system.
    auto ages = [](const ParticleSystem& system)
    {
        std::vector<float> z;
        for (const Vector3f& p : const_cast<ParticleSystem&>(system).GetParticles().position)
            z.push_back(p.z);
        std::sort(z.begin(), z.end());
        return z;
    };
    const std::vector<float> expected = ages(*seen), actual = ages(*culled);
    ASSERT_GT(expected.size(), 10u);
    // The counts may differ by one, when a particle is just being born or dying at the moment of
    // comparison. They are compared as doubles, because an unsigned difference would wrap.
    ASSERT_NEAR(double(actual.size()), double(expected.size()), 1.0);
    // Stops at the shorter list because of that possible extra particle.
    for (size_t i = 0; i < std::min(actual.size(), expected.size()); ++i)
        EXPECT_NEAR(actual[i], expected[i], 0.021f) << "at most a step apart";
}

// Combines gravity, a shape, a velocity curve and a force, so that each axis of the bounds has to
// take in more than one source of movement.
TEST_F(ProceduralTest, ClosedFormBoundsHoldEveryParticle)
{
    InstallGravity(Vector3f(0, -9.81f, 0));
    ParticleSystem* system = MakeJumpingSystem();
    system->GetInitialModule().gravityModifier = 0.3f;
    // Longer than the 2.5 s simulated, so the oldest particles are still alive and have travelled
    // far.
    system->GetInitialModule().startLifetime.SetScalar(3.0f);
    system->GetShapeModule().type = ShapeModule::kSphere;
    system->GetShapeModule().radius = 2.0f;
    system->GetVelocityModule().enabled = true;
    // The velocity changes sign during the life, so a particle is farthest out along x somewhere
    // in the middle. Bounds taken only from birth and death would miss that point.
    SetCurve(system->GetVelocityModule().x, -4.0f, 4.0f);
    system->GetForceModule().enabled = true;
    SetConstant(system->GetForceModule().z, -2.0f);
    system->Simulate(2.5f, true);
    ASSERT_TRUE(system->IsProcedural());
    const ParticleRunState& state = system->GetState();
    for (const Vector3f& p : system->GetParticles().position)
        for (int a = 0; a < 3; ++a)
        {
            ASSERT_GE(p[a], state.boundsMin[a]);
            ASSERT_LE(p[a], state.boundsMax[a]);
        }
    // 0.5 × 9.81 × 0.3 × 3² is about 13.2, while the oldest particle after 2.5 s has fallen only
    // about 9.2. The bounds must cover the whole lifetime and not just the ages reached so far.
    EXPECT_LT(state.boundsMin.y, -0.5f * 9.81f * 0.3f * 9.0f) << "the fall over the longest lifetime";
}
