// Player frames of a battle screen (200 plain sprites, a battle controller, a party of five) with the
// battle HUD bar shown (the point counter and four idle portraits: faces, hit-point texts, health bars)
// against the same frames with the bar hidden, in a started engine on the headless OpenGL ES device. One
// item = one frame. The machine is shared, so the goal's ratio comes from one benchmark that runs a block
// of frames with the HUD and a block without it in turn (the order swapped every iteration), times each
// block and takes the median of the pairs' ratios. Prints that ratio (the goal: a frame with the HUD
// takes at most 1.05 times one without it). The bench data has no font, so the texts keep their strings
// but draw no glyphs: the figure covers the HUD's sprites, behaviours and text updates.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Classes/EngineAssembly.h"
#include "Runtime/Foundation/Utility/CommandLine.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Player/Startup/EngineShutdown.h"
#include "Runtime/Player/Startup/PlayerFrame.h"
#include "Runtime/Player/Startup/RuntimeStatic.h"
#include "bench/Support/BenchEngine.h"
#include "bench/Support/RateReporter.h"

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
    MonoBoolean value = shown ? 1 : 0;
    void* arguments[] = {&value};
    MonoObject* exception = nullptr;
    mono_runtime_invoke(g_SetHudShown, nullptr, arguments, &exception);
    return exception == nullptr;
}

bool RunBlock()
{
    for (int i = 0; i < kFramesPerRun; ++i)
        if (PlayerRunFrameUntilQuit() != kPlayerFrameRan)
            return false;
    return true;
}

void RunFrames(benchmark::State& state, bool shown)
{
    if (!SetHudShown(shown))
    {
        state.SkipWithError("the HUD could not be switched");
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

void BM_FramesWithTheHud(benchmark::State& state)
{
    RunFrames(state, true);
}
BENCHMARK(BM_FramesWithTheHud)->Unit(benchmark::kMicrosecond);

void BM_FramesWithoutTheHud(benchmark::State& state)
{
    RunFrames(state, false);
}
BENCHMARK(BM_FramesWithoutTheHud)->Unit(benchmark::kMicrosecond);

// Seconds one block of frames takes with the HUD shown or not; negative when a frame did not run.
double TimeBlock(bool shown)
{
    if (!SetHudShown(shown))
        return -1.0;
    const auto start = std::chrono::steady_clock::now();
    const bool ran = RunBlock();
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    return ran ? taken.count() : -1.0;
}

void BM_HudAndPlainInTurn(benchmark::State& state)
{
    std::vector<double> ratios;
    bool hudFirst = true;
    for (auto _ : state)
    {
        const double first = TimeBlock(hudFirst);
        const double second = TimeBlock(!hudFirst);
        if (first <= 0.0 || second <= 0.0)
        {
            state.SkipWithError("the player did not run a frame");
            return;
        }
        ratios.push_back(hudFirst ? first / second : second / first);
        hudFirst = !hudFirst;
    }
    state.SetItemsProcessed(state.iterations() * kFramesPerRun);
    // The median pair: a burst of load from the shared machine lands in one pair, not in the figure.
    std::sort(ratios.begin(), ratios.end());
    g_PairedRatio = ratios.empty() ? 0.0 : ratios[ratios.size() / 2];
    state.counters["hud_over_plain"] = g_PairedRatio;
}
BENCHMARK(BM_HudAndPlainInTurn)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_HUD_BENCH_DATA_DIR;
    SetupArgv(argc, argv);
    if (!StartBenchEngine(data))
    {
        std::fprintf(stderr, "the engine did not start on %s\n", data.c_str());
        return 1;
    }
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

    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (g_PairedRatio > 0.0)
        std::printf("frame with the HUD and %d idle portraits / frame without it, median of pairs in turn: %.3f (goal "
                    "<= %.2f: %s)\n",
                    kPortraits, g_PairedRatio, kGoal, g_PairedRatio <= kGoal ? "met" : "missed");
    benchmark::Shutdown();
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
