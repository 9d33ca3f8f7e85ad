// 32 effects played and released per frame through the game's audio manager (a pooled source taken,
// set up, played, grouped, then stopped and handed back) against the same 32 clips played and stopped on
// sources the loop holds directly, in a started engine. One item = one effect. Prints the ratio of the
// manager's frame to the direct frame (the goal is at most 1.5), and for reference its ratio to held
// sources that also do the pool's object activation and resets, which the manager cannot skip. The
// machine is shared and its load changes from second to second, so the goal's ratio is also taken from
// one benchmark that runs blocks of manager frames and held-source frames in turn: both see the same load.
// Two more time the object activation walk alone, which every take and hand-back of the pool runs.
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "Classes/EngineAssembly.h"
#include "Runtime/Foundation/Utility/CommandLine.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Player/Startup/EngineShutdown.h"
#include "Runtime/Player/Startup/RuntimeStatic.h"
#include "bench/Support/BenchEngine.h"
#include "bench/Support/ManagedBenchLoop.h"
#include "bench/Support/RateReporter.h"

namespace
{
const int kEffects = 32;
const int kFramesPerRun = 20;
const double kGoal = 1.5;

MonoMethod* g_ManagerFrames = nullptr;
MonoMethod* g_DirectFrames = nullptr;
MonoMethod* g_HeldFramesWithPoolWork = nullptr;
MonoMethod* g_PooledShapeActivations = nullptr;
MonoMethod* g_PlainActivations = nullptr;
MonoClass* g_Loops = nullptr;
// Manager time over held-source time of the last run of the paired benchmark; 0 before it ran.
double g_PairedRatio = 0.0;
// The same against held sources that do the pool's work too.
double g_PairedPoolWorkRatio = 0.0;

void RunFrames(benchmark::State& state, MonoMethod* loop)
{
    int frames = kFramesPerRun;
    void* arguments[] = {&frames};
    RunManagedLoop(state, loop, arguments, kFramesPerRun * kEffects);
}

void BM_EffectsThroughTheManager(benchmark::State& state)
{
    RunFrames(state, g_ManagerFrames);
}
BENCHMARK(BM_EffectsThroughTheManager)->Unit(benchmark::kMicrosecond);

// The held-source loops need their objects active; the one with the pool's work leaves them inactive.
bool ActivateHeldSources(benchmark::State& state)
{
    if (InvokeStatic(g_Loops, "ActivateHeld"))
        return true;
    state.SkipWithError("the held sources could not be activated");
    return false;
}

void BM_EffectsOnHeldSources(benchmark::State& state)
{
    if (ActivateHeldSources(state))
        RunFrames(state, g_DirectFrames);
}
BENCHMARK(BM_EffectsOnHeldSources)->Unit(benchmark::kMicrosecond);

void BM_EffectsOnHeldSourcesWithPoolWork(benchmark::State& state)
{
    RunFrames(state, g_HeldFramesWithPoolWork);
}
BENCHMARK(BM_EffectsOnHeldSourcesWithPoolWork)->Unit(benchmark::kMicrosecond);

void BM_ManagerAndHeldSourcesInTurn(benchmark::State& state)
{
    if (!ActivateHeldSources(state))
        return;
    g_PairedRatio = RunManagedLoopsInTurn(state, g_ManagerFrames, g_DirectFrames, kFramesPerRun);
    state.counters["manager_over_held"] = g_PairedRatio;
}
BENCHMARK(BM_ManagerAndHeldSourcesInTurn)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_ManagerAndHeldSourcesWithPoolWorkInTurn(benchmark::State& state)
{
    g_PairedPoolWorkRatio = RunManagedLoopsInTurn(state, g_ManagerFrames, g_HeldFramesWithPoolWork, kFramesPerRun);
    state.counters["manager_over_pool_work"] = g_PairedPoolWorkRatio;
}
BENCHMARK(BM_ManagerAndHeldSourcesWithPoolWorkInTurn)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The activation walk alone, one item = one object switched on and off again: on objects shaped as the
// pool's sources (a child with an audio source), and on plain children.
void BM_ActivateAndDeactivatePooledShape(benchmark::State& state)
{
    RunFrames(state, g_PooledShapeActivations);
}
BENCHMARK(BM_ActivateAndDeactivatePooledShape)->Unit(benchmark::kMicrosecond);

void BM_ActivateAndDeactivatePlainObject(benchmark::State& state)
{
    RunFrames(state, g_PlainActivations);
}
BENCHMARK(BM_ActivateAndDeactivatePlainObject)->Unit(benchmark::kMicrosecond);

// The loop's answer for one frame; -1 when it throws.
int FrameAnswer(MonoMethod* loop)
{
    int frames = 1;
    void* arguments[] = {&frames};
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(loop, nullptr, arguments, &exception);
    return exception || !result ? -1 : *static_cast<int*>(mono_object_unbox(result));
}
} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_GAME_AUDIO_BENCH_DATA_DIR;
    SetupArgv(argc, argv);
    // The application's own registration, which adds the audio components' calls to the bindings'.
    if (!StartBenchEngine(data, nullptr))
    {
        std::fprintf(stderr, "the engine did not start on %s\n", data.c_str());
        return 1;
    }
    MonoClass* loops = GetMonoManager().FindClass("SoundManagerBenchLoops.dll", "NorvoBench", "SoundManagerBenchLoops");
    g_Loops = loops;
    g_ManagerFrames = loops ? mono_class_get_method_from_name(loops, "ManagerFrames", 1) : nullptr;
    g_DirectFrames = loops ? mono_class_get_method_from_name(loops, "DirectFrames", 1) : nullptr;
    g_HeldFramesWithPoolWork = loops ? mono_class_get_method_from_name(loops, "HeldFramesWithPoolWork", 1) : nullptr;
    g_PooledShapeActivations = loops ? mono_class_get_method_from_name(loops, "PooledShapeActivations", 1) : nullptr;
    g_PlainActivations = loops ? mono_class_get_method_from_name(loops, "PlainActivations", 1) : nullptr;
    MonoObject* prepared = loops ? InvokeStatic(loops, "Prepare") : nullptr;
    if (!g_ManagerFrames || !g_DirectFrames || !g_HeldFramesWithPoolWork || !g_PooledShapeActivations ||
        !g_PlainActivations || !prepared || *static_cast<int*>(mono_object_unbox(prepared)) != kEffects)
    {
        std::fprintf(stderr, "the managed loops or their sounds were not made from %s\n", data.c_str());
        return 1;
    }
    // Every play of a timed frame must get a source, or the manager's figure counts refusals.
    if (FrameAnswer(g_ManagerFrames) != kEffects || FrameAnswer(g_DirectFrames) != kEffects)
    {
        std::fprintf(stderr, "a frame did not play all %d effects\n", kEffects);
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double manager = reporter.Rate("BM_EffectsThroughTheManager");
    const double direct = reporter.Rate("BM_EffectsOnHeldSources");
    const double pooled = reporter.Rate("BM_EffectsOnHeldSourcesWithPoolWork");
    if (manager > 0.0 && direct > 0.0)
    {
        const double ratio = direct / manager;
        std::printf("audio manager / held sources, one after the other: %.2f (for scale)\n", ratio);
    }
    if (g_PairedRatio > 0.0)
        std::printf("audio manager / held sources, in turn: %.2f (goal <= %.1f: %s)\n", g_PairedRatio, kGoal,
                    g_PairedRatio <= kGoal ? "met" : "missed");
    if (manager > 0.0 && pooled > 0.0)
        std::printf("audio manager / held sources with the pool's activation and resets: %.2f (for reference)\n",
                    pooled / manager);
    if (g_PairedPoolWorkRatio > 0.0)
        std::printf("audio manager / held sources with the pool's activation and resets, in turn: %.2f (for "
                    "reference)\n",
                    g_PairedPoolWorkRatio);
    benchmark::Shutdown();
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
