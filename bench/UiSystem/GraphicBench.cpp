// Recolouring 1,000 texture graphics and rebuilding them under the canvas rebuild registry, against a
// plain script writing the same quads into as many canvas renderers, in a started engine. One item = one
// frame. The goal's ratio (the graphics over the plain script, at most 1.5) comes from blocks of both run
// in turn. Also prints the managed bytes 1,000 graphic frames allocate: the goal is none.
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
const int kGraphics = 1000;
const int kFramesPerRun = 20;
const double kGoal = 1.5;

MonoMethod* g_GraphicFrames = nullptr;
MonoMethod* g_PlainFrames = nullptr;
double g_PairedRatio = 0.0;

void BM_RecolourAndRebuild(benchmark::State& state)
{
    int frames = kFramesPerRun;
    void* arguments[] = {&frames};
    RunManagedLoop(state, g_GraphicFrames, arguments, kFramesPerRun);
}
BENCHMARK(BM_RecolourAndRebuild)->Unit(benchmark::kMicrosecond);

void BM_PlainScriptSameVertices(benchmark::State& state)
{
    int frames = kFramesPerRun;
    void* arguments[] = {&frames};
    RunManagedLoop(state, g_PlainFrames, arguments, kFramesPerRun);
}
BENCHMARK(BM_PlainScriptSameVertices)->Unit(benchmark::kMicrosecond);

void BM_GraphicsAndPlainInTurn(benchmark::State& state)
{
    g_PairedRatio = RunManagedLoopsInTurn(state, g_GraphicFrames, g_PlainFrames, kFramesPerRun);
    state.counters["graphics_over_plain"] = g_PairedRatio;
}
BENCHMARK(BM_GraphicsAndPlainInTurn)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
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
    MonoClass* loops = GetMonoManager().FindClass("UiDispatchBenchLoops.dll", "NorvoBench", "GraphicBenchLoops");
    g_GraphicFrames = loops ? mono_class_get_method_from_name(loops, "GraphicFrames", 1) : nullptr;
    g_PlainFrames = loops ? mono_class_get_method_from_name(loops, "PlainFrames", 1) : nullptr;
    MonoObject* prepared = loops ? InvokeStatic(loops, "Prepare") : nullptr;
    if (!g_GraphicFrames || !g_PlainFrames || !prepared || *static_cast<int*>(mono_object_unbox(prepared)) != kGraphics)
    {
        std::fprintf(stderr, "the managed loops or their scene were not made from %s\n", data.c_str());
        return 1;
    }

    ManagedBytesAllocated(g_GraphicFrames, 2);
    std::printf("managed bytes allocated by 1,000 graphic frames: %zu (goal: 0)\n",
                ManagedBytesAllocated(g_GraphicFrames, 1000));

    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (g_PairedRatio > 0.0)
        std::printf(
            "graphics recoloured and rebuilt / the same vertices by a plain script, in turn: %.2f (goal <= %.1f: %s)\n",
            g_PairedRatio, kGoal, g_PairedRatio <= kGoal ? "met" : "missed");
    benchmark::Shutdown();
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
