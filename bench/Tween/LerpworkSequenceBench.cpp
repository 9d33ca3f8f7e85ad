// A pass over one endless 20-item sequence of localPosition tweens (no callback items) against a pass
// over the same 20 tweens registered on their own, in a started engine. One item = one tween advanced.
// Prints the managed bytes each pass allocates (the goal for the sequence is none) and the ratio of the
// sequence pass to the lone-tween pass (the goal is at most 1.3). The two are also timed in turn, blocks of
// each swapped every iteration, so that both sides of the ratio see the same load of a shared machine.
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "Classes/EngineAssembly.h"
#include "Runtime/Bindings/RegisterInternalCalls.h"
#include "Runtime/Foundation/Utility/CommandLine.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Player/Startup/EngineShutdown.h"
#include "Runtime/Player/Startup/EngineStartup.h"
#include "Runtime/Player/Startup/RuntimeStatic.h"
#include "Runtime/Player/Startup/ScriptingStartup.h"
#include "bench/Support/ManagedBenchLoop.h"
#include "bench/Support/RateReporter.h"

namespace
{
const int kTweens = 20;
const int kPassesPerRun = 500;
const double kGoal = 1.3;

MonoMethod* g_SequencePasses = nullptr;
MonoMethod* g_LoneTweenPasses = nullptr;
double g_InTurnRatio = 0.0;

void RunPasses(benchmark::State& state, MonoMethod* loop)
{
    int passes = kPassesPerRun;
    void* arguments[] = {&passes};
    RunManagedLoop(state, loop, arguments, kPassesPerRun * kTweens);
}

void BM_SequenceOfTwentyTweensPass(benchmark::State& state)
{
    RunPasses(state, g_SequencePasses);
}
BENCHMARK(BM_SequenceOfTwentyTweensPass)->Unit(benchmark::kMicrosecond);

void BM_TwentyLoneTweensPass(benchmark::State& state)
{
    RunPasses(state, g_LoneTweenPasses);
}
BENCHMARK(BM_TwentyLoneTweensPass)->Unit(benchmark::kMicrosecond);

void BM_SequenceAndLoneTweenPassesInTurn(benchmark::State& state)
{
    g_InTurnRatio = RunManagedLoopsInTurn(state, g_SequencePasses, g_LoneTweenPasses, kPassesPerRun);
    state.counters["sequence_over_lone"] = g_InTurnRatio;
}
BENCHMARK(BM_SequenceAndLoneTweenPassesInTurn)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

bool StartEngine(const std::string& data)
{
    RuntimeStaticInitialize();
    InstallEngineServices();
    GetScriptingHooks().registerAllInternalCalls = &RegisterAllInternalCalls;
    return PlayerInitScripting(data) && PlayerInitEngineNoGraphics(data, data + "/..") && PlayerInitEngineGraphics();
}
} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_TWEEN_BENCH_DATA_DIR;
    SetupArgv(argc, argv);
    if (!StartEngine(data))
    {
        std::fprintf(stderr, "the engine did not start on %s\n", data.c_str());
        return 1;
    }
    MonoClass* loops = GetMonoManager().FindClass("LerpworkBenchLoops.dll", "NorvoBench", "SequenceTweenLoops");
    MonoMethod* prepare = loops ? mono_class_get_method_from_name(loops, "Prepare", 1) : nullptr;
    g_SequencePasses = loops ? mono_class_get_method_from_name(loops, "SequencePasses", 1) : nullptr;
    g_LoneTweenPasses = loops ? mono_class_get_method_from_name(loops, "LoneTweenPasses", 1) : nullptr;
    int count = kTweens;
    void* arguments[] = {&count};
    MonoObject* exception = nullptr;
    MonoObject* registered = prepare ? mono_runtime_invoke(prepare, nullptr, arguments, &exception) : nullptr;
    if (!g_SequencePasses || !g_LoneTweenPasses || !registered || exception ||
        *static_cast<int*>(mono_object_unbox(registered)) != kTweens + 1)
    {
        std::fprintf(stderr, "the managed loops or their tweens were not made from %s\n", data.c_str());
        return 1;
    }

    // Each loop once first, so the JIT's own allocations (and the sequence's start-up) are behind us.
    ManagedBytesAllocated(g_SequencePasses, 1);
    ManagedBytesAllocated(g_LoneTweenPasses, 1);
    std::printf("managed bytes allocated by 1000 passes: %zu by the sequence (lone tweens: %zu; goal 0)\n",
                ManagedBytesAllocated(g_SequencePasses, 1000), ManagedBytesAllocated(g_LoneTweenPasses, 1000));

    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double sequence = reporter.Rate("BM_SequenceOfTwentyTweensPass");
    const double lone = reporter.Rate("BM_TwentyLoneTweensPass");
    if (sequence > 0.0 && lone > 0.0)
    {
        const double ratio = lone / sequence;
        std::printf("sequence pass / lone-tween pass: %.2f (goal <= %.1f: %s)\n", ratio, kGoal,
                    ratio <= kGoal ? "met" : "missed");
    }
    if (g_InTurnRatio > 0.0)
        std::printf("sequence pass / lone-tween pass, in turn: %.2f (goal <= %.1f: %s)\n", g_InTurnRatio, kGoal,
                    g_InTurnRatio <= kGoal ? "met" : "missed");
    benchmark::Shutdown();
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
