// Player frames of a battle screen (200 plain sprites, a battle controller, a party of five) with the
// battle HUD bar shown (the point counter and four idle portraits: faces, hit-point texts, health bars)
// against the same frames with the bar hidden, in a started engine on the headless OpenGL ES device. One
// item = one frame. The machine is shared, so the goal's ratio comes from one benchmark that runs a block
// of frames with the HUD and a block without it in turn (the order swapped every iteration), times each
// block and takes the median of the pairs' ratios. Prints that ratio (the goal: a frame with the HUD
// takes at most 1.05 times one without it). The bench data has no font, so the texts keep their strings
// but draw no glyphs: the figure covers the HUD's sprites, behaviours and text updates.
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
const int kPortraits = 4;
const int kFramesPerRun = 60;
const double kGoal = 1.05;

MonoMethod* g_SetHudShown = nullptr;
// HUD time over plain time of the last run of the paired benchmark; 0 before it ran.
double g_PairedRatio = 0.0;

bool SetHudShown(bool shown)
{
    return InvokeWithBool(g_SetHudShown, shown);
}

const FramePair kHudFrames = {
    SetHudShown, "the HUD could not be switched", "hud_over_plain", PairRatio::MedianOfPairs, kFramesPerRun, nullptr};

void BM_FramesWithTheHud(benchmark::State& state)
{
    RunFrameSide(state, kHudFrames, true);
}
BENCHMARK(BM_FramesWithTheHud)->Unit(benchmark::kMicrosecond);

void BM_FramesWithoutTheHud(benchmark::State& state)
{
    RunFrameSide(state, kHudFrames, false);
}
BENCHMARK(BM_FramesWithoutTheHud)->Unit(benchmark::kMicrosecond);

void BM_HudAndPlainInTurn(benchmark::State& state)
{
    g_PairedRatio = RunFramesInTurn(state, kHudFrames).ratio;
}
BENCHMARK(BM_HudAndPlainInTurn)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_HUD_BENCH_DATA_DIR;
    if (!StartFrameBench(argc, argv, data, [](const std::string& folder) { return StartBenchEngine(folder); }))
        return 1;
    MonoClass* loops = GetMonoManager().FindClass("HudBenchLoops.dll", "NorvoBench", "HudBenchLoops");
    MonoMethod* prepare = loops ? mono_class_get_method_from_name(loops, "Prepare", 1) : nullptr;
    g_SetHudShown = loops ? mono_class_get_method_from_name(loops, "SetHudShown", 1) : nullptr;
    int sprites = kSprites;
    void* arguments[] = {&sprites};
    MonoObject* exception = nullptr;
    MonoObject* portraits = prepare ? mono_runtime_invoke(prepare, nullptr, arguments, &exception) : nullptr;
    if (!g_SetHudShown || !portraits || exception || *static_cast<int*>(mono_object_unbox(portraits)) != kPortraits)
    {
        std::fprintf(stderr, "the managed loops or their HUD were not made from %s\n", data.c_str());
        return 1;
    }

    RunFrameBenchmarks(&argc, argv);
    PrintPairedGoal("frame with the HUD and " + std::to_string(kPortraits) +
                        " idle portraits / frame without it, median of pairs in turn",
                    g_PairedRatio, kGoal);
    return StopFrameBench();
}
