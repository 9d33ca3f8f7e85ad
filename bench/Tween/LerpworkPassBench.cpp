// The tween manager's update pass (Lerpwork.StepAll) over 1,000 registered endless tweens against a
// managed loop calling the same 1,000 advances directly, in a started engine. One item = one advance.
// Also prints the managed bytes that 1,000 passes allocate (the goal is none) and the ratio of the pass
// to the direct loop (the goal is at most 1.2).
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
const int kTweens = 1000;
const int kPassesPerRun = 100;
const double kGoal = 1.2;

MonoMethod* g_Passes = nullptr;
MonoMethod* g_DirectAdvances = nullptr;

void RunPasses(benchmark::State& state, MonoMethod* loop)
{
    int passes = kPassesPerRun;
    void* arguments[] = {&passes};
    RunManagedLoop(state, loop, arguments, kPassesPerRun * kTweens);
}

void BM_UpdatePassOverRegisteredTweens(benchmark::State& state)
{
    RunPasses(state, g_Passes);
}
BENCHMARK(BM_UpdatePassOverRegisteredTweens)->Unit(benchmark::kMicrosecond);

void BM_DirectAdvancesOfTheSameTweens(benchmark::State& state)
{
    RunPasses(state, g_DirectAdvances);
}
BENCHMARK(BM_DirectAdvancesOfTheSameTweens)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_TWEEN_BENCH_DATA_DIR;
    SetupArgv(argc, argv);
    if (!StartBenchEngine(data))
    {
        std::fprintf(stderr, "the engine did not start on %s\n", data.c_str());
        return 1;
    }
    MonoClass* loops = GetMonoManager().FindClass("LerpworkBenchLoops.dll", "NorvoBench", "LerpworkBenchLoops");
    MonoMethod* prepare = loops ? mono_class_get_method_from_name(loops, "Prepare", 1) : nullptr;
    g_Passes = loops ? mono_class_get_method_from_name(loops, "Passes", 1) : nullptr;
    g_DirectAdvances = loops ? mono_class_get_method_from_name(loops, "DirectAdvances", 1) : nullptr;
    int count = kTweens;
    void* arguments[] = {&count};
    MonoObject* exception = nullptr;
    MonoObject* registered = prepare ? mono_runtime_invoke(prepare, nullptr, arguments, &exception) : nullptr;
    if (!g_Passes || !g_DirectAdvances || !registered || exception ||
        *static_cast<int*>(mono_object_unbox(registered)) != kTweens)
    {
        std::fprintf(stderr, "the managed loops or their tweens were not made from %s\n", data.c_str());
        return 1;
    }

    // Both loops once first, so the JIT's own allocations are behind us.
    ManagedBytesAllocated(g_Passes, 1);
    ManagedBytesAllocated(g_DirectAdvances, 1);
    std::printf("managed bytes allocated by 1000 passes: %zu (direct advances: %zu; goal 0)\n",
                ManagedBytesAllocated(g_Passes, 1000), ManagedBytesAllocated(g_DirectAdvances, 1000));

    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double pass = reporter.Rate("BM_UpdatePassOverRegisteredTweens");
    const double direct = reporter.Rate("BM_DirectAdvancesOfTheSameTweens");
    if (pass > 0.0 && direct > 0.0)
    {
        const double ratio = direct / pass;
        std::printf("update pass / direct advances: %.2f (goal <= %.1f: %s)\n", ratio, kGoal,
                    ratio <= kGoal ? "met" : "missed");
    }
    benchmark::Shutdown();
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
