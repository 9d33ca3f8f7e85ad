// One depth sorter pass over 1,000 sortables whose order did not change against one plain sort of a
// list of the same 1,000 with the same height comparison, in a started engine. One item = one pass.
// The sorter also hands every sortable its index, which must cost next to nothing and write nothing to
// the renderers while the order holds. The machine is shared, so the goal's ratio comes from one
// benchmark that runs a block of sorter passes and a block of list sorts in turn (the order swapped every
// iteration). Prints that ratio (the goal: at most 1.1 times one list sort) and the orders written to
// renderers by 100 unchanged passes (the goal is none).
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
const int kSortables = 1000;
const int kPassesPerRun = 10;
const double kGoal = 1.1;

MonoMethod* g_Sorter = nullptr;
MonoMethod* g_ListSort = nullptr;
double g_PairedRatio = 0.0;

void RunPasses(benchmark::State& state, MonoMethod* loop)
{
    int passes = kPassesPerRun;
    void* arguments[] = {&passes};
    RunManagedLoop(state, loop, arguments, kPassesPerRun);
}

void BM_SorterPassUnchanged(benchmark::State& state)
{
    RunPasses(state, g_Sorter);
}
BENCHMARK(BM_SorterPassUnchanged)->Unit(benchmark::kMicrosecond);

void BM_ListSortOfTheSame(benchmark::State& state)
{
    RunPasses(state, g_ListSort);
}
BENCHMARK(BM_ListSortOfTheSame)->Unit(benchmark::kMicrosecond);

void BM_SorterAndListSortInTurn(benchmark::State& state)
{
    g_PairedRatio = RunManagedLoopsInTurn(state, g_Sorter, g_ListSort, kPassesPerRun);
    state.SetItemsProcessed(state.iterations() * kPassesPerRun);
    state.counters["sorter_over_list_sort"] = g_PairedRatio;
}
BENCHMARK(BM_SorterAndListSortInTurn)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_DEPTH_SORT_BENCH_DATA_DIR;
    SetupArgv(argc, argv);
    if (!StartBenchEngine(data))
    {
        std::fprintf(stderr, "the engine did not start on %s\n", data.c_str());
        return 1;
    }
    MonoClass* loops = GetMonoManager().FindClass("DepthSortBenchLoops.dll", "NorvoBench", "DepthSortBenchLoops");
    MonoMethod* prepare = loops ? mono_class_get_method_from_name(loops, "Prepare", 1) : nullptr;
    MonoMethod* writes = loops ? mono_class_get_method_from_name(loops, "RendererWritesOver", 1) : nullptr;
    g_Sorter = loops ? mono_class_get_method_from_name(loops, "SorterPasses", 1) : nullptr;
    g_ListSort = loops ? mono_class_get_method_from_name(loops, "ListSorts", 1) : nullptr;
    int count = kSortables;
    void* arguments[] = {&count};
    MonoObject* exception = nullptr;
    MonoObject* built = prepare ? mono_runtime_invoke(prepare, nullptr, arguments, &exception) : nullptr;
    if (!g_Sorter || !g_ListSort || !writes || !built || exception ||
        *static_cast<int*>(mono_object_unbox(built)) != kSortables)
    {
        std::fprintf(stderr, "the managed loops or their sortables were not made from %s\n", data.c_str());
        return 1;
    }
    int passes = 100;
    void* passArguments[] = {&passes};
    MonoObject* written = mono_runtime_invoke(writes, nullptr, passArguments, &exception);
    if (!written || exception)
    {
        std::fprintf(stderr, "counting the renderer writes failed\n");
        return 1;
    }
    std::printf("orders written to renderers by 100 unchanged sorter passes: %d (goal 0)\n",
                *static_cast<int*>(mono_object_unbox(written)));

    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (g_PairedRatio > 0.0)
        std::printf("sorter pass / one list sort of the same %d, in turn: %.2f (goal <= %.1f: %s)\n", kSortables,
                    g_PairedRatio, kGoal, g_PairedRatio <= kGoal ? "met" : "missed");
    benchmark::Shutdown();
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
