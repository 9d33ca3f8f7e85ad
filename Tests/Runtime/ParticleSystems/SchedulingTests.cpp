#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "Runtime/Foundation/Jobs/JobScheduler.h"
#include "Runtime/Objects/Managers/IRaycast.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/ParticleSystems/ParticleRecord.h"
#include "Runtime/ParticleSystems/ParticleSystem.h"
#include "Runtime/ParticleSystems/ParticleSystemsInstall.h"
#include "Runtime/Player/Services/RenderingServices.h"
#include "Runtime/Player/Settings/QualitySettings.h"
#include "Tests/Runtime/ParticleSystems/ParticleSystemTestFixture.h"

namespace
{
// A floor at height 0, cast from any worker at once; counts its batches.
class FloorRaycast : public IRaycast
{
  public:
    bool Raycast(const Ray&, float, uint32_t, RaycastHit&) override { return false; }
    int BatchIntersect(const RaycastSegment* segments, int count, RaycastSegmentHit* hits, uint32_t, bool) override
    {
        ++batches;
        int written = 0;
        for (int s = 0; s < count; ++s)
        {
            const Vector3f a = segments[s].start, b = segments[s].end;
            if ((a.y > 0.0f) == (b.y > 0.0f))
                continue;
            const Vector3f p = a + (b - a) * (a.y / (a.y - b.y));
            hits[written++] = {s, p, Vector3f(0.0f, 1.0f, 0.0f), 7, 7};
        }
        return written;
    }
    std::atomic<int> batches{0};
};

class SchedulingTest : public ParticleSystemTest
{
  protected:
    // A playing world-collision system with `count` particles that live long.
    ParticleSystem* MakeColliding(int count, int quality)
    {
        ParticleSystem* system = MakeSystem();
        system->GetEmissionModule().enabled = false;
        system->GetInitialModule().startLifetime.SetScalar(100.0f);
        system->GetCollisionModule().enabled = true;
        system->GetCollisionModule().type = CollisionModule::kWorld;
        system->GetCollisionModule().quality = quality;
        system->Play(false);
        system->EmitCount(count);
        return system;
    }
};
} // namespace

TEST_F(SchedulingTest, ATinyFrameDeltaSubmitsNothingAndScriptsDoNotWait)
{
    ParticleSystem* system = MakeSystem();
    system->Play(false);
    AdvanceTime(0.00005f);
    ParticleSystem::StartFrameUpdates();
    EXPECT_EQ(system->GetState().t, 0.0f);
    EXPECT_FALSE(system->GetState().recordSubEmits) << "not even prepared";
    ParticleSystem::SyncJobs(); // nothing pending: returns at once

    Frame(0.02f);
    EXPECT_NEAR(system->GetState().t, 0.02f, 1e-6f);
}

TEST_F(SchedulingTest, AnInactiveGameObjectLeavesTheListAndKeepsItsParticles)
{
    ParticleSystem* a = MakeSystem("A");
    ParticleSystem* b = MakeSystem("B");
    ParticleSystem* c = MakeSystem("C");
    for (ParticleSystem* s : {a, b, c})
        s->Play(false);
    Frame(0.1f);
    ASSERT_EQ(ParticleSystem::GetListedCount(), 3);

    // Deactivation stops, clears and unlists at once.
    b->GetGameObject()->SetActive(false);
    EXPECT_FALSE(b->IsListed());
    EXPECT_EQ(b->GetParticleCount(), 0u);

    // A listed system found inactive at a frame's start is dropped with its particles frozen.
    a->GetGameObject()->SetActive(false);
    ParticleRecord record = {};
    record.lifetime = record.startLifetime = 5.0f;
    a->SetParticles(&record, 1);
    a->AddToManager();
    Frame(0.1f);
    EXPECT_EQ(ParticleSystem::GetListedCount(), 1);
    EXPECT_EQ(ParticleSystem::GetListed(0), c);
    EXPECT_FALSE(a->IsListed());
    EXPECT_EQ(a->GetParticleCount(), 1u);
    EXPECT_EQ(a->GetParticles().lifetime[0], 5.0f);
    EXPECT_NEAR(c->GetState().t, 0.2f, 1e-5f);
}

TEST_F(SchedulingTest, TheRayBudgetIsSharedAndTheRemainderGoesInListOrder)
{
    m_Quality->SetParticleRaycastBudget(10);
    ParticleSystem* first = MakeColliding(4, 1);
    ParticleSystem* second = MakeColliding(4, 1);
    ParticleSystem* third = MakeColliding(100, 1);
    ParticleSystem::AssignRayBudgets();
    EXPECT_EQ(first->GetRayBudget(), 4);
    EXPECT_EQ(second->GetRayBudget(), 3);
    EXPECT_EQ(third->GetRayBudget(), 3);
}

TEST_F(SchedulingTest, QualityZeroTracesEveryParticleWhateverTheBudget)
{
    m_Quality->SetParticleRaycastBudget(1);
    ParticleSystem* system = MakeColliding(50, 0);
    ParticleSystem::AssignRayBudgets();
    EXPECT_EQ(system->GetRayBudget(), 50);

    Frame(0.02f); // traced systems run in the group waited for at once
    EXPECT_NEAR(system->GetState().t, 0.02f, 1e-6f);
}

