// A multi-line text entry field of 2,000 characters refreshed after each typed character (the insertion, the
// whole text laid out by its input generator, the window fitted around the caret and handed to the text
// graphic), against a plain script making the same insertion and the same generator population, in a started
// engine. One item = one typed character. The goal's ratio (the field over the plain script, at most 1.3)
// comes from blocks of both run in turn. Also prints the managed bytes 1,000 idle editing frames allocate:
// the goal is none.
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
const int kTextLength = 2000;
const int kCharactersPerRun = 20;
const double kGoal = 1.3;

MonoMethod* g_FieldFrames = nullptr;
MonoMethod* g_PlainFrames = nullptr;
MonoMethod* g_IdleFrames = nullptr;
double g_PairedRatio = 0.0;

void BM_TypedFieldRefresh(benchmark::State& state)
{
    int characters = kCharactersPerRun;
    void* arguments[] = {&characters};
    RunManagedLoop(state, g_FieldFrames, arguments, kCharactersPerRun);
}
BENCHMARK(BM_TypedFieldRefresh)->Unit(benchmark::kMicrosecond);

void BM_PlainScriptSamePopulations(benchmark::State& state)
{
    int characters = kCharactersPerRun;
    void* arguments[] = {&characters};
    RunManagedLoop(state, g_PlainFrames, arguments, kCharactersPerRun);
}
BENCHMARK(BM_PlainScriptSamePopulations)->Unit(benchmark::kMicrosecond);

void BM_FieldAndPlainInTurn(benchmark::State& state)
{
    g_PairedRatio = RunManagedLoopsInTurn(state, g_FieldFrames, g_PlainFrames, kCharactersPerRun);
    state.counters["field_over_plain"] = g_PairedRatio;
}
BENCHMARK(BM_FieldAndPlainInTurn)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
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
    MonoClass* loops = GetMonoManager().FindClass("UiDispatchBenchLoops.dll", "NorvoBench", "TextEntryBenchLoops");
    g_FieldFrames = loops ? mono_class_get_method_from_name(loops, "FieldFrames", 1) : nullptr;
    g_PlainFrames = loops ? mono_class_get_method_from_name(loops, "PlainFrames", 1) : nullptr;
    g_IdleFrames = loops ? mono_class_get_method_from_name(loops, "IdleFrames", 1) : nullptr;
    MonoObject* prepared = loops ? InvokeStatic(loops, "Prepare") : nullptr;
    if (!g_FieldFrames || !g_PlainFrames || !g_IdleFrames || !prepared ||
        *static_cast<int*>(mono_object_unbox(prepared)) != kTextLength)
    {
        std::fprintf(stderr, "the managed loops, their scene or the built-in font were not made from %s\n",
                     data.c_str());
        return 1;
    }

    ManagedBytesAllocated(g_IdleFrames, 2);
    std::printf("managed bytes allocated by 1,000 idle editing frames: %zu (goal: 0)\n",
                ManagedBytesAllocated(g_IdleFrames, 1000));

    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (g_PairedRatio > 0.0)
        std::printf(
            "typed field refreshes / the same populations by a plain script, in turn: %.2f (goal <= %.1f: %s)\n",
            g_PairedRatio, kGoal, g_PairedRatio <= kGoal ? "met" : "missed");
    benchmark::Shutdown();
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
