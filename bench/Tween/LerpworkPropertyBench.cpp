// A frame of 1,000 localPosition tweens (the manager's pass: tweeners, plug-ins and the bound Transform
// writes) against a script loop that eases the same 1,000 positions with the same ease and sets them
// itself, in a started engine; beside them the barest tween library the runtime allows, written apart from
// Lerpwork (tween objects in a list, a virtual step each, the ease a kind written out, one clock, in float as
// the plain lerp loop; see PropertyTweenLoops.cs), and a frame of 1,000 tweens of a member that only reflection
// reaches. One item = one object moved. Beside the script loop, a plain float lerp loop: the same quadratic ease-out
// and sets written in float without an ease call, the plainest script. Prints the ratio of the tween frame to the
// script frame and to the plain lerp (the goal for each is at most 1.5), the barest tweens' ratio to the plain lerp
// (the floor any tween library pays here) and the managed bytes each frame allocates. The tween frame and the
// barest tweens' are also timed against the plain lerp in turn, blocks of each side swapped every iteration, so
// that both sides of those ratios see the same load of a shared machine.
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "Classes/EngineAssembly.h"
#include "Runtime/Foundation/Utility/CommandLine.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Player/Startup/EngineShutdown.h"
#include "Runtime/Player/Startup/RuntimeStatic.h"
#include "bench/Support/BenchEngine.h"
#include "bench/Support/ManagedBenchLoop.h"
#include "bench/Support/RateReporter.h"

