// Frames of a 50-layer flattened character timeline, one forward step each (the layers apply what their
// keyframes change: position, rotation, sprite scale and opacity), against moving the same 50 sprites to
// the same keyframe values by hand, in a started engine. One item = one frame. Prints the ratio of the two
// (the goal: a timeline frame takes at most 1.3 times a frame moved by hand).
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
#include "bench/Support/RateReporter.h"

namespace
{
const int kLayers = 50;
const int kFramesPerRun = 100;
const double kGoal = 1.3;

MonoMethod* g_RunTimeline = nullptr;
MonoMethod* g_RunByHand = nullptr;

void RunFrames(benchmark::State& state, MonoMethod* method)
{
    int frames = kFramesPerRun;
    void* arguments[] = {&frames};
    for (auto _ : state)
    {
        MonoObject* exception = nullptr;
        mono_runtime_invoke(method, nullptr, arguments, &exception);
        if (exception)
        {
            state.SkipWithError("the managed loop threw");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kFramesPerRun);
}

void BM_TimelineFrames(benchmark::State& state)
{
    RunFrames(state, g_RunTimeline);
}
BENCHMARK(BM_TimelineFrames)->Unit(benchmark::kMicrosecond);

void BM_FramesMovedByHand(benchmark::State& state)
{
    RunFrames(state, g_RunByHand);
}
BENCHMARK(BM_FramesMovedByHand)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_TIMELINE_BENCH_DATA_DIR;
    SetupArgv(argc, argv);
    if (!StartBenchEngine(data))
    {
        std::fprintf(stderr, "the engine did not start on %s\n", data.c_str());
        return 1;
    }
    MonoClass* loops = GetMonoManager().FindClass("TimelineBenchLoops.dll", "NorvoBench", "TimelineBenchLoops");
    MonoMethod* prepare = loops ? mono_class_get_method_from_name(loops, "Prepare", 1) : nullptr;
    g_RunTimeline = loops ? mono_class_get_method_from_name(loops, "RunTimeline", 1) : nullptr;
    g_RunByHand = loops ? mono_class_get_method_from_name(loops, "RunByHand", 1) : nullptr;
    int count = kLayers;
    void* arguments[] = {&count};
    MonoObject* exception = nullptr;
    MonoObject* layers = prepare ? mono_runtime_invoke(prepare, nullptr, arguments, &exception) : nullptr;
    if (!g_RunTimeline || !g_RunByHand || !layers || exception ||
        *static_cast<int*>(mono_object_unbox(layers)) != kLayers)
    {
        std::fprintf(stderr, "the managed loops or their layers were not made from %s\n", data.c_str());
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double timeline = reporter.Rate("BM_TimelineFrames");
    const double byHand = reporter.Rate("BM_FramesMovedByHand");
    if (timeline > 0.0 && byHand > 0.0)
    {
        // Time per frame is the inverse of the rate.
        const double ratio = byHand / timeline;
        std::printf("timeline frame / frame moved by hand: %.2f (goal <= %.1f: %s)\n", ratio, kGoal,
                    ratio <= kGoal ? "met" : "missed");
    }
    benchmark::Shutdown();
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
