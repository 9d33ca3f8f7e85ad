#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/ParticleSystems/ParticleMath.h"
#include "Runtime/ParticleSystems/ParticleRecord.h"
#include "Runtime/ParticleSystems/ParticleSystem.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "Tests/Runtime/ParticleSystems/ParticleSystemTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class SimulationStepTest : public ParticleSystemTest
{
  protected:
    // Playing from time 0, emitting `rate` per second; particles live 100 s.
    ParticleSystem* MakePlaying(float rate)
    {
        ParticleSystem* system = MakeSystem();
        system->GetEmissionModule().rate.SetScalar(rate);
        system->GetInitialModule().startLifetime.SetScalar(100.0f);
        system->Play(false);
        return system;
    }
    void Step(ParticleSystem& system, float dt, bool fixedTimeStep = false)
    {
        system.PrepareUpdate(dt, fixedTimeStep);
        system.Update(system.GetParticles(), dt, fixedTimeStep, false, 0);
        system.FinishUpdate();
    }
};
} // namespace

TEST_F(SimulationStepTest, LongFramesAreSplitIntoEqualStepsOfAtMostThirtyMilliseconds)
{
    EXPECT_FLOAT_EQ(ParticleSystem::GetStepSize(0.1f, false), 0.025f);
    EXPECT_FLOAT_EQ(ParticleSystem::GetStepSize(0.02f, false), 0.02f);
    EXPECT_FLOAT_EQ(ParticleSystem::GetStepSize(0.03f, false), 0.03f);

    // Rate 40 per second: one particle per 0.025 s step, so four steps give four particles.
    ParticleSystem* system = MakePlaying(40.0f);
    Step(*system, 0.1f);
    EXPECT_NEAR(system->GetState().t, 0.1f, 1e-6f);
    EXPECT_EQ(system->GetParticleCount(), 4u);
}

TEST_F(SimulationStepTest, AFixedStepKeepsTheRemainderForTheNextFrame)
{
    m_Time->SetFixedDeltaTime(0.03f);
    ParticleSystem* system = MakePlaying(0.0f);
    Step(*system, 0.1f, true);
    EXPECT_NEAR(system->GetState().t, 0.09f, 1e-6f) << "three steps";
    EXPECT_NEAR(system->GetState().accumulatedDt, 0.01f, 1e-6f);
}

TEST_F(SimulationStepTest, ASpeedOfZeroOrLessDoesNotAdvance)
{
    for (float speed : {0.0f, -2.0f})
    {
        ParticleSystem* system = MakePlaying(100.0f);
        system->GetSettings().speed = speed;
        system->GetState().boundsMax = Vector3f(9, 9, 9);
        Step(*system, 0.1f);
        EXPECT_EQ(system->GetState().t, 0.0f);
        EXPECT_EQ(system->GetParticleCount(), 0u);
        EXPECT_EQ(system->GetState().boundsMax.x, 9.0f) << "the bounds are not recomputed either";
    }
}

TEST_F(SimulationStepTest, TheStartDelayIsConsumedBeforeTimeAdvances)
{
    ParticleSystem* system = MakeSystem();
    system->GetSettings().startDelay = 1.0f;
    system->Play(false);
    for (int frame = 0; frame < 4; ++frame)
        Step(*system, 0.25f);
    EXPECT_EQ(system->GetState().t, 0.0f);
    EXPECT_EQ(system->GetState().delayT, 0.0f);
    Step(*system, 0.3f);
    EXPECT_NEAR(system->GetState().t + system->GetState().accumulatedDt, 0.3f, 1e-6f)
        << "the frame after the delay steps all its time";
    EXPECT_GT(system->GetState().t, 0.25f);

    ParticleSystem* crossing = MakeSystem();
    crossing->GetSettings().startDelay = 1.0f;
    crossing->Play(false);
    Step(*crossing, 0.9f);
    Step(*crossing, 0.12f);
    EXPECT_NEAR(crossing->GetState().t + crossing->GetState().accumulatedDt, 0.02f, 1e-5f)
        << "only the time past the delay enters the system";
}

