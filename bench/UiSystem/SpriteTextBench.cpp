// The sprite graphic's repeat mesh at its tile cap (100 x 100 tiles over 500 x 500) against a plain script
// appending the same 10,000 quads, and a 200-character text graphic's rebuild against the bare population
// of a text generator and the copy of its vertices, in a started engine. One item = one mesh or rebuild.
// The goals' ratios (at most 1.3 for the repeat, 1.2 for the text) come from blocks of both run in turn.
// Also prints the managed bytes 1,000 nine-slice meshes allocate: the goal is none.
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
// The scene's size is not set from here: Prepare gets no argument, and main only compares its
// answer with this number, so a change on one side alone ends the program with 1.
const int kRepeatQuads = 10000;
// Handed to the managed loop as its argument and to the runner as the item count, so the two must
// stay equal for the rate to be per mesh.
const int kMeshesPerRun = 10;
const int kRebuildsPerRun = 50;
const double kRepeatGoal = 1.3;
const double kTextGoal = 1.2;

MonoMethod* g_RepeatMeshes = nullptr;
MonoMethod* g_PlainQuads = nullptr;
MonoMethod* g_TextRebuilds = nullptr;
MonoMethod* g_BareTextRebuilds = nullptr;
MonoMethod* g_NineSliceMeshes = nullptr;
// Both ratios stay 0 until their in-turn benchmark has run, for example when a benchmark filter
// leaves it out, and PrintGoal then stays silent.
double g_RepeatRatio = 0.0;
double g_TextRatio = 0.0;

void BM_RepeatMesh(benchmark::State& state)
{
    int meshes = kMeshesPerRun;
    // Mono takes an int argument by its address, so the local must live until the loop has run.
    void* arguments[] = {&meshes};
    RunManagedLoop(state, g_RepeatMeshes, arguments, kMeshesPerRun);
}
BENCHMARK(BM_RepeatMesh)->Unit(benchmark::kMicrosecond);

void BM_PlainQuads(benchmark::State& state)
{
    int meshes = kMeshesPerRun;
    void* arguments[] = {&meshes};
    RunManagedLoop(state, g_PlainQuads, arguments, kMeshesPerRun);
}
BENCHMARK(BM_PlainQuads)->Unit(benchmark::kMicrosecond);

void BM_RepeatAndPlainInTurn(benchmark::State& state)
{
    // The first loop is the one divided by the second, so swapping them would invert the ratio.
    // The library may call this function several times while it looks for an iteration count; the
    // last call's ratio is the one kept.
    g_RepeatRatio = RunManagedLoopsInTurn(state, g_RepeatMeshes, g_PlainQuads, kMeshesPerRun);
    state.counters["repeat_over_plain"] = g_RepeatRatio;
}
BENCHMARK(BM_RepeatAndPlainInTurn)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_TextRebuild(benchmark::State& state)
{
    int rebuilds = kRebuildsPerRun;
    void* arguments[] = {&rebuilds};
    RunManagedLoop(state, g_TextRebuilds, arguments, kRebuildsPerRun);
}
BENCHMARK(BM_TextRebuild)->Unit(benchmark::kMicrosecond);

// The bare population has no benchmark of its own, so its cost shows only through this ratio.
void BM_TextAndBareInTurn(benchmark::State& state)
{
    g_TextRatio = RunManagedLoopsInTurn(state, g_TextRebuilds, g_BareTextRebuilds, kRebuildsPerRun);
    state.counters["text_over_bare"] = g_TextRatio;
}
BENCHMARK(BM_TextAndBareInTurn)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void PrintGoal(const char* what, double ratio, double goal)
{
    // The unrounded ratio is compared: 1.304 against a goal of 1.3 prints as 1.30 and still counts
    // as missed.
    if (ratio > 0.0)
        std::printf("%s, in turn: %.2f (goal <= %.1f: %s)\n", what, ratio, goal, ratio <= goal ? "met" : "missed");
}
} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_UI_BENCH_DATA_DIR;
    SetupArgv(argc, argv);
    if (!StartBenchEngine(data, nullptr))
    {
        std::fprintf(stderr, "the engine did not start on %s\n", data.c_str());
        return 1;
    }
    MonoClass* loops = GetMonoManager().FindClass("UiDispatchBenchLoops.dll", "NorvoBench", "SpriteTextBenchLoops");
    // A missing class and a missing one-argument method both give null, so the single check below
    // covers either.
    auto method = [&](const char* name) { return loops ? mono_class_get_method_from_name(loops, name, 1) : nullptr; };
    g_RepeatMeshes = method("RepeatMeshes");
    g_PlainQuads = method("PlainQuads");
    g_TextRebuilds = method("TextRebuilds");
    g_BareTextRebuilds = method("BareTextRebuilds");
    g_NineSliceMeshes = method("NineSliceMeshes");
    MonoObject* prepared = loops ? InvokeStatic(loops, "Prepare") : nullptr;
    // The null tests come first because the answer can be unboxed only when there is one.
    if (!g_RepeatMeshes || !g_PlainQuads || !g_TextRebuilds || !g_BareTextRebuilds || !g_NineSliceMeshes || !prepared ||
        *static_cast<int*>(mono_object_unbox(prepared)) != kRepeatQuads)
    {
        std::fprintf(stderr, "the managed loops or their scene were not made from %s\n", data.c_str());
        return 1;
    }

    // Two uncounted meshes first, so that what the first calls allocate stays out of the printed
    // figure.
    ManagedBytesAllocated(g_NineSliceMeshes, 2);
    std::printf("managed bytes allocated by 1,000 nine-slice meshes: %zu (goal: 0)\n",
                ManagedBytesAllocated(g_NineSliceMeshes, 1000));

    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Must follow the benchmark run, which fills in the ratios.
    PrintGoal("the repeat mesh at its cap / the same quads by a plain script", g_RepeatRatio, kRepeatGoal);
    PrintGoal("a 200-character text rebuild / the bare population and copy", g_TextRatio, kTextGoal);
    benchmark::Shutdown();
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    // A missed goal is only printed and does not change the exit code.
    return 0;
}
