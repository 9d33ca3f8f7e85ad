// 500 effects spawned from the world's object pool and given back to it, once a frame, against the same
// 500 detached, placed, activated, deactivated and parented back by hand (the calls the pool makes on an
// instance, without its bookkeeping), in a started engine. One item = one effect out and back.
// The machine is shared and its load changes from second to second, so the goal's ratio comes from one
// benchmark that runs a block of pooled frames and a block of frames by hand in turn (the order swapped
// every iteration) and times each block: both sides see the same load. Prints that ratio (the goal: the
// pool takes at most 1.2 times as long), the ratio to bare activation and deactivation for scale, and the
// managed bytes that 100 pooled frames allocate (the goal is none).
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "Classes/EngineAssembly.h"
#include "Runtime/Foundation/Utility/CommandLine.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Player/Startup/EngineShutdown.h"
#include "Runtime/Player/Startup/RuntimeStatic.h"
#include "bench/Support/BenchEngine.h"
#include "bench/Support/ManagedBenchLoop.h"
#include "bench/Support/RateReporter.h"

namespace
{
const int kEffects = 500;
const int kFramesPerRun = 10;
const double kGoal = 1.2;

MonoMethod* g_Pooled = nullptr;
MonoMethod* g_ByHand = nullptr;
MonoMethod* g_ActivationOnly = nullptr;
// Pooled time over by-hand time of the last run of the paired benchmark; 0 before it ran.
double g_PairedRatio = 0.0;

void RunFrames(benchmark::State& state, MonoMethod* loop)
{
    int frames = kFramesPerRun;
    void* arguments[] = {&frames};
    RunManagedLoop(state, loop, arguments, kFramesPerRun * kEffects);
}

void BM_PooledSpawnAndReturn(benchmark::State& state)
{
    RunFrames(state, g_Pooled);
}
BENCHMARK(BM_PooledSpawnAndReturn)->Unit(benchmark::kMicrosecond);

void BM_SameCallsByHand(benchmark::State& state)
{
    RunFrames(state, g_ByHand);
}
BENCHMARK(BM_SameCallsByHand)->Unit(benchmark::kMicrosecond);

void BM_ActivationOnlyByHand(benchmark::State& state)
{
    RunFrames(state, g_ActivationOnly);
}
BENCHMARK(BM_ActivationOnlyByHand)->Unit(benchmark::kMicrosecond);

// One item = one effect out and back on each side.
void BM_PooledAndByHandInTurn(benchmark::State& state)
{
    g_PairedRatio = RunManagedLoopsInTurn(state, g_Pooled, g_ByHand, kFramesPerRun);
    state.SetItemsProcessed(state.iterations() * kFramesPerRun * kEffects);
    state.counters["pooled_over_by_hand"] = g_PairedRatio;
}
BENCHMARK(BM_PooledAndByHandInTurn)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_POOL_BENCH_DATA_DIR;
    SetupArgv(argc, argv);
    if (!StartBenchEngine(data))
    {
        std::fprintf(stderr, "the engine did not start on %s\n", data.c_str());
        return 1;
    }
    MonoClass* loops = GetMonoManager().FindClass("PoolBenchLoops.dll", "NorvoBench", "PoolBenchLoops");
    MonoMethod* prepare = loops ? mono_class_get_method_from_name(loops, "Prepare", 1) : nullptr;
    g_Pooled = loops ? mono_class_get_method_from_name(loops, "PooledFrames", 1) : nullptr;
    g_ByHand = loops ? mono_class_get_method_from_name(loops, "ByHandFrames", 1) : nullptr;
    g_ActivationOnly = loops ? mono_class_get_method_from_name(loops, "ActivationOnlyFrames", 1) : nullptr;
    int count = kEffects;
    void* arguments[] = {&count};
    MonoObject* exception = nullptr;
    MonoObject* built = prepare ? mono_runtime_invoke(prepare, nullptr, arguments, &exception) : nullptr;
    if (!g_Pooled || !g_ByHand || !g_ActivationOnly || !built || exception ||
        *static_cast<int*>(mono_object_unbox(built)) != kEffects)
    {
        std::fprintf(stderr, "the managed loops or their effects were not made from %s\n", data.c_str());
        return 1;
    }

    // Every loop once first, so the JIT's own allocations are behind us.
    ManagedBytesAllocated(g_Pooled, 2);
    ManagedBytesAllocated(g_ByHand, 2);
    ManagedBytesAllocated(g_ActivationOnly, 2);
    std::printf("managed bytes allocated by 100 pooled frames: %zu (goal 0; by hand: %zu)\n",
                ManagedBytesAllocated(g_Pooled, 100), ManagedBytesAllocated(g_ByHand, 100));

    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double pooled = reporter.Rate("BM_PooledSpawnAndReturn");
    const double activationOnly = reporter.Rate("BM_ActivationOnlyByHand");
    if (g_PairedRatio > 0.0)
        std::printf("pooled / the same calls by hand, in turn: %.2f (goal <= %.1f: %s)\n", g_PairedRatio, kGoal,
                    g_PairedRatio <= kGoal ? "met" : "missed");
    if (pooled > 0.0 && activationOnly > 0.0)
        std::printf("pooled / activation alone: %.2f (for scale; time per effect is the inverse of the rate)\n",
                    activationOnly / pooled);
    benchmark::Shutdown();
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
