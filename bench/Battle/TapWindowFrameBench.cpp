// Player frames of a battle screen (200 plain sprites drawn by one camera and a battle controller) with 30
// actions polling their open tap windows against the same frames with the actions' behaviours disabled,
// in a started engine on the headless OpenGL ES device. One item = one frame.
// The machine is shared and its load changes from second to second, so the goal's ratio comes from one
// benchmark that runs a block of polling frames and a block of plain frames in turn (the order swapped
// every iteration) and times each block: both sides see the same load. Prints that ratio (the goal: a
// frame with the actions takes at most 1.05 times one without them). The frame itself allocates managed
// memory (the engine's and the sprites' own), so the actions' allocations (the goal is none) are counted
// on their per-frame messages called alone, as many times as the frames call them.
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
const int kActions = 30;
const int kFramesPerRun = 60;
const double kGoal = 1.05;

MonoMethod* g_SetPolling = nullptr;
MonoMethod* g_OpenWindows = nullptr;
MonoMethod* g_PollWindows = nullptr;
// Polling time over plain time of the last run of the paired benchmark; 0 before it ran.
double g_PairedRatio = 0.0;
// Seconds of one plain frame in that run.
double g_PlainFrameSeconds = 0.0;

bool SetPolling(bool polling)
{
    MonoBoolean value = polling ? 1 : 0;
    void* arguments[] = {&value};
    MonoObject* exception = nullptr;
    mono_runtime_invoke(g_SetPolling, nullptr, arguments, &exception);
    return exception == nullptr;
}

bool RunBlock()
{
    for (int i = 0; i < kFramesPerRun; ++i)
        if (PlayerRunFrameUntilQuit() != kPlayerFrameRan)
            return false;
    return true;
}

void RunFrames(benchmark::State& state, bool polling)
{
    if (!SetPolling(polling))
    {
        state.SkipWithError("the actions could not be switched");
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

void BM_FramesWithPollingActions(benchmark::State& state)
{
    RunFrames(state, true);
}
BENCHMARK(BM_FramesWithPollingActions)->Unit(benchmark::kMicrosecond);

void BM_FramesWithoutActions(benchmark::State& state)
{
    RunFrames(state, false);
}
BENCHMARK(BM_FramesWithoutActions)->Unit(benchmark::kMicrosecond);

// Seconds one block of frames takes with the actions polling or not; negative when a frame did not run.
double TimeBlock(bool polling)
{
    if (!SetPolling(polling))
        return -1.0;
    const auto start = std::chrono::steady_clock::now();
    const bool ran = RunBlock();
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    return ran ? taken.count() : -1.0;
}

void BM_PollingAndPlainInTurn(benchmark::State& state)
{
    double polling = 0.0;
    double plain = 0.0;
    bool pollingFirst = true;
    for (auto _ : state)
    {
        const double first = TimeBlock(pollingFirst);
        const double second = TimeBlock(!pollingFirst);
        if (first < 0.0 || second < 0.0)
        {
            state.SkipWithError("the player did not run a frame");
            return;
        }
        polling += pollingFirst ? first : second;
        plain += pollingFirst ? second : first;
        pollingFirst = !pollingFirst;
    }
    state.SetItemsProcessed(state.iterations() * kFramesPerRun);
    g_PairedRatio = plain > 0.0 ? polling / plain : 0.0;
    g_PlainFrameSeconds = plain / (double(state.iterations()) * kFramesPerRun);
    state.counters["polling_over_plain"] = g_PairedRatio;
}
BENCHMARK(BM_PollingAndPlainInTurn)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// Managed bytes allocated by one block of frames; size_t(-1) when a frame did not run.
size_t BytesAllocated(bool polling)
{
    if (!SetPolling(polling))
        return size_t(-1);
    const size_t before = GC_get_total_bytes();
    if (!RunBlock())
        return size_t(-1);
    return GC_get_total_bytes() - before;
}

int OpenWindows()
{
    MonoObject* exception = nullptr;
    MonoObject* open = mono_runtime_invoke(g_OpenWindows, nullptr, nullptr, &exception);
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
    MonoClass* loops = GetMonoManager().FindClass("BattleBenchLoops.dll", "NorvoBench", "BattleBenchLoops");
    MonoMethod* prepare = loops ? mono_class_get_method_from_name(loops, "Prepare", 2) : nullptr;
    g_SetPolling = loops ? mono_class_get_method_from_name(loops, "SetPolling", 1) : nullptr;
    g_OpenWindows = loops ? mono_class_get_method_from_name(loops, "OpenWindows", 0) : nullptr;
    g_PollWindows = loops ? mono_class_get_method_from_name(loops, "PollWindows", 1) : nullptr;
    int sprites = kSprites;
    int actions = kActions;
    void* arguments[] = {&sprites, &actions};
    MonoObject* exception = nullptr;
    MonoObject* open = prepare ? mono_runtime_invoke(prepare, nullptr, arguments, &exception) : nullptr;
    if (!g_SetPolling || !g_OpenWindows || !g_PollWindows || !open || exception ||
        *static_cast<int*>(mono_object_unbox(open)) != kActions)
    {
        std::fprintf(stderr, "the managed loops or their actions were not made from %s\n", data.c_str());
        return 1;
    }

    // Both kinds of frame once first, so the JIT's own allocations are behind us.
    BytesAllocated(true);
    BytesAllocated(false);
    ManagedBytesAllocated(g_PollWindows, 2);
    std::printf("managed bytes allocated by the %d actions' polls of %d frames: %zu (goal 0)\n", kActions,
                kFramesPerRun, ManagedBytesAllocated(g_PollWindows, kFramesPerRun));
    const size_t pollingBytes = BytesAllocated(true);
    std::printf("managed bytes allocated by %d whole frames: %zu with the actions polling, %zu without\n",
                kFramesPerRun, pollingBytes, BytesAllocated(false));

    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (g_PairedRatio > 0.0)
        std::printf("frame with %d polling actions / frame without them, in turn: %.3f (goal <= %.2f: %s)\n", kActions,
                    g_PairedRatio, kGoal, g_PairedRatio <= kGoal ? "met" : "missed");
    // The actions' polls of one frame called alone, over many frames; negative when they threw.
    const double pollSeconds = TimeManagedFrames(g_PollWindows, 10000) / 10000;
    if (pollSeconds > 0.0 && g_PlainFrameSeconds > 0.0)
        std::printf(
            "the %d polls' managed work alone, without the player's call into each: %.2f us a frame, %.1f%% of a "
            "plain frame (%.0f us; for scale)\n",
            kActions, pollSeconds * 1e6, 100.0 * pollSeconds / g_PlainFrameSeconds, g_PlainFrameSeconds * 1e6);
    std::printf("windows still open after the runs: %d of %d\n", OpenWindows(), kActions);
    benchmark::Shutdown();
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
