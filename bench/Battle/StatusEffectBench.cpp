// Adding a status effect and removing it again on a character that holds eighteen kinds, against the
// same on one that holds one kind, in a started engine. One item = one add and remove. A frame runs
// between loops, untimed, so the removed components are destroyed as in a game. Prints the ratio of the
// two (the goal: the crowded character takes at most 1.2 times the lean one).
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "Classes/EngineAssembly.h"
#include "Runtime/Foundation/Utility/CommandLine.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Player/Loop/PlayerLoop.h"
#include "Runtime/Player/Startup/EngineShutdown.h"
#include "Runtime/Player/Startup/RuntimeStatic.h"
#include "bench/Support/BenchEngine.h"
#include "bench/Support/RateReporter.h"

namespace
{
const int kCyclesPerRun = 50;
const double kGoal = 1.2;

MonoMethod* g_RunCrowded = nullptr;
MonoMethod* g_RunLean = nullptr;
MonoMethod* g_RunPlainCrowded = nullptr;
MonoMethod* g_RunPlainLean = nullptr;

void RunCycles(benchmark::State& state, MonoMethod* method)
{
    int cycles = kCyclesPerRun;
    void* arguments[] = {&cycles};
    for (auto _ : state)
    {
        MonoObject* exception = nullptr;
        MonoObject* removed = mono_runtime_invoke(method, nullptr, arguments, &exception);
        if (exception || !removed || *static_cast<int*>(mono_object_unbox(removed)) != kCyclesPerRun)
        {
            state.SkipWithError("the managed loop threw or added no effect");
            return;
        }
        state.PauseTiming();
        PlayerLoop();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kCyclesPerRun);
}

void BM_AddRemoveOnEighteenKinds(benchmark::State& state)
{
    RunCycles(state, g_RunCrowded);
}
BENCHMARK(BM_AddRemoveOnEighteenKinds)->Unit(benchmark::kMicrosecond);

void BM_AddRemoveOnOneKind(benchmark::State& state)
{
    RunCycles(state, g_RunLean);
}
BENCHMARK(BM_AddRemoveOnOneKind)->Unit(benchmark::kMicrosecond);

// The engine's own part: a plain component added to the same objects and destroyed.
void BM_PlainComponentOnEighteenKinds(benchmark::State& state)
{
    RunCycles(state, g_RunPlainCrowded);
}
BENCHMARK(BM_PlainComponentOnEighteenKinds)->Unit(benchmark::kMicrosecond);

void BM_PlainComponentOnOneKind(benchmark::State& state)
{
    RunCycles(state, g_RunPlainLean);
}
BENCHMARK(BM_PlainComponentOnOneKind)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_BATTLE_BENCH_DATA_DIR;
    SetupArgv(argc, argv);
    if (!StartBenchEngine(data))
    {
        std::fprintf(stderr, "the engine did not start on %s\n", data.c_str());
        return 1;
    }
    MonoClass* loops = GetMonoManager().FindClass("StatusEffectBenchLoops.dll", "NorvoBench", "StatusEffectBenchLoops");
    MonoMethod* prepare = loops ? mono_class_get_method_from_name(loops, "Prepare", 0) : nullptr;
    g_RunCrowded = loops ? mono_class_get_method_from_name(loops, "RunCrowded", 1) : nullptr;
    g_RunLean = loops ? mono_class_get_method_from_name(loops, "RunLean", 1) : nullptr;
    g_RunPlainCrowded = loops ? mono_class_get_method_from_name(loops, "RunPlainCrowded", 1) : nullptr;
    g_RunPlainLean = loops ? mono_class_get_method_from_name(loops, "RunPlainLean", 1) : nullptr;
    MonoObject* exception = nullptr;
    MonoObject* held = prepare ? mono_runtime_invoke(prepare, nullptr, nullptr, &exception) : nullptr;
    if (!g_RunCrowded || !g_RunLean || !g_RunPlainCrowded || !g_RunPlainLean || !held || exception ||
        *static_cast<int*>(mono_object_unbox(held)) != 1801)
    {
        std::fprintf(stderr, "the managed loops or their characters were not made from %s\n", data.c_str());
        return 1;
    }

    // Both loops once before timing, so that neither pays for the first compilation of the shared code.
    int warmUp = kCyclesPerRun;
    void* warmUpArguments[] = {&warmUp};
    for (MonoMethod* loop : {g_RunCrowded, g_RunLean, g_RunPlainCrowded, g_RunPlainLean})
        mono_runtime_invoke(loop, nullptr, warmUpArguments, &exception);
    PlayerLoop();

    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double crowded = reporter.Rate("BM_AddRemoveOnEighteenKinds");
    const double lean = reporter.Rate("BM_AddRemoveOnOneKind");
    if (crowded > 0.0 && lean > 0.0)
    {
        // Time per cycle is the inverse of the rate.
        const double ratio = lean / crowded;
        std::printf("add and remove on eighteen kinds / on one kind: %.2f (goal <= %.1f: %s)\n", ratio, kGoal,
                    ratio <= kGoal ? "met" : "missed");
    }
    const double plainCrowded = reporter.Rate("BM_PlainComponentOnEighteenKinds");
    const double plainLean = reporter.Rate("BM_PlainComponentOnOneKind");
    if (plainCrowded > 0.0 && plainLean > 0.0)
        std::printf("the engine's part, a plain component added and destroyed: %.2f\n", plainLean / plainCrowded);
    benchmark::Shutdown();
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