namespace
{
const int kObjects = 1000;
const int kFramesPerRun = 20;
const double kGoal = 1.5;

MonoMethod* g_TweenFrames = nullptr;
MonoMethod* g_ScriptFrames = nullptr;
MonoMethod* g_PlainLerpFrames = nullptr;
MonoMethod* g_ReflectiveTweenFrames = nullptr;
MonoMethod* g_BareTweenFrames = nullptr;

void RunFrames(benchmark::State& state, MonoMethod* loop)
{
    int frames = kFramesPerRun;
    void* arguments[] = {&frames};
    RunManagedLoop(state, loop, arguments, kFramesPerRun * kObjects);
}

void BM_LocalPositionTweenFrame(benchmark::State& state)
{
    RunFrames(state, g_TweenFrames);
}
BENCHMARK(BM_LocalPositionTweenFrame)->Unit(benchmark::kMicrosecond);

void BM_ScriptEasedLocalPositionFrame(benchmark::State& state)
{
    RunFrames(state, g_ScriptFrames);
}
BENCHMARK(BM_ScriptEasedLocalPositionFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainFloatLerpFrame(benchmark::State& state)
{
    RunFrames(state, g_PlainLerpFrames);
}
BENCHMARK(BM_PlainFloatLerpFrame)->Unit(benchmark::kMicrosecond);

void BM_BareTweenObjectsFrame(benchmark::State& state)
{
    RunFrames(state, g_BareTweenFrames);
}
BENCHMARK(BM_BareTweenObjectsFrame)->Unit(benchmark::kMicrosecond);

void BM_TweenAndPlainLerpFramesInTurn(benchmark::State& state)
{
    state.counters["tween_over_plain_lerp"] =
        RunManagedLoopsInTurn(state, g_TweenFrames, g_PlainLerpFrames, kFramesPerRun);
}
BENCHMARK(BM_TweenAndPlainLerpFramesInTurn)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_BareTweensAndPlainLerpFramesInTurn(benchmark::State& state)
{
    state.counters["bare_over_plain_lerp"] =
        RunManagedLoopsInTurn(state, g_BareTweenFrames, g_PlainLerpFrames, kFramesPerRun);
}
BENCHMARK(BM_BareTweensAndPlainLerpFramesInTurn)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_ReflectiveMemberTweenFrame(benchmark::State& state)
{
    RunFrames(state, g_ReflectiveTweenFrames);
}
BENCHMARK(BM_ReflectiveMemberTweenFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_TWEEN_BENCH_DATA_DIR;
    SetupArgv(argc, argv);
    if (!StartBenchEngine(data))
    {
        std::fprintf(stderr, "the engine did not start on %s\n", data.c_str());
        return 1;
    }
    MonoClass* loops = GetMonoManager().FindClass("LerpworkBenchLoops.dll", "NorvoBench", "PropertyTweenLoops");
    MonoMethod* prepare = loops ? mono_class_get_method_from_name(loops, "Prepare", 1) : nullptr;
    g_TweenFrames = loops ? mono_class_get_method_from_name(loops, "TweenFrames", 1) : nullptr;
    g_ScriptFrames = loops ? mono_class_get_method_from_name(loops, "ScriptFrames", 1) : nullptr;
    g_PlainLerpFrames = loops ? mono_class_get_method_from_name(loops, "PlainLerpFrames", 1) : nullptr;
    g_ReflectiveTweenFrames = loops ? mono_class_get_method_from_name(loops, "ReflectiveTweenFrames", 1) : nullptr;
    g_BareTweenFrames = loops ? mono_class_get_method_from_name(loops, "BareTweenFrames", 1) : nullptr;
    int count = kObjects;
    void* arguments[] = {&count};
    MonoObject* exception = nullptr;
    MonoObject* registered = prepare ? mono_runtime_invoke(prepare, nullptr, arguments, &exception) : nullptr;
    if (!g_TweenFrames || !g_ScriptFrames || !g_PlainLerpFrames || !g_ReflectiveTweenFrames || !g_BareTweenFrames ||
        !registered || exception || *static_cast<int*>(mono_object_unbox(registered)) != 2 * kObjects)
    {
        std::fprintf(stderr, "the managed loops or their tweens were not made from %s\n", data.c_str());
        return 1;
    }

    // Each loop once first, so the JIT's own allocations are behind us.
    ManagedBytesAllocated(g_TweenFrames, 1);
    ManagedBytesAllocated(g_ScriptFrames, 1);
    ManagedBytesAllocated(g_ReflectiveTweenFrames, 1);
    std::printf("managed bytes allocated by 100 frames: %zu of localPosition tweens (script: %zu; reflective "
                "member tweens: %zu)\n",
                ManagedBytesAllocated(g_TweenFrames, 100), ManagedBytesAllocated(g_ScriptFrames, 100),
                ManagedBytesAllocated(g_ReflectiveTweenFrames, 100));

    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double tween = reporter.Rate("BM_LocalPositionTweenFrame");
    const double script = reporter.Rate("BM_ScriptEasedLocalPositionFrame");
    const double plainLerp = reporter.Rate("BM_PlainFloatLerpFrame");
    const double reflective = reporter.Rate("BM_ReflectiveMemberTweenFrame");
    const double bare = reporter.Rate("BM_BareTweenObjectsFrame");
    if (tween > 0.0 && script > 0.0)
    {
        const double ratio = script / tween;
        std::printf("localPosition tween frame / script frame: %.2f (goal <= %.1f: %s)\n", ratio, kGoal,
                    ratio <= kGoal ? "met" : "missed");
    }
    if (tween > 0.0 && plainLerp > 0.0)
        std::printf("localPosition tween frame / plain float lerp frame: %.2f (goal <= %.1f: %s)\n", plainLerp / tween,
                    kGoal, plainLerp / tween <= kGoal ? "met" : "missed");
    if (bare > 0.0 && plainLerp > 0.0 && tween > 0.0)
        std::printf("the barest tween objects' frame / plain float lerp frame: %.2f (the floor); tween frame / it: "
                    "%.2f\n",
                    plainLerp / bare, bare / tween);
    if (reflective > 0.0 && script > 0.0)
        std::printf("reflective member tween frame / script frame: %.2f (no goal)\n", script / reflective);
    benchmark::Shutdown();
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
