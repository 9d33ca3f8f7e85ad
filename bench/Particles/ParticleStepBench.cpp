// One step per frame of a particle system holding 10,000 live particles, against a plain loop that does
// the same per-particle work on arrays of the same layout: animated velocity cleared, lifetime counted
// down with the death test, position integrated, and the bounds taken. The goal is at most 1.3 times
// the plain loop, with no allocation inside the steps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Managers/ManagerClasses.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/SceneClasses.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Objects/Transform/TransformClasses.h"
#include "Runtime/ParticleSystems/ParticleRecord.h"
#include "Runtime/ParticleSystems/ParticleSystem.h"
#include "Runtime/ParticleSystems/ParticleSystemsClasses.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "bench/Support/AllocationCounting.h"
#include "bench/Support/RateReporter.h"

namespace
{
const int kParticles = 10000;
const float kStep = 0.02f;
// Long enough that no particle dies during a run.
const float kLifetime = 1.0e6f;

ParticleSystem* g_System = nullptr;

void StartRegistry()
{
    SetMainThreadID();
    Object::StaticInitialize();
    RegisterAllClasses();
    RegisterSceneClasses();
    RegisterTransformClasses();
    RegisterManagerClasses();
    NORVO_REGISTER_CLASS(TimeManager);
    RegisterParticleSystemsClasses();
    InstallObjectsServices();
    InstallTransformHierarchyServices();
    Object::InitializeAllClasses();
    CreateMessageHandler();
    Object::CallInitializeCallbacks();
    BuildMessageHandlerTables();
    Object::CallPostInitializeCallbacks();
    SetManagerPtrInContext(ManagerContext::kTimeManager,
                           Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

std::vector<ParticleRecord> MakeRecords()
{
    std::vector<ParticleRecord> records(kParticles);
    for (int i = 0; i < kParticles; ++i)
    {
        ParticleRecord& r = records[static_cast<size_t>(i)];
        r = ParticleRecord();
        r.position = Vector3f(static_cast<float>(i % 100), 0.0f, static_cast<float>(i / 100));
        r.velocity = Vector3f(0.1f, 1.0f, -0.2f);
        r.lifetime = r.startLifetime = kLifetime;
        r.size = 1.0f;
    }
    return records;
}

ParticleSystem* MakeSystem()
{
    Norvo::GameObject* gameObject = Norvo::CreateGameObjectUnchecked("Bench", "Transform", "ParticleSystem", nullptr);
    ParticleSystem* system = gameObject->QueryComponent<ParticleSystem>();
    system->Stop();
    system->Clear(false);
    system->GetEmissionModule().enabled = false;
    system->GetInitialModule().maxNumParticles = kParticles;
    std::vector<ParticleRecord> records = MakeRecords();
    system->SetParticles(records.data(), records.size());
    system->Play(false);
    return system;
}

void ReportAllocations(benchmark::State& state, const AllocationCounts& before)
{
    const AllocationCounts during = Difference(GetProcessAllocationCounts(), before);
    state.counters["allocations"] = static_cast<double>(during.Engine() + during.heap);
}

void BM_ParticleSystemStep(benchmark::State& state)
{
    ParticleSystem& system = *g_System;
    ParticleBuffer& particles = system.GetParticles();
    system.Update(particles, kStep, false, false, 0); // warm
    const AllocationCounts before = GetProcessAllocationCounts();
    for (auto _ : state)
    {
        system.Update(particles, kStep, false, false, 0);
        benchmark::DoNotOptimize(particles.position.data());
    }
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * kParticles);
}

// The same work as the system's step, written directly over arrays of the buffer's layout.
void BM_PlainIntegrationLoop(benchmark::State& state)
{
    const std::vector<ParticleRecord> records = MakeRecords();
    std::vector<Vector3f> position(kParticles), velocity(kParticles), animated(kParticles);
    std::vector<float> lifetime(kParticles);
    for (int i = 0; i < kParticles; ++i)
    {
        position[static_cast<size_t>(i)] = records[static_cast<size_t>(i)].position;
        velocity[static_cast<size_t>(i)] = records[static_cast<size_t>(i)].velocity;
        lifetime[static_cast<size_t>(i)] = records[static_cast<size_t>(i)].lifetime;
    }
    const AllocationCounts before = GetProcessAllocationCounts();
    const float inf = std::numeric_limits<float>::infinity();
    for (auto _ : state)
    {
        std::fill(animated.begin(), animated.end(), Vector3f(0.0f, 0.0f, 0.0f));
        size_t count = lifetime.size();
        for (size_t i = 0; i < count;)
        {
            lifetime[i] -= kStep;
            if (lifetime[i] < 0.0f)
            {
                --count;
                position[i] = position[count];
                velocity[i] = velocity[count];
                lifetime[i] = lifetime[count];
            }
            else
            {
                ++i;
            }
        }
        Vector3f low(inf, inf, inf), high(-inf, -inf, -inf);
        for (size_t i = 0; i < count; ++i)
        {
            position[i].x += (velocity[i].x + animated[i].x) * kStep;
            position[i].y += (velocity[i].y + animated[i].y) * kStep;
            position[i].z += (velocity[i].z + animated[i].z) * kStep;
        }
        for (size_t i = 0; i < count; ++i)
        {
            low = Min(low, position[i]);
            high = Max(high, position[i]);
        }
        benchmark::DoNotOptimize(low);
        benchmark::DoNotOptimize(high);
        benchmark::DoNotOptimize(position.data());
    }
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * kParticles);
}

BENCHMARK(BM_ParticleSystemStep);
BENCHMARK(BM_PlainIntegrationLoop);
} // namespace

int main(int argc, char** argv)
{
    StartRegistry();
    g_System = MakeSystem();
    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double system = reporter.Rate("BM_ParticleSystemStep");
    const double plain = reporter.Rate("BM_PlainIntegrationLoop");
    if (system > 0 && plain > 0)
        std::printf("10,000 particles per step: system/plain time %.2f (goal at most 1.3)\n", plain / system);
    benchmark::Shutdown();
    return 0;
}
