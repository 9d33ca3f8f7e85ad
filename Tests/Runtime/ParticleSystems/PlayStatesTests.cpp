/*
 * Checks how a particle system moves between stopped, playing, paused and stopping, and what
 * simulation, emission and script copies leave behind. The first test is a table: each row acts on
 * a freshly made system and then checks its state. Rows that need time to pass use Step, which
 * drives one system by hand with an explicit delta, while the mesh test goes through the fixture's
 * Frame and its clock. The remaining tests cover seeds, extreme simulation times, the renderer
 * that comes with a system, and culling.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/ParticleSystems/ParticleBuffer.h"
#include "Runtime/ParticleSystems/ParticleRecord.h"
#include "Runtime/ParticleSystems/ParticleSystem.h"
#include "Runtime/ParticleSystems/Rendering/ParticleSystemRenderer.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "Tests/Runtime/ParticleSystems/ParticleSystemTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class PlayStatesTest : public ParticleSystemTest
{
  protected:
    // Runs the three update phases in order on one system, without the time manager, so a row can
    // spend an exact time such as 1 second in a single call.
    static void Step(ParticleSystem& system, float dt)
    {
        system.PrepareUpdate(dt, false);
        system.Update(system.GetParticles(), dt, false, false, 0);
        system.FinishUpdate();
    }
};

// Fields not passed in stay zero. The lifetime may exceed the start lifetime or be negative, which
// the rows use to test clamping and dropping.
ParticleRecord Record(float lifetime, float startLifetime, float size = 1.0f)
{
    ParticleRecord record = {};
    record.lifetime = lifetime;
    record.startLifetime = startLifetime;
    record.size = size;
    return record;
}
} // namespace

// Each row starts from a new system (duration 5, rate 10, start delay 0.5) and checks one transition.
TEST_F(PlayStatesTest, TransitionsBetweenStoppedPlayingPausedAndStopping)
{
    struct Row
    {
        const char* what;
        std::function<void(ParticleSystem&)> act;
        std::function<void(ParticleSystem&)> check;
    };
    // Each row holds a trace label, the action and the check made after it. Some actions also hold
    // expectations, where a later call in the same row would wipe out the state to be seen.
    const Row rows[] = {
        {"play on an inactive game object does nothing",
         [](ParticleSystem& s)
         {
             s.GetGameObject()->SetActive(false);
             s.Play(true);
         },
         [](ParticleSystem& s)
         {
             EXPECT_TRUE(s.IsStopped());
             EXPECT_FALSE(s.IsListed());
         }},
        {"play from stopped waits the start delay and lists the system", [](ParticleSystem& s) { s.Play(true); },
         [](ParticleSystem& s)
         {
             EXPECT_TRUE(s.IsPlaying());
             EXPECT_TRUE(s.IsListed());
             EXPECT_FLOAT_EQ(s.GetState().delayT, 0.5f);
         }},
        {"play again while playing since a restart restarts the time and keeps the particles",
         [](ParticleSystem& s)
         {
             s.Play(true);
             // Of this 1 second, 0.5 goes to the start delay and 0.5 to playing, which at rate 10
             // gives about 5 particles for the second Play to keep.
             Step(s, 1.0f);
             s.Play(true);
         },
         [](ParticleSystem& s)
         {
             EXPECT_EQ(s.GetState().t, 0.0f);
             EXPECT_FLOAT_EQ(s.GetState().delayT, 0.5f);
             EXPECT_GT(s.GetParticleCount(), 0u);
         }},
        {"play after pause resumes without the delay",
         [](ParticleSystem& s)
         {
             s.Play(true);
             Step(s, 1.0f);
             s.Pause();
             s.Play(true);
         },
         [](ParticleSystem& s)
         {
             // One second minus the 0.5 delay leaves 0.5 played. A restart would have put t back
             // to 0 and delayT back to 0.5.
             EXPECT_NEAR(s.GetState().t, 0.5f, 1e-5f);
             EXPECT_EQ(s.GetState().delayT, 0.0f);
             EXPECT_TRUE(s.IsPlaying());
         }},
        {"pause keeps the particles and unlists",
         [](ParticleSystem& s)
         {
             s.Play(true);
             Step(s, 1.0f);
             s.Pause();
         },
         [](ParticleSystem& s)
         {
             EXPECT_TRUE(s.IsPaused());
             EXPECT_FALSE(s.IsStopped());
             EXPECT_FALSE(s.IsListed());
             EXPECT_GT(s.GetParticleCount(), 0u);
             EXPECT_TRUE(s.IsAlive());
         }},
        {"stop plays on without emission, and clear then ends playing",
         [](ParticleSystem& s)
         {
             s.Play(true);
             Step(s, 1.0f);
             s.Stop();
             // The oldest particle is at most 0.5 seconds old here and lives for 1, so none dies
             // in the next 0.1 seconds. An equal count therefore means that nothing was emitted
             // either.
             const size_t before = s.GetParticleCount();
             Step(s, 0.1f);
             EXPECT_EQ(s.GetParticleCount(), before);
             EXPECT_TRUE(s.IsPlaying());
             s.Clear(true);
         },
         [](ParticleSystem& s)
         {
             EXPECT_TRUE(s.IsStopped());
             EXPECT_FALSE(s.IsAlive());
             EXPECT_FALSE(s.IsListed());
         }},
        {"a prewarmed looping system starts full and without its delay",
         [](ParticleSystem& s)
         {
             s.GetSettings().prewarm = true;
             s.Play(true);
         },
         [](ParticleSystem& s)
         {
             EXPECT_TRUE(s.IsPlaying());
             EXPECT_EQ(s.GetState().delayT, 0.0f);
             // The tolerance of 1 allows for a particle right at the edge of its lifetime.
             EXPECT_NEAR(static_cast<float>(s.GetParticleCount()), 10.0f, 1.0f) << "rate 10 × lifetime 1";
         }},
        {"simulate with restart past a non-looping system's end leaves it empty and stopped, silently",
         [](ParticleSystem& s)
         {
             s.GetSettings().looping = false;
             // Emission ends after 5 seconds, or 5.5 if the delay counts, and the last particle
             // dies 1 second later. By 7 seconds nothing is left, so the system ends stopped and
             // not paused.
             s.Simulate(7.0f, true);
         },
         [](ParticleSystem& s)
         {
             EXPECT_TRUE(s.IsStopped());
             EXPECT_EQ(s.GetParticleCount(), 0u);
         }},
        {"simulate ends paused and unlisted", [](ParticleSystem& s) { s.Simulate(1.0f, true); },
         [](ParticleSystem& s)
         {
             EXPECT_TRUE(s.IsPaused());
             EXPECT_FALSE(s.IsListed());
             EXPECT_NEAR(static_cast<float>(s.GetParticleCount()), 10.0f, 1.0f)
                 << "a looping system is rebuilt as if it had always run: rate 10 × lifetime 1";
         }},
        {"emit on a stopped system plays without rate emission",
         [](ParticleSystem& s)
         {
             s.EmitCount(3);
             // Half a second is shorter than the lifetime of 1, so the 3 emitted particles are all
             // still there to be counted.
             Step(s, 0.5f);
         },
         [](ParticleSystem& s)
         {
             EXPECT_TRUE(s.IsPlaying());
             EXPECT_TRUE(s.GetState().stopEmitting);
             EXPECT_EQ(s.GetParticleCount(), 3u);
         }},
        {"emit 0 or less does nothing",
         [](ParticleSystem& s)
         {
             s.EmitCount(0);
             s.EmitCount(-5);
         },
         [](ParticleSystem& s)
         {
             EXPECT_EQ(s.GetParticleCount(), 0u);
             EXPECT_TRUE(s.IsStopped());
         }},
        {"emit never passes the maximum, even for INT_MAX or a negative maximum",
         [](ParticleSystem& s)
         {
             s.GetInitialModule().maxNumParticles = 20;
             s.EmitCount(15);
             // With 15 of 20 places taken, this request is cut to 5. Adding INT_MAX to the 15 in a
             // signed int would overflow, so the row also guards the arithmetic of the limit.
             s.EmitCount(INT_MAX);
             EXPECT_EQ(s.GetParticleCount(), 20u);
             s.GetInitialModule().maxNumParticles = -1;
             // With a maximum of -1 the call adds nothing, and the 20 particles already there are
             // gone as well, hence the final count of 0.
             s.EmitCount(5);
         },
         [](ParticleSystem& s) { EXPECT_EQ(s.GetParticleCount(), 0u); }},
        {"a single emitted particle ignores the maximum and is clamped to its start lifetime",
         [](ParticleSystem& s)
         {
             s.GetInitialModule().maxNumParticles = 0;
             ParticleRecord longLived = Record(5.0f, 3.0f, 4.0f);
             s.EmitParticleExternal(longLived);
             EXPECT_EQ(longLived.lifetime, 3.0f) << "written back to the caller";
             // A record with no lifetime left is not added, so the count stays at 1 although two
             // were passed in.
             ParticleRecord dead = Record(0.0f, 3.0f);
             s.EmitParticleExternal(dead);
         },
         [](ParticleSystem& s)
         {
             ASSERT_EQ(s.GetParticleCount(), 1u);
             EXPECT_EQ(s.GetParticles().lifetime[0], 3.0f);
             // The largest size is taken over from the emitted record, whose size is 4.
             EXPECT_EQ(s.GetState().maxSize, 4.0f);
         }},
        {"set particles drops records whose lifetime is negative and clamps the rest",
         [](ParticleSystem& s)
         {
             ParticleRecord records[3] = {Record(5.0f, 3.0f), Record(-1.0f, 3.0f), Record(1.0f, 3.0f)};
             s.SetParticles(records, 3);
         },
         [](ParticleSystem& s)
         {
             ASSERT_EQ(s.GetParticleCount(), 2u);
             // The record with 5 is clamped to 3 and the one with 1 is kept, so the sum is 4.
             // Adding them avoids relying on the order of the two survivors.
             EXPECT_EQ(s.GetParticles().lifetime[0] + s.GetParticles().lifetime[1], 4.0f);
         }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        ParticleSystem* system = MakeSystem();
        // Set before the action runs, so a row can still override these values or change other
        // modules.
        system->GetSettings().startDelay = 0.5f;
        system->GetEmissionModule().rate.SetScalar(10.0f);
        row.act(*system);
        row.check(*system);
        // The object lives on until TearDown, so it is switched off before the next row makes its
        // own.
        system->GetGameObject()->SetActive(false);
    }
}

TEST_F(PlayStatesTest, ANewSystemPlaysOnAwakeWhilePlayModeIsActive)
{
    // Created directly, because MakeSystem would stop the system and hide the play on awake.
    Norvo::GameObject* gameObject = Norvo::CreateGameObjectUnchecked("Awake", "Transform", "ParticleSystem", nullptr);
    ParticleSystem* system = gameObject->QueryComponent<ParticleSystem>();
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_TRUE(system->IsListed());
}

TEST_F(PlayStatesTest, SeededSimulationsRepeatAndUnseededOnesDiffer)
{
    ParticleSystem* system = MakeSystem();
    system->GetEmissionModule().rate.SetScalar(20.0f);
    // Random start sizes make the seed visible in the results; with one constant size all runs
    // would look alike. The curves are rebuilt after the mode is changed.
    system->GetInitialModule().startSize.minMaxState = kMMCTwoConstants;
    system->GetInitialModule().startSize.BuildOptimizedCurves(); // between 0 and 1
    // Returns the sizes by value, so a result is not altered by the next simulation of the same
    // system.
    auto sizes = [&]
    {
        system->Simulate(1.0f, true);
        return system->GetParticles().size;
    };
    system->GetSettings().randomSeed = 11;
    const std::vector<float> first = sizes();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(sizes(), first);
    // With seed 0 two runs in a row are expected to differ, whereas seed 11 above gave the same
    // sizes twice.
    system->GetSettings().randomSeed = 0;
    EXPECT_NE(sizes(), sizes());
}

TEST_F(PlayStatesTest, AnOverLongPrewarmLogsThePrecisionMessageOnceAndEndsStopped)
{
    // Near 90000 neighbouring floats are about 0.008 apart, so adding a step of 0.0001 would not
    // move a float time at all. That is the precision problem the message reports.
    m_Time->SetFixedDeltaTime(0.0001f);
    ParticleSystem* system = MakeSystem();
    system->GetSettings().lengthInSec = 100000.0f;
    system->GetInitialModule().startLifetime.SetScalar(1.0f);
    LogCapture log;
    system->Simulate(90000.0f, true);
    EXPECT_EQ(log.CountContaining("Precision issue while prewarming particle system"), 1u) << log.All();
    EXPECT_TRUE(system->IsStopped());
    EXPECT_EQ(system->GetParticleCount(), 0u);
}

TEST_F(PlayStatesTest, SimulateWithoutRestartOnAHugeTimeEnds)
{
    ParticleSystem* system = MakeSystem();
    // Floats near 1e9 are 64 apart, so a countdown by small steps would not progress. Reaching the
    // next line already shows that the call ends.
    system->Simulate(1e9f, false);
    EXPECT_TRUE(system->IsPaused());
}

// A lifetime just short of the precision limit asks for millions of emission windows and fixed steps;
// both stop at their limits with one warning, and the system ends paused with its particles.
TEST_F(PlayStatesTest, APrewarmOfAHugeLifetimeStopsAtTheStepLimits)
{
    // The name appears in the warning, which lets the log search below pick out this system's
    // message.
    ParticleSystem* system = MakeSystem("Embers");
    system->GetSettings().lengthInSec = 100000.0f;
    system->GetSettings().prewarm = true;
    system->GetInitialModule().startLifetime.SetScalar(300000.0f);
    LogCapture log;
    // With zero seconds to simulate, the work comes from the prewarm that the restart brings.
    system->Simulate(0.0f, true);
    EXPECT_EQ(log.CountContaining("Particle system 'Embers'"), 1u) << log.All();
    EXPECT_TRUE(system->IsPaused());
    EXPECT_GT(system->GetParticleCount(), 0u);
}

TEST_F(PlayStatesTest, ScriptCopiesTakeTheSmallerCount)
{
    ParticleSystem* system = MakeSystem();
    system->EmitCount(25);
    // Zeroed so that a record the copy did not reach can be told by its start lifetime of 0.
    ParticleRecord into[50] = {};
    // The buffer asks for fewer than the 25 live particles, so indices 0 to 9 are written and 10
    // is not.
    system->GetParticles(into, 10);
    EXPECT_GT(into[9].startLifetime, 0.0f);
    EXPECT_EQ(into[10].startLifetime, 0.0f);
    // Now the 25 particles are the smaller count: index 24 is written and 25 stays zero.
    system->GetParticles(into, 50);
    EXPECT_GT(into[24].startLifetime, 0.0f);
    EXPECT_EQ(into[25].startLifetime, 0.0f);
}

// A system added by code brings the renderer it draws with, one only, with an empty first material slot.
TEST_F(PlayStatesTest, ASystemAddedByCodeBringsOneParticleRenderer)
{
    ParticleSystem* system = MakeSystem();
    Norvo::GameObject* gameObject = system->GetGameObject();
    ParticleSystemRenderer* renderer = gameObject->QueryComponent<ParticleSystemRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_EQ(renderer->GetMaterialCount(), 1);
    EXPECT_EQ(renderer->GetMaterialInstanceID(0), 0);
    system->Reset();
    int renderers = 0;
    // Counts by class ID over all components, since QueryComponent returns a single renderer and
    // would not reveal a duplicate.
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
        renderers += gameObject->GetComponentClassIDAtIndex(i) == ClassID::kParticleSystemRenderer;
    EXPECT_EQ(renderers, 1) << "a second reset finds the renderer there";
}

// Invisible while its renderer is outside the renderer scene (it will never be reported visible again), a
// playing procedural system is not culled.
TEST_F(PlayStatesTest, ARendererOutsideTheSceneDoesNotCullItsSystem)
{
    ParticleSystem* system = MakeSystem();
    system->Play(true);
    // Precondition of the test: with the renderer in the scene, the call below would exercise a
    // different case.
    ASSERT_FALSE(system->GetGameObject()->QueryComponent<ParticleSystemRenderer>()->IsInScene());
    system->OnBecameInvisible();
    EXPECT_FALSE(system->GetState().culled);
    EXPECT_TRUE(system->IsPlaying());
}

// A mesh-mode system's particles take their turning axis at birth, also those born before the first draw:
// the shape gives each an axis across its direction of flight, where a late switch-on fills in (0, 1, 0).
TEST_F(PlayStatesTest, MeshParticlesBornBeforeTheFirstDrawTakeTheirAxisAtBirth)
{
    ParticleSystem* system = MakeSystem();
    // At 100 per second, the 0.1 second frame yields about 10 particles, well above the 2 required
    // below.
    system->GetEmissionModule().rate.SetScalar(100.0f);
    // Switched before Play, so the first particles are born with mesh mode already set and no draw
    // has taken place.
    system->GetGameObject()->QueryComponent<ParticleSystemRenderer>()->m_RenderMode = kRenderModeMesh;
    system->Play(false);
    Frame(0.1f);
    const ParticleBuffer& particles = system->GetParticles();
    ASSERT_GT(particles.Count(), 2u);
    // Asserted before the loop, which indexes the axis array for each particle.
    ASSERT_TRUE(particles.UsesAxisOfRotation());
    for (size_t i = 0; i < particles.Count(); ++i)
    {
        const Vector3f axis = particles.axisOfRotation[i];
        const Vector3f flight = Normalize(particles.velocity[i]);
        EXPECT_NEAR(Magnitude(axis), 1.0f, 1e-4f) << i;
        // For the filled-in axis (0, 1, 0) this product would equal the y part of the flight
        // direction, so particles flying up or down would fail here.
        EXPECT_NEAR(Dot(axis, flight), 0.0f, 1e-4f) << i << ": across the direction of flight";
    }
}
