// 100 text meshes whose text is set ten times a frame against once a frame, each frame ending with the
// update queue's flush, in a started engine: the queue rebuilds each mesh once, however often it was
// set. One item = one frame. Prints the ratio of the two (the goal: ten sets cost at most 1.2 times one
// set).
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
const int kMeshes = 100;
const int kFramesPerRun = 10;
const double kGoal = 1.2;

MonoMethod* g_TenSets = nullptr;
MonoMethod* g_OneSet = nullptr;

void RunFrames(benchmark::State& state, MonoMethod* loop)
{
    int frames = kFramesPerRun;
    void* arguments[] = {&frames};
    RunManagedLoop(state, loop, arguments, kFramesPerRun);
}

void BM_TextSetTenTimesAFrame(benchmark::State& state)
{
    RunFrames(state, g_TenSets);
}
BENCHMARK(BM_TextSetTenTimesAFrame)->Unit(benchmark::kMicrosecond);

void BM_TextSetOnceAFrame(benchmark::State& state)
{
    RunFrames(state, g_OneSet);
}
BENCHMARK(BM_TextSetOnceAFrame)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_SPRITE_BENCH_DATA_DIR;
    SetupArgv(argc, argv);
    if (!StartBenchEngine(data))
    {
        std::fprintf(stderr, "the engine did not start on %s\n", data.c_str());
        return 1;
    }
    MonoClass* loops = GetMonoManager().FindClass("TextBenchLoops.dll", "NorvoBench", "TextBenchLoops");
    MonoMethod* prepare = loops ? mono_class_get_method_from_name(loops, "Prepare", 1) : nullptr;
    g_TenSets = loops ? mono_class_get_method_from_name(loops, "TenSetsFrames", 1) : nullptr;
    g_OneSet = loops ? mono_class_get_method_from_name(loops, "OneSetFrames", 1) : nullptr;
    int count = kMeshes;
    void* arguments[] = {&count};
    MonoObject* exception = nullptr;
    MonoObject* built = prepare ? mono_runtime_invoke(prepare, nullptr, arguments, &exception) : nullptr;
    if (!g_TenSets || !g_OneSet || !built || exception || *static_cast<int*>(mono_object_unbox(built)) != kMeshes)
    {
        std::fprintf(stderr, "the managed loops or their text meshes were not made from %s\n", data.c_str());
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ten = reporter.Rate("BM_TextSetTenTimesAFrame");
    const double one = reporter.Rate("BM_TextSetOnceAFrame");
    if (ten > 0.0 && one > 0.0)
    {
        // Time per frame is the inverse of the rate.
        const double ratio = one / ten;
        std::printf("frame with ten sets a mesh / frame with one: %.2f (goal <= %.1f: %s)\n", ratio, kGoal,
                    ratio <= kGoal ? "met" : "missed");
    }
    benchmark::Shutdown();
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
