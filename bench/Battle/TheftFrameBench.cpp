// Player frames of a battle screen (200 plain sprites drawn by one camera, a party leader) with 20 item
// carriers stealing over and over (each theft plays the steal clip, polls its frames, tweens the pooled
// grabber's length out and back, holds, and fades the carrier out or in), against the same frames with
// the thefts stopped and the carriers idle, in a started engine on the headless OpenGL ES device. One
// item = one frame.
// The machine is shared and its load changes from second to second, so the goal's ratio comes from one
// benchmark that runs a block of frames with the thefts and a block without in turn (the order swapped
// every iteration) and times each block: both sides see the same load. Prints that ratio (the goal: a
// frame with the thefts takes at most 1.05 times one without them) and the managed bytes a block of
// each side allocates (for scale: every theft makes its wait objects and tweens). For scale as well, the
// same in turn with 20 sequences that only wait a frame: what the player's resumption of any move's
// sequence costs, before the move does anything.
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "bench/Support/BenchEngine.h"
#include "bench/Support/FrameBenchPair.h"

namespace
{
const int kSprites = 200;
const int kCarriers = 20;
const int kFramesPerRun = 60;
const double kGoal = 1.05;

MonoMethod* g_SetThefts = nullptr;
MonoMethod* g_SetBare = nullptr;
MonoMethod* g_Completed = nullptr;
// The last run of the paired benchmark: time with the thefts over plain time; 0 before it ran.
PairedFrames g_Paired = {0.0, 0.0};
PairedFrames g_PairedBare = {0.0, 0.0};

bool SetThefts(bool thefts)
{
    return InvokeWithBool(g_SetThefts, thefts);
}

bool SetBare(bool bare)
{
    return InvokeWithBool(g_SetBare, bare);
}

const FramePair kTheftFrames = {
    SetThefts, "the thefts could not be switched", "thefts_over_plain", PairRatio::SumOfBlocks, kFramesPerRun, nullptr};
const FramePair kBareFrames = {
    SetBare, "the sequences could not be switched", "bare_over_plain", PairRatio::SumOfBlocks, kFramesPerRun, nullptr};

void BM_FramesWithThefts(benchmark::State& state)
{
    RunFrameSide(state, kTheftFrames, true);
}
BENCHMARK(BM_FramesWithThefts)->Unit(benchmark::kMicrosecond);

void BM_FramesWithoutThefts(benchmark::State& state)
{
    RunFrameSide(state, kTheftFrames, false);
}
BENCHMARK(BM_FramesWithoutThefts)->Unit(benchmark::kMicrosecond);

void BM_TheftsAndPlainInTurn(benchmark::State& state)
{
    g_Paired = RunFramesInTurn(state, kTheftFrames);
}
BENCHMARK(BM_TheftsAndPlainInTurn)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

void BM_BareSequencesAndPlainInTurn(benchmark::State& state)
{
    g_PairedBare = RunFramesInTurn(state, kBareFrames);
}
BENCHMARK(BM_BareSequencesAndPlainInTurn)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_BATTLE_BENCH_DATA_DIR;
    if (!StartFrameBench(argc, argv, data, [](const std::string& folder) { return StartBenchEngine(folder); }))
        return 1;
    MonoClass* loops = GetMonoManager().FindClass("TheftBenchLoops.dll", "NorvoBench", "TheftBenchLoops");
    MonoMethod* prepare = loops ? mono_class_get_method_from_name(loops, "Prepare", 2) : nullptr;
    g_SetThefts = loops ? mono_class_get_method_from_name(loops, "SetThefts", 1) : nullptr;
    g_SetBare = loops ? mono_class_get_method_from_name(loops, "SetBareSequences", 1) : nullptr;
    g_Completed = loops ? mono_class_get_method_from_name(loops, "Completed", 0) : nullptr;
    int sprites = kSprites;
    int carriers = kCarriers;
    void* arguments[] = {&sprites, &carriers};
    MonoObject* exception = nullptr;
    MonoObject* ready = prepare ? mono_runtime_invoke(prepare, nullptr, arguments, &exception) : nullptr;
    if (!g_SetThefts || !g_SetBare || !g_Completed || !ready || exception ||
        *static_cast<int*>(mono_object_unbox(ready)) != kCarriers)
    {
        std::fprintf(stderr, "the managed loops or their carriers were not made from %s\n", data.c_str());
        return 1;
    }

    // Both kinds of frame once first, so the JIT's own allocations are behind us.
    FrameBlockManagedBytes(kTheftFrames, true);
    FrameBlockManagedBytes(kTheftFrames, false);
    const size_t theftBytes = FrameBlockManagedBytes(kTheftFrames, true);
    std::printf("managed bytes allocated by %d whole frames: %zu with %d carriers stealing, %zu without\n",
                kFramesPerRun, theftBytes, kCarriers, FrameBlockManagedBytes(kTheftFrames, false));

    RunFrameBenchmarks(&argc, argv);
    PrintPairedGoal("frame with " + std::to_string(kCarriers) + " thefts / frame without them, in turn", g_Paired.ratio,
                    kGoal);
    if (g_PairedBare.ratio > 0.0)
        std::printf("for scale: frame with %d sequences that only wait a frame / frame without them, in turn: %.3f\n",
                    kCarriers, g_PairedBare.ratio);
    std::printf("thefts run to their end: %d (each takes about 2.3 s of game time)\n", InvokeForInt(g_Completed));
    return StopFrameBench();
}