TEST_F(SchedulingTest, AQualityTwoSystemAloneIsBudgetedAgainAfterItsSkippedFrames)
{
    m_Quality->SetParticleRaycastBudget(100);
    ParticleSystem* system = MakeColliding(10, 2);
    std::vector<int> budgets;
    for (int frame = 0; frame < 11; ++frame)
    {
        ParticleSystem::AssignRayBudgets();
        budgets.push_back(system->GetRayBudget());
    }
    // Four frames skipped, then one traced frame in five.
    const std::vector<int> expected = {0, 0, 0, 0, 10, 0, 0, 0, 0, 10, 0};
    EXPECT_EQ(budgets, expected);
}

// Run under ThreadSanitizer: fifty systems step in jobs on the workers while the main thread reads
// them through the script entry points, which join the jobs first.
TEST_F(SchedulingTest, FiftySystemsInJobsWhileScriptsReadThem)
{
    CreateJobScheduler();
    std::vector<ParticleSystem*> systems;
    for (int i = 0; i < 50; ++i)
    {
        ParticleSystem* system = MakeSystem();
        system->GetEmissionModule().rate.SetScalar(200.0f);
        system->GetSettings().randomSeed = static_cast<uint32_t>(i + 1);
        system->Play(false);
        systems.push_back(system);
    }
    ParticleRecord records[16];
    for (int frame = 0; frame < 20; ++frame)
    {
        AdvanceTime(0.02f);
        ParticleSystem::StartFrameUpdates();
        // A script call in the middle of the frame: joins the jobs, then reads.
        ParticleSystem::SyncJobs();
        ParticleSystem* read = systems[static_cast<size_t>(frame) % systems.size()];
        read->GetParticles(records, 16);
        EXPECT_GT(read->GetParticleCount(), 0u);
        ParticleSystem::FinishFrameUpdates();
    }
    for (ParticleSystem* system : systems)
        EXPECT_NEAR(system->GetState().t, 0.4f, 1e-4f);
    DestroyJobScheduler();
}

// Run under ThreadSanitizer: systems colliding with the world, traced whole (in the ray group) and
// budgeted with the cache, step in jobs; their collision and death triggers become commands there
// and are played back into shared sub-systems when the frame finishes.
TEST_F(SchedulingTest, WorldCollisionsAndSubEmissionsInJobs)
{
    FloorRaycast floor;
    SetIRaycast(&floor);
    m_Quality->SetParticleRaycastBudget(16 * 40); // enough to trace every particle at once
    CreateJobScheduler();
    ParticleSystem* splash = MakeSystem("Splash");
    ParticleSystem* fade = MakeSystem("Fade");
    for (ParticleSystem* sub : {splash, fade})
    {
        sub->GetEmissionModule().rate.SetScalar(0.0f);
        sub->GetEmissionModule().usedBurstCount = 1;
        sub->GetEmissionModule().burstTime[0] = 0.0f;
        sub->GetEmissionModule().burstCount[0] = 1;
        sub->GetInitialModule().startLifetime.SetScalar(100.0f);
        sub->GetInitialModule().maxNumParticles = 100000;
    }
    std::vector<ParticleSystem*> parents;
    for (int i = 0; i < 16; ++i)
    {
        ParticleSystem* parent = MakeColliding(0, i % 2);
        parent->GetSettings().moveWithTransform = false;
        parent->GetSubModule().enabled = true;
        parent->GetSubModule().slots[2] = splash;
        parent->GetSubModule().slots[4] = fade;
        // Falling onto the floor within the first frame; half of them die before they reach it.
        std::vector<ParticleRecord> records(40);
        for (size_t r = 0; r < records.size(); ++r)
        {
            records[r].position = Vector3f(static_cast<float>(r) * 0.1f, 0.01f, 0.0f);
            records[r].velocity = Vector3f(0.0f, -2.0f, 0.0f);
            records[r].size = 1.0f;
            records[r].startLifetime = 10.0f;
            records[r].lifetime = r % 2 ? 0.01f : 10.0f;
        }
        parent->SetParticles(records.data(), records.size());
        parents.push_back(parent);
    }
    for (int frame = 0; frame < 5; ++frame)
        Frame(0.02f);
    DestroyJobScheduler();
    SetIRaycast(nullptr);

    EXPECT_GT(floor.batches.load(), 0);
    // Of each parent's 40 particles 20 die and 20 bounce off the floor: one sub-particle per trigger.
    EXPECT_EQ(splash->GetParticleCount() + splash->GetStagingParticles().Count(), 16u * 20u);
    EXPECT_EQ(fade->GetParticleCount() + fade->GetStagingParticles().Count(), 16u * 20u);
}

TEST_F(SchedulingTest, ThePlayerLoopsParticleSlotsRunTheFrame)
{
    InstallParticleSystemsServices();
    const RenderingServices& rendering = GetRenderingServices();
    ASSERT_TRUE(rendering.particlesBeginUpdateAll && rendering.particlesEndUpdateAll && rendering.particlesSyncJobs);
    ParticleSystem* system = MakeSystem();
    system->Play(false);
    AdvanceTime(0.02f);
    rendering.particlesBeginUpdateAll();
    rendering.particlesEndUpdateAll();
    rendering.particlesSyncJobs();
    EXPECT_NEAR(system->GetState().t, 0.02f, 1e-6f);
    GetRenderingServices() = RenderingServices();
}
