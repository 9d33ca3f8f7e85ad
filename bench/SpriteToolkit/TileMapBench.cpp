// A 128 x 128 tile map in 32 x 32 chunks, every cell a tile, in a started engine: one tile changed and
// an incremental Build (one chunk's mesh rebuilt) against the same change and a ForceRebuild (all
// sixteen). One item = one build. Prints the ratio of their times (the goal: the incremental build takes
// at most a tenth of the full one). The benchmark's engine has no physics module, so the tiles have no
// colliders; both builds still run the collider pass over the chunks they visit.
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
const int kBuildsPerRun = 4;
const double kGoal = 0.1;

MonoMethod* g_Incremental = nullptr;
MonoMethod* g_Full = nullptr;

void RunBuilds(benchmark::State& state, MonoMethod* loop)
{
    int count = kBuildsPerRun;
    void* arguments[] = {&count};
    RunManagedLoop(state, loop, arguments, kBuildsPerRun);
}

void BM_ChangedTileThenBuild(benchmark::State& state)
{
    RunBuilds(state, g_Incremental);
}
BENCHMARK(BM_ChangedTileThenBuild)->Unit(benchmark::kMillisecond);

void BM_ChangedTileThenForceRebuild(benchmark::State& state)
{
    RunBuilds(state, g_Full);
}
BENCHMARK(BM_ChangedTileThenForceRebuild)->Unit(benchmark::kMillisecond);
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
    MonoClass* loops = GetMonoManager().FindClass("TileMapBenchLoops.dll", "NorvoBench", "TileMapBenchLoops");
    MonoMethod* prepare = loops ? mono_class_get_method_from_name(loops, "Prepare", 0) : nullptr;
    g_Incremental = loops ? mono_class_get_method_from_name(loops, "ChangedTileBuilds", 1) : nullptr;
    g_Full = loops ? mono_class_get_method_from_name(loops, "ChangedTileForceRebuilds", 1) : nullptr;
    MonoObject* exception = nullptr;
    MonoObject* built = prepare ? mono_runtime_invoke(prepare, nullptr, nullptr, &exception) : nullptr;
    if (!g_Incremental || !g_Full || !built || exception || *static_cast<int*>(mono_object_unbox(built)) != 16)
    {
        std::fprintf(stderr, "the managed loops or their map were not made from %s\n", data.c_str());
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double incremental = reporter.Rate("BM_ChangedTileThenBuild");
    const double full = reporter.Rate("BM_ChangedTileThenForceRebuild");
    if (incremental > 0.0 && full > 0.0)
    {
        // Time per build is the inverse of the rate.
        const double ratio = full / incremental;
        std::printf("changed-tile Build / ForceRebuild: %.3f (goal <= %.1f: %s)\n", ratio, kGoal,
                    ratio <= kGoal ? "met" : "missed");
    }
    benchmark::Shutdown();
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
