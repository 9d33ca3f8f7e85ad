// Player frames of a HUD screen of 200 sprites, each kept on screen by a screen clamp, none of them
// moving, against the same frames with the clamps switched off (the same sprites drawn), in a started
// engine on the headless OpenGL ES device. One item = one frame. The machine is shared, so the goal's
// ratio comes from one benchmark that runs a block of clamped frames and a block of plain frames in turn
// (the order swapped every iteration) and times each block. Prints that ratio (the goal: a clamped frame
// takes at most 1.05 times a plain one).
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Player/Startup/PlayerFrame.h"
#include "bench/Support/BenchEngine.h"
#include "bench/Support/FrameBenchPair.h"

namespace
{
const int kFramesPerRun = 60;
const int kClamps = 200;
const double kGoal = 1.05;

MonoMethod* g_SetClampsEnabled = nullptr;
double g_PairedRatio = 0.0;

// The clamps switched as asked and a few frames run untimed.
bool Settle(bool clamped)
{
    if (!InvokeWithBool(g_SetClampsEnabled, clamped))
        return false;
    for (int i = 0; i < 10; ++i)
        if (PlayerRunFrameUntilQuit() != kPlayerFrameRan)
            return false;
    return true;
}

const FramePair kClampedFrames = {
    Settle, "the player did not run a frame", "clamped_over_plain", PairRatio::SumOfBlocks, kFramesPerRun, nullptr};

void BM_FramesWithStillClamps(benchmark::State& state)
{
    RunFrameSide(state, kClampedFrames, true);
}
BENCHMARK(BM_FramesWithStillClamps)->Unit(benchmark::kMicrosecond);

void BM_FramesWithoutClamps(benchmark::State& state)
{
    RunFrameSide(state, kClampedFrames, false);
}
BENCHMARK(BM_FramesWithoutClamps)->Unit(benchmark::kMicrosecond);

void BM_ClampedAndPlainInTurn(benchmark::State& state)
{
    g_PairedRatio = RunFramesInTurn(state, kClampedFrames).ratio;
}
BENCHMARK(BM_ClampedAndPlainInTurn)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_SCREEN_CLAMP_BENCH_DATA_DIR;
    if (!StartFrameBench(argc, argv, data, [](const std::string& folder) { return StartBenchEngine(folder); }))
        return 1;
    MonoClass* loops = GetMonoManager().FindClass("ScreenClampBenchLoops.dll", "NorvoBench", "ScreenClampBenchLoops");
    MonoMethod* prepare = loops ? mono_class_get_method_from_name(loops, "Prepare", 0) : nullptr;
    MonoMethod* shifted = loops ? mono_class_get_method_from_name(loops, "Shifted", 0) : nullptr;
    g_SetClampsEnabled = loops ? mono_class_get_method_from_name(loops, "SetClampsEnabled", 1) : nullptr;
    MonoObject* exception = nullptr;
    MonoObject* made = prepare ? mono_runtime_invoke(prepare, nullptr, nullptr, &exception) : nullptr;
    if (!g_SetClampsEnabled || !shifted || !made || exception || *static_cast<int*>(mono_object_unbox(made)) != kClamps)
    {
        std::fprintf(stderr, "the managed loops or their clamps were not made from %s\n", data.c_str());
        return 1;
    }
    if (!Settle(true))
    {
        std::fprintf(stderr, "the player did not run a frame\n");
        return 1;
    }
    std::printf("%d clamps, %d holders shifted (goal 0: every sprite is inside the margins)\n", kClamps,
                InvokeForInt(shifted));

    RunFrameBenchmarks(&argc, argv);
    PrintPairedGoal("frame with " + std::to_string(kClamps) + " still clamps / frame without them, in turn",
                    g_PairedRatio, kGoal);
    return StopFrameBench();
}
