// The frame step of 20 flung vertical scroll areas over 100-row contents, against a plain script making the
// same corner reads, damping steps and anchored-position writes over as many copies, in a started engine.
// One item = one frame of all 20. The engine's clock is replaced and stepped once, so every frame moves
// the lists by the same unscaled 1/30 s. The goal's ratio (the areas over the plain
// script, at most 1.3) comes from blocks of both run in turn. Also prints the managed bytes 1,000 area
// frames allocate: the goal is none.
#include <cmath>
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "Classes/EngineAssembly.h"
#include "Runtime/Foundation/Utility/CommandLine.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Player/Startup/EngineShutdown.h"
#include "Runtime/Player/Startup/RuntimeStatic.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "bench/Support/BenchEngine.h"
#include "bench/Support/ManagedBenchLoop.h"
#include "bench/Support/RateReporter.h"

namespace
{
const int kAreas = 20;
const int kFramesPerRun = 20;
const double kFrameSeconds = 1.0 / 30.0;
const double kGoal = 1.3;

MonoMethod* g_AreaFrames = nullptr;
MonoMethod* g_PlainFrames = nullptr;
double g_PairedRatio = 0.0;
double g_Clock = 0.0;

// The clock moves only here, one frame before each time update; the first updates after start-up may
// take the start-up step instead, so a few are run until the unscaled step is one frame.
bool HoldFrameStep()
{
    SetTimeSinceStartupFunction([] { return g_Clock; });
    for (int i = 0; i < 4; ++i)
    {
        g_Clock += kFrameSeconds;
        GetTimeManager().Update();
        if (std::fabs(GetTimeManager().GetUnscaledDeltaTime() - kFrameSeconds) < 1e-9)
            return true;
    }
    return false;
}

void BM_FlungScrollAreas(benchmark::State& state)
{
    int frames = kFramesPerRun;
    void* arguments[] = {&frames};
    RunManagedLoop(state, g_AreaFrames, arguments, kFramesPerRun);
}
BENCHMARK(BM_FlungScrollAreas)->Unit(benchmark::kMicrosecond);

void BM_PlainScriptSameSteps(benchmark::State& state)
{
    int frames = kFramesPerRun;
    void* arguments[] = {&frames};
    RunManagedLoop(state, g_PlainFrames, arguments, kFramesPerRun);
}
BENCHMARK(BM_PlainScriptSameSteps)->Unit(benchmark::kMicrosecond);

void BM_AreasAndPlainInTurn(benchmark::State& state)
{
    g_PairedRatio = RunManagedLoopsInTurn(state, g_AreaFrames, g_PlainFrames, kFramesPerRun);
    state.counters["areas_over_plain"] = g_PairedRatio;
}
BENCHMARK(BM_AreasAndPlainInTurn)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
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
    if (!HoldFrameStep())
    {
        std::fprintf(stderr, "the engine's unscaled frame step could not be held at %.4f s\n", kFrameSeconds);
        return 1;
    }
    MonoClass* loops = GetMonoManager().FindClass("UiDispatchBenchLoops.dll", "NorvoBench", "ScrollAreaBenchLoops");
    g_AreaFrames = loops ? mono_class_get_method_from_name(loops, "AreaFrames", 1) : nullptr;
    g_PlainFrames = loops ? mono_class_get_method_from_name(loops, "PlainFrames", 1) : nullptr;
    MonoObject* prepared = loops ? InvokeStatic(loops, "Prepare") : nullptr;
    if (!g_AreaFrames || !g_PlainFrames || !prepared || *static_cast<int*>(mono_object_unbox(prepared)) != kAreas)
    {
        std::fprintf(stderr, "the managed loops or their scene were not made from %s\n", data.c_str());
        return 1;
    }

    ManagedBytesAllocated(g_AreaFrames, 2);
    std::printf("managed bytes allocated by 1,000 frames of 20 flung areas: %zu (goal: 0)\n",
                ManagedBytesAllocated(g_AreaFrames, 1000));

    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (g_PairedRatio > 0.0)
        std::printf("flung scroll areas / the same steps by a plain script, in turn: %.2f (goal <= %.1f: %s)\n",
                    g_PairedRatio, kGoal, g_PairedRatio <= kGoal ? "met" : "missed");
    benchmark::Shutdown();
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