TEST_F(SimulationStepTest, AFullBufferLosesTheEmissionButTheProgressAdvances)
{
    ParticleSystem* system = MakePlaying(0.0f);
    system->GetInitialModule().maxNumParticles = 3;
    system->GetEmissionModule().usedBurstCount = 1;
    system->GetEmissionModule().burstTime[0] = 0.0f;
    system->GetEmissionModule().burstCount[0] = 10;
    Step(*system, 0.02f);
    EXPECT_EQ(system->GetParticleCount(), 3u);

    system->GetEmissionModule().usedBurstCount = 0;
    system->GetEmissionModule().rate.SetScalar(25.0f);
    Step(*system, 0.02f);
    EXPECT_EQ(system->GetParticleCount(), 3u);
    EXPECT_NEAR(system->GetState().emissionState.toEmitAccumulator, 0.5f, 1e-5f);
}

TEST_F(SimulationStepTest, ANonLoopingEndInsideAFrameStopsEmissionInThatStep)
{
    ParticleSystem* system = MakePlaying(41.0f); // just over one particle per 0.025 s step
    system->GetSettings().looping = false;
    system->GetSettings().lengthInSec = 0.14f;
    Step(*system, 0.1f);
    ASSERT_EQ(system->GetParticleCount(), 4u);
    // Four more steps: the second reaches the duration, and neither it nor the two after it emit.
    Step(*system, 0.1f);
    EXPECT_EQ(system->GetParticleCount(), 5u);
    EXPECT_FLOAT_EQ(system->GetState().t, 0.14f);
    EXPECT_TRUE(system->GetState().stopEmitting);
    EXPECT_TRUE(system->GetState().needRestart);
}

TEST_F(SimulationStepTest, ParticlesMoveDieAndLeaveTheBounds)
{
    ParticleSystem* system = MakePlaying(0.0f);
    system->GetShapeModule().enabled = false;      // straight along the emitter's forward axis
    system->GetState().supportsProcedural = false; // the box of the positions, not the closed form
    system->GetInitialModule().startLifetime.SetScalar(0.5f);
    system->GetInitialModule().startSpeed.SetScalar(2.0f);
    system->EmitCount(2);
    ASSERT_EQ(system->GetParticleCount(), 2u);
    EXPECT_EQ(system->GetParticles().velocity[0].z, 2.0f) << "along the emitter's forward axis at the start speed";
    Step(*system, 0.25f);
    EXPECT_NEAR(system->GetParticles().position[0].z, 0.5f, 1e-5f);
    const float margin = 0.71f; // start size 1
    EXPECT_NEAR(system->GetState().boundsMax.z, 0.5f + margin, 1e-5f);
    Step(*system, 0.3f);
    EXPECT_EQ(system->GetParticleCount(), 0u);
    EXPECT_EQ(system->GetState().boundsMax.z, 0.0f) << "an empty system has a zero box at the origin";
}

// Particles dying in one step, the last ones among them: each dead slot is filled from the end, a
// particle moved in is tested again, and every survivor loses the step exactly once.
TEST_F(SimulationStepTest, TheDeadAreFilledFromTheEndAndEverySurvivorLosesTheStepOnce)
{
    const float dt = 0.02f;
    const float lifetimes[] = {1.0f, 0.01f, 2.0f, 0.01f, 3.0f, 0.01f, 4.0f};
    std::vector<ParticleRecord> records;
    for (size_t i = 0; i < 7; ++i)
    {
        ParticleRecord r;
        r.position = Vector3f(static_cast<float>(i), 0.0f, 0.0f); // the particle's name
        r.lifetime = lifetimes[i];
        r.startLifetime = 10.0f;
        r.size = 1.0f;
        records.push_back(r);
    }
    ParticleSystem* system = MakePlaying(0.0f);
    system->SetParticles(records.data(), records.size());
    Step(*system, dt);
    const ParticleBuffer& particles = system->GetParticles();
    const size_t survivors[] = {0, 6, 2, 4};
    ASSERT_EQ(particles.Count(), 4u);
    for (size_t k = 0; k < 4; ++k)
    {
        EXPECT_EQ(particles.position[k].x, static_cast<float>(survivors[k])) << "slot " << k;
        EXPECT_EQ(particles.lifetime[k], lifetimes[survivors[k]] - dt) << "slot " << k;
    }
}

