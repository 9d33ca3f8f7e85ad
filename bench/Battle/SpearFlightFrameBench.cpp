// Player frames of a battle screen (200 plain sprites drawn by one camera, eight enemies) with 20 still
// spears in flight testing their circles for enemies every frame, against the same frames with the
// spears' behaviours disabled, in a started engine on the headless OpenGL ES device. One item = one frame.
// The machine is shared and its load changes from second to second, so the goal's ratio comes from one
// benchmark that runs a block of frames with the spears and a block without in turn (the order swapped
// every iteration) and times each block: both sides see the same load. Prints that ratio (the goal: a
// frame with the spears takes at most 1.05 times one without them), and the managed bytes the spears'
// per-frame updates allocate when called alone (each circle test answers a new array of colliders).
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
#include "bench/Support/BenchEngine.h"
#include "bench/Support/ManagedBenchLoop.h"
#include "bench/Support/RateReporter.h"

// The collector's count of every byte it has handed out in this process.
extern "C" size_t GC_get_total_bytes(void);

namespace
{
const int kSprites = 200;
const int kSpears = 20;
const int kFramesPerRun = 60;
const double kGoal = 1.05;

MonoMethod* g_SetFlying = nullptr;
MonoMethod* g_Reports = nullptr;
MonoMethod* g_UpdateSpears = nullptr;
// Time with the spears over plain time of the last run of the paired benchmark; 0 before it ran.
double g_PairedRatio = 0.0;
// Seconds of one plain frame in that run.
double g_PlainFrameSeconds = 0.0;

bool SetSpears(bool spears)
{
    MonoBoolean value = spears ? 1 : 0;
    void* arguments[] = {&value};
    MonoObject* exception = nullptr;
    mono_runtime_invoke(g_SetFlying, nullptr, arguments, &exception);
    return exception == nullptr;
}

bool RunBlock()
{
    for (int i = 0; i < kFramesPerRun; ++i)
        if (PlayerRunFrameUntilQuit() != kPlayerFrameRan)
            return false;
    return true;
}

void RunFrames(benchmark::State& state, bool spears)
{
    if (!SetSpears(spears))
    {
        state.SkipWithError("the spears could not be switched");
        return;
    }
    for (auto _ : state)
        if (!RunBlock())
        {
            state.SkipWithError("the player did not run a frame");
            return;
        }
    state.SetItemsProcessed(state.iterations() * kFramesPerRun);
}

void BM_FramesWithFlyingSpears(benchmark::State& state)
{
    RunFrames(state, true);
}
BENCHMARK(BM_FramesWithFlyingSpears)->Unit(benchmark::kMicrosecond);

void BM_FramesWithoutSpears(benchmark::State& state)
{
    RunFrames(state, false);
}
BENCHMARK(BM_FramesWithoutSpears)->Unit(benchmark::kMicrosecond);

// Seconds one block of frames takes with the actions spears or not; negative when a frame did not run.
double TimeBlock(bool spears)
{
    if (!SetSpears(spears))
        return -1.0;
    const auto start = std::chrono::steady_clock::now();
    const bool ran = RunBlock();
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    return ran ? taken.count() : -1.0;
}

void BM_SpearsAndPlainInTurn(benchmark::State& state)
{
    double spears = 0.0;
    double plain = 0.0;
    bool spearsFirst = true;
    for (auto _ : state)
    {
        const double first = TimeBlock(spearsFirst);
        const double second = TimeBlock(!spearsFirst);
        if (first < 0.0 || second < 0.0)
        {
            state.SkipWithError("the player did not run a frame");
            return;
        }
        spears += spearsFirst ? first : second;
        plain += spearsFirst ? second : first;
        spearsFirst = !spearsFirst;
    }
    state.SetItemsProcessed(state.iterations() * kFramesPerRun);
    g_PairedRatio = plain > 0.0 ? spears / plain : 0.0;
    g_PlainFrameSeconds = plain / (double(state.iterations()) * kFramesPerRun);
    state.counters["spears_over_plain"] = g_PairedRatio;
}
BENCHMARK(BM_SpearsAndPlainInTurn)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// Managed bytes allocated by one block of frames; size_t(-1) when a frame did not run.
size_t BytesAllocated(bool spears)
{
    if (!SetSpears(spears))
        return size_t(-1);
    const size_t before = GC_get_total_bytes();
    if (!RunBlock())
        return size_t(-1);
    return GC_get_total_bytes() - before;
}

int Reports()
{
    MonoObject* exception = nullptr;
    MonoObject* open = mono_runtime_invoke(g_Reports, nullptr, nullptr, &exception);
    return open && !exception ? *static_cast<int*>(mono_object_unbox(open)) : -1;
}
} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_BATTLE_BENCH_DATA_DIR;
    SetupArgv(argc, argv);
    if (!StartBenchEngine(data))
    {
        std::fprintf(stderr, "the engine did not start on %s\n", data.c_str());
        return 1;
    }
    MonoClass* loops = GetMonoManager().FindClass("SpearBenchLoops.dll", "NorvoBench", "SpearBenchLoops");
    MonoMethod* prepare = loops ? mono_class_get_method_from_name(loops, "Prepare", 2) : nullptr;
    g_SetFlying = loops ? mono_class_get_method_from_name(loops, "SetFlying", 1) : nullptr;
    g_Reports = loops ? mono_class_get_method_from_name(loops, "Reports", 0) : nullptr;
    g_UpdateSpears = loops ? mono_class_get_method_from_name(loops, "UpdateSpears", 1) : nullptr;
    int sprites = kSprites;
    int spears = kSpears;
    void* arguments[] = {&sprites, &spears};
    MonoObject* exception = nullptr;
    MonoObject* open = prepare ? mono_runtime_invoke(prepare, nullptr, arguments, &exception) : nullptr;
    if (!g_SetFlying || !g_Reports || !g_UpdateSpears || !open || exception ||
        *static_cast<int*>(mono_object_unbox(open)) != kSpears)
    {
        std::fprintf(stderr, "the managed loops or their spears were not made from %s\n", data.c_str());
        return 1;
    }

    // Both kinds of frame once first, so the JIT's own allocations are behind us.
    BytesAllocated(true);
    BytesAllocated(false);
    SetSpears(true); // the updates alone do nothing unless the spears fly
    ManagedBytesAllocated(g_UpdateSpears, 2);
    std::printf("managed bytes allocated by the %d spears' updates of %d frames: %zu (goal 0)\n", kSpears,
                kFramesPerRun, ManagedBytesAllocated(g_UpdateSpears, kFramesPerRun));
    const size_t spearBytes = BytesAllocated(true);
    std::printf("managed bytes allocated by %d whole frames: %zu with the spears flying, %zu without\n", kFramesPerRun,
                spearBytes, BytesAllocated(false));

    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (g_PairedRatio > 0.0)
        std::printf("frame with %d flying spears / frame without them, in turn: %.3f (goal <= %.2f: %s)\n", kSpears,
                    g_PairedRatio, kGoal, g_PairedRatio <= kGoal ? "met" : "missed");
    SetSpears(true);
    const double updateSeconds = TimeManagedFrames(g_UpdateSpears, 10000) / 10000;
    if (updateSeconds > 0.0 && g_PlainFrameSeconds > 0.0)
        std::printf(
            "the %d spears' managed work alone: %.2f us a frame, %.1f%% of a plain frame (%.0f us; for scale)\n",
            kSpears, updateSeconds * 1e6, 100.0 * updateSeconds / g_PlainFrameSeconds, g_PlainFrameSeconds * 1e6);
    std::printf("characters reported: %d (each spear over an enemy reports it once a flight)\n", Reports());
    benchmark::Shutdown();
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
