// 1,000 plain sprites switched once a frame between two definitions of the same size (positions
// rewritten in place) against switches between definitions of different sizes (arrays replaced and
// the mesh cleared), in a started engine. One item = one switch. Prints the ratio of the two (the goal:
// a same-size switch takes at most half the time of a different-size one) and the managed bytes that
// 100 frames of same-size switches allocate (the goal is none). The benchmark's engine has no physics
// module, so the runtime reports the 3D box collider's calls unresolved when it compiles the sprites'
// collider update; these sprites have no colliders and never make those calls.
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
const int kSprites = 1000;
const int kFramesPerRun = 10;
const double kGoal = 0.5;

MonoMethod* g_SameSize = nullptr;
MonoMethod* g_DifferentSize = nullptr;

void RunFrames(benchmark::State& state, MonoMethod* loop)
{
    int frames = kFramesPerRun;
    void* arguments[] = {&frames};
    RunManagedLoop(state, loop, arguments, kFramesPerRun * kSprites);
}

void BM_SwitchesBetweenSameSizeDefinitions(benchmark::State& state)
{
    RunFrames(state, g_SameSize);
}
BENCHMARK(BM_SwitchesBetweenSameSizeDefinitions)->Unit(benchmark::kMicrosecond);

void BM_SwitchesBetweenDifferentSizeDefinitions(benchmark::State& state)
{
    RunFrames(state, g_DifferentSize);
}
BENCHMARK(BM_SwitchesBetweenDifferentSizeDefinitions)->Unit(benchmark::kMicrosecond);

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
    MonoClass* loops = GetMonoManager().FindClass("SpriteBenchLoops.dll", "NorvoBench", "SpriteBenchLoops");
    MonoMethod* prepare = loops ? mono_class_get_method_from_name(loops, "Prepare", 1) : nullptr;
    g_SameSize = loops ? mono_class_get_method_from_name(loops, "SameSizeFrames", 1) : nullptr;
    g_DifferentSize = loops ? mono_class_get_method_from_name(loops, "DifferentSizeFrames", 1) : nullptr;
    int count = kSprites;
    void* arguments[] = {&count};
    MonoObject* exception = nullptr;
    MonoObject* built = prepare ? mono_runtime_invoke(prepare, nullptr, arguments, &exception) : nullptr;
    if (!g_SameSize || !g_DifferentSize || !built || exception ||
        *static_cast<int*>(mono_object_unbox(built)) != kSprites)
    {
        std::fprintf(stderr, "the managed loops or their sprites were not made from %s\n", data.c_str());
        return 1;
    }

    // Both loops once first, so the JIT's own allocations are behind us; an even frame count leaves
    // every sprite on the first quad.
    ManagedBytesAllocated(g_SameSize, 2);
    ManagedBytesAllocated(g_DifferentSize, 2);
    std::printf("managed bytes allocated by 100 frames of same-size switches: %zu (goal 0; different sizes: %zu)\n",
                ManagedBytesAllocated(g_SameSize, 100), ManagedBytesAllocated(g_DifferentSize, 100));

    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double same = reporter.Rate("BM_SwitchesBetweenSameSizeDefinitions");
    const double different = reporter.Rate("BM_SwitchesBetweenDifferentSizeDefinitions");
    if (same > 0.0 && different > 0.0)
    {
        // Time per switch is the inverse of the rate.
        const double ratio = different / same;
        std::printf("same-size switch / different-size switch: %.2f (goal <= %.1f: %s)\n", ratio, kGoal,
                    ratio <= kGoal ? "met" : "missed");
    }
    benchmark::Shutdown();
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