// The box of the positions is taken four vectors at a time and the lanes joined at the end: each
// component's extreme must be found in every slot of a run, for runs of every length around the fours.
TEST(ParticlePositionBounds, HoldTheExtremesWhereverTheyLie)
{
    for (size_t count = 1; count <= 13; ++count)
        for (size_t at = 0; at < count; ++at)
            for (int axis = 0; axis < 3; ++axis)
            {
                std::vector<Vector3f> positions(count, Vector3f(1.0f, 2.0f, 3.0f));
                positions[at][axis] = -50.0f;
                positions[count - 1 - at][axis] += 70.0f; // the same slot when at is the middle
                Vector3f low(4.0f, 4.0f, 4.0f), high(-4.0f, -4.0f, -4.0f);
                Vector3f expectedLow = low, expectedHigh = high;
                GrowBounds(positions.data(), count, low, high);
                for (const Vector3f& p : positions)
                {
                    expectedLow = Min(expectedLow, p);
                    expectedHigh = Max(expectedHigh, p);
                }
                EXPECT_EQ(low, expectedLow) << count << " positions, extreme at " << at << " on axis " << axis;
                EXPECT_EQ(high, expectedHigh) << count << " positions, extreme at " << at << " on axis " << axis;
            }
    Vector3f low(1.0f, 1.0f, 1.0f), high(2.0f, 2.0f, 2.0f);
    GrowBounds(nullptr, 0, low, high);
    EXPECT_EQ(low, Vector3f(1.0f, 1.0f, 1.0f)) << "no positions: the box as it was";
    EXPECT_EQ(high, Vector3f(2.0f, 2.0f, 2.0f));
}

// A huge playback speed (as read from a damaged file) or a tiny fixed step behind a long frame would
// run millions of steps in one update; the update stops at its step limit and drops the rest, so the
// next frame starts afresh. Speeds a scene uses still run every step.
TEST_F(SimulationStepTest, AnUpdateRunsAtMostItsStepLimitAndDropsTheRest)
{
    const float limit = static_cast<float>(ParticleSystem::kMaxStepsPerUpdate);
    const struct
    {
        const char* name;
        float speed;
        float frame;    // s
        float fixedDt;  // s, 0 = no fixed step
        float expected; // s simulated per frame
    } cases[] = {
        {"HugeSpeed", 8.0e6f, 0.033f, 0.0f, limit * ParticleSystem::GetStepSize(8.0e6f * 0.033f, false)},
        {"TinyFixedStep", 1.0f, 5.0f, 0.0001f, limit * 0.0001f},
        {"DoubleSpeed", 2.0f, 0.1f, 0.0f, 0.2f},
        {"SpeedHundred", 100.0f, 0.1f, 0.0f, 10.0f}, // 334 steps
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const bool fixed = c.fixedDt > 0.0f;
        if (fixed)
            m_Time->SetFixedDeltaTime(c.fixedDt);
        ParticleSystem* system = MakeSystem(c.name);
        system->GetEmissionModule().rate.SetScalar(10.0f);
        system->GetInitialModule().startLifetime.SetScalar(1.0e6f);
        system->GetSettings().speed = c.speed;
        system->Play(false);
        const float step = ParticleSystem::GetStepSize(c.speed * c.frame, fixed);
        const bool capped = c.expected < c.speed * c.frame * 0.5f;

        LogCapture log;
        for (int frame = 1; frame <= 2; ++frame)
        {
            Step(*system, c.frame, fixed);
            const ParticleRunState& state = system->GetState();
            const float simulated = static_cast<float>(state.numLoops) * system->GetSettings().lengthInSec + state.t;
            EXPECT_NEAR(simulated, c.expected * static_cast<float>(frame), c.expected * 1e-3f) << "frame " << frame;
            EXPECT_LT(state.accumulatedDt, step) << "nothing piles up for the next frame";
        }
        EXPECT_EQ(system->GetSettings().speed, c.speed) << "the stored speed stays as set";
        EXPECT_EQ(log.CountContaining(std::string("Particle system '") + c.name + "'"), capped ? 1u : 0u) << log.All();
        EXPECT_EQ(log.CountContaining("of its time were dropped"), capped ? 1u : 0u) << "one warning per system";
        m_Time->SetFixedDeltaTime(0.02f);
    }
}
