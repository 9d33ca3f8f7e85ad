// A click delivered to 1,000 objects with two click handlers each through the event dispatcher, against
// a managed loop making the same component query, handler tests and calls itself, in a started engine.
// One item = one object's delivery. The goal's ratio (dispatcher over the plain loop, at most 1.3) is
// taken from blocks of both loops run in turn, so both see the same machine load. Also prints the managed
// bytes 100 deliveries to all objects allocate once the pools are warm (the goal is none).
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
const int kObjects = 1000;
const int kPassesPerBlock = 10;
const double kGoal = 1.3;

MonoMethod* g_Deliveries = nullptr;
MonoMethod* g_DirectCalls = nullptr;
double g_PairedRatio = 0.0;

void RunPasses(benchmark::State& state, MonoMethod* loop)
{
    int passes = kPassesPerBlock;
    void* arguments[] = {&passes};
    RunManagedLoop(state, loop, arguments, kPassesPerBlock * kObjects);
}

void BM_ClickThroughTheDispatcher(benchmark::State& state)
{
    RunPasses(state, g_Deliveries);
}
BENCHMARK(BM_ClickThroughTheDispatcher)->Unit(benchmark::kMicrosecond);

void BM_ClickByAPlainLoop(benchmark::State& state)
{
    RunPasses(state, g_DirectCalls);
}
BENCHMARK(BM_ClickByAPlainLoop)->Unit(benchmark::kMicrosecond);

void BM_DispatcherAndPlainLoopInTurn(benchmark::State& state)
{
    g_PairedRatio = RunManagedLoopsInTurn(state, g_Deliveries, g_DirectCalls, kPassesPerBlock);
    state.counters["dispatcher_over_plain"] = g_PairedRatio;
}
BENCHMARK(BM_DispatcherAndPlainLoopInTurn)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Objects that took the click in one pass of the loop; -1 when it throws.
int DeliveredInOnePass(MonoClass* loops, MonoMethod* loop)
{
    int passes = 1;
    void* arguments[] = {&passes};
    MonoObject* exception = nullptr;
    mono_runtime_invoke(loop, nullptr, arguments, &exception);
    MonoObject* delivered = exception ? nullptr : InvokeStatic(loops, "Delivered");
    return delivered ? *static_cast<int*>(mono_object_unbox(delivered)) : -1;
}
} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_UI_BENCH_DATA_DIR;
    SetupArgv(argc, argv);
    if (!StartBenchEngine(data))
    {
        std::fprintf(stderr, "the engine did not start on %s\n", data.c_str());
        return 1;
    }
    MonoClass* loops = GetMonoManager().FindClass("UiDispatchBenchLoops.dll", "NorvoBench", "UiDispatchBenchLoops");
    MonoMethod* prepare = loops ? mono_class_get_method_from_name(loops, "Prepare", 1) : nullptr;
    g_Deliveries = loops ? mono_class_get_method_from_name(loops, "Deliveries", 1) : nullptr;
    g_DirectCalls = loops ? mono_class_get_method_from_name(loops, "DirectCalls", 1) : nullptr;
    int count = kObjects;
    void* arguments[] = {&count};
    MonoObject* exception = nullptr;
    MonoObject* made = prepare ? mono_runtime_invoke(prepare, nullptr, arguments, &exception) : nullptr;
    if (!g_Deliveries || !g_DirectCalls || !made || exception ||
        *static_cast<int*>(mono_object_unbox(made)) != kObjects)
    {
        std::fprintf(stderr, "the managed loops or their objects were not made from %s\n", data.c_str());
        return 1;
    }
    // Both loops must reach every object, or the figures compare different work.
    if (DeliveredInOnePass(loops, g_Deliveries) != kObjects || DeliveredInOnePass(loops, g_DirectCalls) != kObjects)
    {
        std::fprintf(stderr, "a pass did not deliver the click to all %d objects\n", kObjects);
        return 1;
    }

    // The pools and the JIT are warm after the passes above.
    std::printf("managed bytes allocated by 100 deliveries to all objects: %zu (plain loop: %zu; goal 0)\n",
                ManagedBytesAllocated(g_Deliveries, 100), ManagedBytesAllocated(g_DirectCalls, 100));

    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double dispatcher = reporter.Rate("BM_ClickThroughTheDispatcher");
    const double plain = reporter.Rate("BM_ClickByAPlainLoop");
    if (dispatcher > 0.0 && plain > 0.0)
        std::printf("dispatcher / plain loop, one after the other: %.2f (for scale)\n", plain / dispatcher);
    if (g_PairedRatio > 0.0)
        std::printf("dispatcher / plain loop, in turn: %.2f (goal <= %.1f: %s)\n", g_PairedRatio, kGoal,
                    g_PairedRatio <= kGoal ? "met" : "missed");
    benchmark::Shutdown();
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
