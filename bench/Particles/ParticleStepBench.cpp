// One step per frame of a particle system holding 10,000 live particles, against a plain loop that does
// the same per-particle work on arrays of the same layout: animated velocity cleared, lifetime counted
// down with the death test, position integrated, and the bounds taken (both through the same box
// helper). The goal is at most 1.3 times the plain loop, with no allocation inside the steps. Every
// system here simulates in world space and takes the box of its positions, never the closed-form box.
//
// Then the motion modules and the closed-form jump: a frame of 10,000 particles with the velocity,
// limit, force, wind and both rotation modules on at their default values against the same frame with
// none (goal at most 2 times, read from the run that takes blocks of each in turn), and with curves
// over the age and speed (printed, no goal); and Simulate from the start over 60 s against 6 s on a
// system that qualifies for the closed form, 10,000 particles at the end of each (goal at most 1.2
// times). A restarted Simulate only replays the last lifetime, and the closed form makes that replay one
// start-value pass per particle; the same jump on the system stepped is printed beside it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <vector>

#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/MeshRendering/Renderers/Wind/WindZone.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/ManagerClasses.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/SceneClasses.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Objects/Transform/TransformClasses.h"
#include "Runtime/ParticleSystems/ParticleMath.h"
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
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.managerContext = false;
    hostOptions.postInitializeCallbacks = true;
    hostOptions.registerClasses = [&]
    {
        RegisterAllClasses();
        RegisterSceneClasses();
        RegisterTransformClasses();
        RegisterManagerClasses();
        NORVO_REGISTER_CLASS(TimeManager);
        NORVO_REGISTER_CLASS(WindZone);
        RegisterParticleSystemsClasses();
        InstallObjectsServices();
        InstallTransformHierarchyServices();
    };
    StartEngineHost(hostOptions);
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

// Settings changed in code are not followed by the read that decides whether the system may take its
// bounds in closed form (the flag starts true), so the benchmark decides it as a read would: the systems
// here simulate in world space, are stepped and take the box of their positions each frame, as the
// plain loop does.
void DecideProceduralSupport(ParticleSystem& system)
{
    system.GetState().supportsProcedural = system.ComputeProceduralSupport();
}

ParticleSystem* MakeSystem()
{
    Norvo::GameObject* gameObject = Norvo::CreateGameObjectUnchecked("Bench", "Transform", "ParticleSystem", nullptr);
    ParticleSystem* system = gameObject->QueryComponent<ParticleSystem>();
    system->Stop();
    system->Clear(false);
    system->GetEmissionModule().enabled = false;
    system->GetInitialModule().maxNumParticles = kParticles;
    system->GetSettings().moveWithTransform = false;
    DecideProceduralSupport(*system);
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
    // Through plain pointers, so the compiler need not reload the vectors' storage after each store.
    Vector3f* p = position.data();
    Vector3f* v = velocity.data();
    Vector3f* a = animated.data();
    float* life = lifetime.data();
    for (auto _ : state)
    {
        std::fill(a, a + kParticles, Vector3f(0.0f, 0.0f, 0.0f));
        // Counted down in one pass, then the dead (if any) replaced by the last, as the step does.
        size_t count = lifetime.size();
        int anyDead = 0;
        for (size_t i = 0; i < count; ++i)
        {
            life[i] -= kStep;
            anyDead |= life[i] < 0.0f;
        }
        if (anyDead)
            for (size_t i = 0; i < count;)
            {
                if (life[i] < 0.0f)
                {
                    --count;
                    p[i] = p[count];
                    v[i] = v[count];
                    life[i] = life[count];
                }
                else
                {
                    ++i;
                }
            }
        Vector3f low(inf, inf, inf), high(-inf, -inf, -inf);
        for (size_t i = 0; i < count; ++i)
        {
            p[i].x += (v[i].x + a[i].x) * kStep;
            p[i].y += (v[i].y + a[i].y) * kStep;
            p[i].z += (v[i].z + a[i].z) * kStep;
        }
        // The box through the helper the step uses: a loop of scalar Min and Max waits on its own
        // comparisons, and the system's bounds would be measured against slower work than their own.
        GrowBounds(p, count, low, high);
        Vector3f box[2] = {low, high};
        benchmark::DoNotOptimize(box);
        benchmark::DoNotOptimize(position.data());
    }
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * kParticles);
}

void SetRisingCurve(MinMaxCurve& curve, float end)
{
    const Keyframe keys[2] = {Keyframe(0.0f, 0.0f), Keyframe(1.0f, end)};
    curve.maxCurve.Assign(keys, keys + 2);
    curve.minMaxState = kMMCCurve;
    curve.SetScalar(1.0f);
}

enum ModuleLoad
{
    kNoModules,
    kDefaultModules, // as the modules come: constant values
    kCurveModules,   // curves over the age and the speed where the module has one
};

ParticleSystem* MakeModuleSystem(ModuleLoad load)
{
    ParticleSystem* system = MakeSystem();
    if (load == kNoModules)
        return system;
    if (load == kCurveModules)
    {
        SetRisingCurve(system->GetVelocityModule().x, 2.0f);
        SetRisingCurve(system->GetForceModule().y, -1.0f);
        SetRisingCurve(system->GetRotationModule().curve, 3.0f);
        SetRisingCurve(system->GetRotationBySpeedModule().curve, 1.0f);
    }
    system->GetClampVelocityModule().magnitude.SetScalar(5.0f);
    system->GetVelocityModule().enabled = system->GetForceModule().enabled = true;
    system->GetClampVelocityModule().enabled = system->GetExternalForcesModule().enabled = true;
    system->GetRotationModule().enabled = system->GetRotationBySpeedModule().enabled = true;
    DecideProceduralSupport(*system);
    return system;
}

