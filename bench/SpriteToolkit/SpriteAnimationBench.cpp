// Player frames of 200 plain sprites drawn by one camera whose animators loop a clip (a sprite switches
// only when its frame changes: every sixth frame) against the same frames with the animators off, in a
// started engine with the player's internal calls, on the player's OpenGL ES 3.0 device (see
// BenchDevice.h for what its driver leaves out). One item = one frame; the rates are of the main
// thread's CPU time. Prints the ratio of the two (the goal: an animated frame takes at most 1.2 times a
// still one). The machine is shared and its load changes from second to second, so the goal's ratio is
// also taken from one benchmark that times a block of animated frames and a block of still frames in
// turn (the order swapped every iteration): both sides see the same load. For scale it also prints the
// animators' managed steps (with their sprite switches) called from managed code, without the player.
#include <chrono>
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
#include "bench/Support/ManagedBenchLoop.h"
#include "bench/Support/RateReporter.h"

// The collector's count of every byte it has handed out in this process.
extern "C" size_t GC_get_total_bytes(void);

namespace
{
const int kSprites = 200;
const int kFramesPerRun = 60;
const double kGoal = 1.2;

MonoMethod* g_SetAnimated = nullptr;
MonoMethod* g_StepAll = nullptr;
// Seconds of one still frame in the paired run.
double g_StillFrameSeconds = 0.0;
// Animated time over still time of the last run of the paired benchmark; 0 before it ran.
double g_PairedRatio = 0.0;

bool SetAnimated(bool animated)
{
    MonoBoolean value = animated ? 1 : 0;
    void* arguments[] = {&value};
    MonoObject* exception = nullptr;
    mono_runtime_invoke(g_SetAnimated, nullptr, arguments, &exception);
    return exception == nullptr;
}

void RunFrames(benchmark::State& state, bool animated)
{
    if (!SetAnimated(animated))
    {
        state.SkipWithError("the animators could not be switched");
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

// Managed bytes allocated by one run of frames; size_t(-1) when a frame did not run.
size_t BytesAllocated(bool animated)
{
    if (!SetAnimated(animated))
        return size_t(-1);
    const size_t before = GC_get_total_bytes();
    for (int i = 0; i < kFramesPerRun; ++i)
        if (PlayerRunFrameUntilQuit() != kPlayerFrameRan)
            return size_t(-1);
    return GC_get_total_bytes() - before;
}

void BM_FramesOfAnimatedSprites(benchmark::State& state)
{
    RunFrames(state, true);
}
BENCHMARK(BM_FramesOfAnimatedSprites)->Unit(benchmark::kMicrosecond);

void BM_FramesOfStillSprites(benchmark::State& state)
{
    RunFrames(state, false);
}
BENCHMARK(BM_FramesOfStillSprites)->Unit(benchmark::kMicrosecond);

// Seconds one block of frames takes, animated or not; negative when a frame did not run.
double TimeBlock(bool animated)
{
    if (!SetAnimated(animated))
        return -1.0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFramesPerRun; ++i)
        if (PlayerRunFrameUntilQuit() != kPlayerFrameRan)
            return -1.0;
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    return taken.count();
}

void BM_AnimatedAndStillInTurn(benchmark::State& state)
{
    double animated = 0.0;
    double still = 0.0;
    bool animatedFirst = true;
    for (auto _ : state)
    {
        const double first = TimeBlock(animatedFirst);
        const double second = TimeBlock(!animatedFirst);
        if (first < 0.0 || second < 0.0)
        {
            state.SkipWithError("the player did not run a frame");
            return;
        }
        animated += animatedFirst ? first : second;
        still += animatedFirst ? second : first;
        animatedFirst = !animatedFirst;
    }
    state.SetItemsProcessed(state.iterations() * kFramesPerRun);
    g_PairedRatio = still > 0.0 ? animated / still : 0.0;
    g_StillFrameSeconds = still / (double(state.iterations()) * kFramesPerRun);
    state.counters["animated_over_still"] = g_PairedRatio;
}
BENCHMARK(BM_AnimatedAndStillInTurn)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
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
    MonoClass* loops = GetMonoManager().FindClass("AnimationBenchLoops.dll", "NorvoBench", "AnimationBenchLoops");
    MonoMethod* prepare = loops ? mono_class_get_method_from_name(loops, "Prepare", 1) : nullptr;
    g_SetAnimated = loops ? mono_class_get_method_from_name(loops, "SetAnimated", 1) : nullptr;
    g_StepAll = loops ? mono_class_get_method_from_name(loops, "StepAll", 1) : nullptr;
    int count = kSprites;
    void* arguments[] = {&count};
    MonoObject* exception = nullptr;
    MonoObject* playing = prepare ? mono_runtime_invoke(prepare, nullptr, arguments, &exception) : nullptr;
    if (!g_SetAnimated || !g_StepAll || !playing || exception ||
        *static_cast<int*>(mono_object_unbox(playing)) != kSprites)
    {
        std::fprintf(stderr, "the managed loops or their animated sprites were not made from %s\n", data.c_str());
        return 1;
    }

    // Both kinds of frame once first, so the JIT's own allocations are behind us.
    BytesAllocated(true);
    BytesAllocated(false);
    const size_t animatedBytes = BytesAllocated(true);
    std::printf("managed bytes allocated by %d frames: %zu animated, %zu still\n", kFramesPerRun, animatedBytes,
                BytesAllocated(false));

    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double animated = reporter.Rate("BM_FramesOfAnimatedSprites");
    const double still = reporter.Rate("BM_FramesOfStillSprites");
    if (animated > 0.0 && still > 0.0)
    {
        // Time per frame is the inverse of the rate.
        const double ratio = still / animated;
        std::printf("animated frame / still frame, one after the other: %.2f (for scale)\n", ratio);
    }
    if (g_PairedRatio > 0.0)
        std::printf("animated frame / still frame, in turn: %.3f (goal <= %.1f: %s)\n", g_PairedRatio, kGoal,
                    g_PairedRatio <= kGoal ? "met" : "missed");
    // Last, as it moves the clips on.
    const int kSteppedFrames = 2000;
    const double stepSeconds = TimeManagedFrames(g_StepAll, kSteppedFrames) / kSteppedFrames;
    if (stepSeconds > 0.0 && g_StillFrameSeconds > 0.0)
        std::printf("the %d animators' managed steps alone, without the player's call into each: %.2f us a frame, "
                    "%.1f%% of a still frame (%.0f us; for scale)\n",
                    kSprites, stepSeconds * 1e6, 100.0 * stepSeconds / g_StillFrameSeconds, g_StillFrameSeconds * 1e6);
    benchmark::Shutdown();
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
