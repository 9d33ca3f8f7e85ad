// Player frames of a battle screen (200 plain sprites drawn by one camera and a battle controller) with 30
// actions polling their open tap windows against the same frames with the actions' behaviours disabled,
// in a started engine on the headless OpenGL ES device. One item = one frame.
// The machine is shared and its load changes from second to second, so the goal's ratio comes from one
// benchmark that runs a block of polling frames and a block of plain frames in turn (the order swapped
// every iteration) and times each block: both sides see the same load. Prints that ratio (the goal: a
// frame with the actions takes at most 1.05 times one without them). The frame itself allocates managed
// memory (the engine's and the sprites' own), so the actions' allocations (the goal is none) are counted
// on their shared pass's per-frame message called alone, as many times as the frames call it.
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "bench/Support/BenchEngine.h"
#include "bench/Support/FrameBenchPair.h"
#include "bench/Support/ManagedBenchLoop.h"

namespace
{
const int kSprites = 200;
const int kActions = 30;
const int kFramesPerRun = 60;
const double kGoal = 1.05;

MonoMethod* g_SetPolling = nullptr;
MonoMethod* g_OpenWindows = nullptr;
MonoMethod* g_PollWindows = nullptr;
// The last run of the paired benchmark: polling time over plain time; 0 before it ran.
PairedFrames g_Paired = {0.0, 0.0};

bool SetPolling(bool polling)
{
    return InvokeWithBool(g_SetPolling, polling);
}

const FramePair kPollingFrames = {SetPolling,           "the actions could not be switched",
                                  "polling_over_plain", PairRatio::SumOfBlocks,
                                  kFramesPerRun,        nullptr};

void BM_FramesWithPollingActions(benchmark::State& state)
{
    RunFrameSide(state, kPollingFrames, true);
}
BENCHMARK(BM_FramesWithPollingActions)->Unit(benchmark::kMicrosecond);

void BM_FramesWithoutActions(benchmark::State& state)
{
    RunFrameSide(state, kPollingFrames, false);
}
BENCHMARK(BM_FramesWithoutActions)->Unit(benchmark::kMicrosecond);

void BM_PollingAndPlainInTurn(benchmark::State& state)
{
    g_Paired = RunFramesInTurn(state, kPollingFrames);
}
BENCHMARK(BM_PollingAndPlainInTurn)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_BATTLE_BENCH_DATA_DIR;
    if (!StartFrameBench(argc, argv, data, [](const std::string& folder) { return StartBenchEngine(folder); }))
        return 1;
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
    FrameBlockManagedBytes(kPollingFrames, true);
    FrameBlockManagedBytes(kPollingFrames, false);
    ManagedBytesAllocated(g_PollWindows, 2);
    std::printf("managed bytes allocated by the %d actions' polls of %d frames: %zu (goal 0)\n", kActions,
                kFramesPerRun, ManagedBytesAllocated(g_PollWindows, kFramesPerRun));
    const size_t pollingBytes = FrameBlockManagedBytes(kPollingFrames, true);
    std::printf("managed bytes allocated by %d whole frames: %zu with the actions polling, %zu without\n",
                kFramesPerRun, pollingBytes, FrameBlockManagedBytes(kPollingFrames, false));

    RunFrameBenchmarks(&argc, argv);
    PrintPairedGoal("frame with " + std::to_string(kActions) + " polling actions / frame without them, in turn",
                    g_Paired.ratio, kGoal);
    // The actions' polls of one frame called alone, over many frames; negative when they threw.
    const double pollSeconds = TimeManagedFrames(g_PollWindows, 10000) / 10000;
    if (pollSeconds > 0.0 && g_Paired.offFrameSeconds > 0.0)
        std::printf(
            "the %d polls' managed work alone, without the player's call into their pass: %.2f us a frame, %.1f%% of a "
            "plain frame (%.0f us; for scale)\n",
            kActions, pollSeconds * 1e6, 100.0 * pollSeconds / g_Paired.offFrameSeconds,
            g_Paired.offFrameSeconds * 1e6);
    std::printf("windows still open after the runs: %d of %d\n", InvokeForInt(g_OpenWindows), kActions);
    return StopFrameBench();
}