void StepFrame(ParticleSystem& system)
{
    system.PrepareUpdate(kStep, false);
    system.Update(system.GetParticles(), kStep, false, false, 0);
    system.FinishUpdate();
}

void StepFrames(benchmark::State& state, ModuleLoad load)
{
    ParticleSystem& system = *MakeModuleSystem(load);
    auto frame = [&] { StepFrame(system); };
    frame(); // warm
    const AllocationCounts before = GetProcessAllocationCounts();
    for (auto _ : state)
    {
        frame();
        benchmark::DoNotOptimize(system.GetParticles().position.data());
    }
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * kParticles);
}

void BM_FrameWithoutModules(benchmark::State& state)
{
    StepFrames(state, kNoModules);
}

void BM_FrameWithSixDefaultModules(benchmark::State& state)
{
    StepFrames(state, kDefaultModules);
}

void BM_FrameWithSixCurveModules(benchmark::State& state)
{
    StepFrames(state, kCurveModules);
}

// Blocks of frames of each system in turn, so both see the same load on a busy machine; the ratio of
// their summed times.
double g_SixOverNoneInTurn = 0.0;

void BM_FramesWithSixDefaultModulesAndNoneInTurn(benchmark::State& state)
{
    const int kBlock = 16;
    ParticleSystem& six = *MakeModuleSystem(kDefaultModules);
    ParticleSystem& none = *MakeModuleSystem(kNoModules);
    StepFrame(six); // warm
    StepFrame(none);
    double sixTime = 0.0, noneTime = 0.0;
    bool sixFirst = true;
    for (auto _ : state)
    {
        for (int side = 0; side < 2; ++side)
        {
            const bool withSix = (side == 0) == sixFirst;
            ParticleSystem& system = withSix ? six : none;
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < kBlock; ++i)
                StepFrame(system);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            (withSix ? sixTime : noneTime) += took.count();
        }
        sixFirst = !sixFirst;
        benchmark::DoNotOptimize(six.GetParticles().position.data());
        benchmark::DoNotOptimize(none.GetParticles().position.data());
    }
    g_SixOverNoneInTurn = noneTime > 0.0 ? sixTime / noneTime : 0.0;
    state.counters["six_over_none"] = g_SixOverNoneInTurn;
    state.SetItemsProcessed(state.iterations() * 2 * kBlock * kParticles);
}

// 5,000 a second for 2 s fills the 10,000 particles.
ParticleSystem* MakeJumpSystem(bool procedural)
{
    Norvo::GameObject* gameObject = Norvo::CreateGameObjectUnchecked("Jump", "Transform", "ParticleSystem", nullptr);
    ParticleSystem* system = gameObject->QueryComponent<ParticleSystem>();
    system->GetInitialModule().maxNumParticles = kParticles;
    system->GetInitialModule().startLifetime.SetScalar(2.0f);
    system->GetEmissionModule().rate.SetScalar(5000.0f);
    system->GetSettings().randomSeed = 3;
    system->GetState().supportsProcedural = procedural;
    return system;
}

void Jump(benchmark::State& state, float seconds, bool procedural)
{
    ParticleSystem& system = *MakeJumpSystem(procedural);
    for (auto _ : state)
    {
        system.Simulate(seconds, true);
        benchmark::DoNotOptimize(system.GetParticles().position.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["particles"] = static_cast<double>(system.GetParticleCount());
}

void BM_JumpSixSeconds(benchmark::State& state)
{
    Jump(state, 6.0f, true);
}

void BM_JumpSixtySeconds(benchmark::State& state)
{
    Jump(state, 60.0f, true);
}

void BM_JumpSixtySecondsStepped(benchmark::State& state)
{
    Jump(state, 60.0f, false);
}

BENCHMARK(BM_ParticleSystemStep);
BENCHMARK(BM_PlainIntegrationLoop);
BENCHMARK(BM_FrameWithoutModules);
BENCHMARK(BM_FrameWithSixDefaultModules);
BENCHMARK(BM_FrameWithSixCurveModules);
BENCHMARK(BM_FramesWithSixDefaultModulesAndNoneInTurn);
BENCHMARK(BM_JumpSixSeconds);
BENCHMARK(BM_JumpSixtySeconds);
BENCHMARK(BM_JumpSixtySecondsStepped);

void PrintRatio(const RateReporter& reporter, const char* slow, const char* fast, const char* what)
{
    const double slowRate = reporter.Rate(slow);
    const double fastRate = reporter.Rate(fast);
    if (slowRate > 0 && fastRate > 0)
        std::printf("%s %.2f\n", what, fastRate / slowRate);
}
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
    PrintRatio(reporter, "BM_FrameWithSixDefaultModules", "BM_FrameWithoutModules",
               "10,000 particles per frame: six default modules/none time, run apart (goal at most 2)");
    if (g_SixOverNoneInTurn > 0.0)
        std::printf("10,000 particles per frame: six default modules/none time, in turn %.2f (goal at most 2: %s)\n",
                    g_SixOverNoneInTurn, g_SixOverNoneInTurn <= 2.0 ? "met" : "missed");
    PrintRatio(reporter, "BM_FrameWithSixCurveModules", "BM_FrameWithoutModules",
               "10,000 particles per frame: six modules with curves/none time (no goal)");
    PrintRatio(reporter, "BM_JumpSixtySeconds", "BM_JumpSixSeconds",
               "closed-form Simulate: 60 s/6 s time (goal at most 1.2)");
    PrintRatio(reporter, "BM_JumpSixtySecondsStepped", "BM_JumpSixtySeconds",
               "Simulate of 60 s: stepped/closed-form time (no goal)");
    benchmark::Shutdown();
    return 0;
}
