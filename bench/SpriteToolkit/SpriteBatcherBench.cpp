// Player frames of 500 static plain sprites drawn by one camera through one sprite batcher (one mesh,
// one renderer) against the same 500 as separate sprites (a mesh and a renderer each), in a started engine
// with the player's internal calls, on the player's OpenGL ES 3.0 device (see BenchDevice.h for what its
// driver leaves out). One item = one frame; the rates are of the main thread's CPU time. Prints the ratio
// of the two (the goal: a batched frame takes at most 0.3 times a separate one).
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "Classes/EngineAssembly.h"
#include "Runtime/Foundation/Utility/CommandLine.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Player/Startup/EngineShutdown.h"
#include "Runtime/Player/Startup/PlayerFrame.h"
#include "Runtime/Player/Startup/RuntimeStatic.h"
#include "bench/Support/BenchDevice.h"
#include "bench/Support/RateReporter.h"

namespace
{
const int kSprites = 500;
const int kFramesPerRun = 30;
const double kGoal = 0.3;

MonoMethod* g_ShowBatched = nullptr;

bool ShowBatched(bool batched)
{
    MonoBoolean value = batched ? 1 : 0;
    void* arguments[] = {&value};
    MonoObject* exception = nullptr;
    mono_runtime_invoke(g_ShowBatched, nullptr, arguments, &exception);
    return exception == nullptr;
}

void RunFrames(benchmark::State& state, bool batched)
{
    if (!ShowBatched(batched))
    {
        state.SkipWithError("the sprite sets could not be switched");
        return;
    }
    for (auto _ : state)
        for (int i = 0; i < kFramesPerRun; ++i)
            if (PlayerRunFrameUntilQuit() != kPlayerFrameRan)
            {
                state.SkipWithError("the player did not run a frame");
                return;
            }
    state.SetItemsProcessed(state.iterations() * kFramesPerRun);
}

void BM_FramesOfBatchedSprites(benchmark::State& state)
{
    RunFrames(state, true);
}
BENCHMARK(BM_FramesOfBatchedSprites)->Unit(benchmark::kMicrosecond);

void BM_FramesOfSeparateSprites(benchmark::State& state)
{
    RunFrames(state, false);
}
BENCHMARK(BM_FramesOfSeparateSprites)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_SPRITE_BENCH_DATA_DIR;
    SetupArgv(argc, argv);
    if (!StartBenchEngineOnDevice(data))
    {
        std::fprintf(stderr, "the engine did not start on %s\n", data.c_str());
        return 1;
    }
    MonoClass* loops = GetMonoManager().FindClass("BatcherBenchLoops.dll", "NorvoBench", "BatcherBenchLoops");
    MonoMethod* prepare = loops ? mono_class_get_method_from_name(loops, "Prepare", 1) : nullptr;
    g_ShowBatched = loops ? mono_class_get_method_from_name(loops, "ShowBatched", 1) : nullptr;
    int count = kSprites;
    void* arguments[] = {&count};
    MonoObject* exception = nullptr;
    MonoObject* vertices = prepare ? mono_runtime_invoke(prepare, nullptr, arguments, &exception) : nullptr;
    if (!g_ShowBatched || !vertices || exception || *static_cast<int*>(mono_object_unbox(vertices)) != 4 * kSprites)
    {
        std::fprintf(stderr, "the managed loops or their sprites were not made from %s\n", data.c_str());
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double batched = reporter.Rate("BM_FramesOfBatchedSprites");
    const double separate = reporter.Rate("BM_FramesOfSeparateSprites");
    if (batched > 0.0 && separate > 0.0)
    {
        // Time per frame is the inverse of the rate.
        const double ratio = separate / batched;
        std::printf("batched frame / separate frame: %.2f (goal <= %.1f: %s)\n", ratio, kGoal,
                    ratio <= kGoal ? "met" : "missed");
    }
    benchmark::Shutdown();
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
