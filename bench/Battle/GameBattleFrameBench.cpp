// Player frames of the game's own battle: its data folder as the build compiles it from the content
// sources, the first level started in the guard hall, where the battle against a slime and a bat runs
// (the party passes, the enemies strike), on the headless OpenGL ES device. One item = one frame. Reports
// the engine's CPU time per frame over blocks of 600 frames against the goal (4 ms); the rendering's
// share apart, as the ratio of drawn frames to the same frames with the camera off, both sides in turn
// in one run; and the managed bytes a block of 600 drawn frames allocates, per frame (the goal: none).
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Player/Startup/PlayerFrame.h"
#include "bench/Support/BenchDevice.h"
#include "bench/Support/FrameBenchPair.h"

namespace
{
const int kFramesPerBlock = 600;
const int kMaxFramesToBattle = 1200;
const double kGoalMilliseconds = 4.0;

MonoMethod* g_SetDrawn = nullptr;
PairedFrames g_Paired = {0.0, 0.0};

bool SetDrawn(bool drawn)
{
    return InvokeWithBool(g_SetDrawn, drawn);
}

const FramePair kBattleFrames = {
    SetDrawn, "the camera could not be switched", "drawn_over_undrawn", PairRatio::MedianOfPairs, kFramesPerBlock,
    nullptr};

void BM_BattleFramesDrawn(benchmark::State& state)
{
    RunFrameSide(state, kBattleFrames, true);
}
BENCHMARK(BM_BattleFramesDrawn)->Unit(benchmark::kMillisecond);

void BM_BattleFramesDrawnAndUndrawnInTurn(benchmark::State& state)
{
    g_Paired = RunFramesInTurn(state, kBattleFrames);
}
BENCHMARK(BM_BattleFramesDrawnAndUndrawnInTurn)->Unit(benchmark::kMillisecond)->MinTime(5.0);
} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_GAME_BATTLE_BENCH_DATA_DIR;
    if (!StartFrameBench(argc, argv, data, StartBenchEngineOnDevice))
        return 1;
    MonoClass* loops = GetMonoManager().FindClass("GameBattleBenchLoops.dll", "NorvoBench", "GameBattleBenchLoops");
    MonoMethod* prepare = loops ? mono_class_get_method_from_name(loops, "Prepare", 0) : nullptr;
    MonoMethod* inBattle = loops ? mono_class_get_method_from_name(loops, "InBattle", 0) : nullptr;
    g_SetDrawn = loops ? mono_class_get_method_from_name(loops, "SetDrawn", 1) : nullptr;
    MonoObject* exception = nullptr;
    if (prepare)
        mono_runtime_invoke(prepare, nullptr, nullptr, &exception);
    int frames = 0;
    while (prepare && inBattle && !exception && frames < kMaxFramesToBattle && InvokeForInt(inBattle) != 1)
    {
        if (PlayerRunFrameUntilQuit() != kPlayerFrameRan)
            break;
        ++frames;
    }
    if (!g_SetDrawn || exception || frames >= kMaxFramesToBattle || InvokeForInt(inBattle) != 1)
    {
        std::fprintf(stderr, "the game's battle did not start from %s (%d frames)\n", data.c_str(), frames);
        return 1;
    }

    RunFrameBenchmarks(&argc, argv);
    if (g_Paired.ratio > 0.0)
    {
        double drawnMilliseconds = g_Paired.offFrameSeconds * g_Paired.ratio * 1000.0;
        std::printf("engine CPU per battle frame, drawn: %.3f ms / goal %.1f ms = %.3f (goal <= 1.00: %s)\n",
                    drawnMilliseconds, kGoalMilliseconds, drawnMilliseconds / kGoalMilliseconds,
                    drawnMilliseconds <= kGoalMilliseconds ? "met" : "missed");
        std::printf("rendering's share of a frame: %.1f%% (drawn %.3f ms, camera off %.3f ms)\n",
                    100.0 * (1.0 - 1.0 / g_Paired.ratio), drawnMilliseconds, g_Paired.offFrameSeconds * 1000.0);
    }
    size_t bytes = FrameBlockManagedBytes(kBattleFrames, true);
    if (bytes != size_t(-1))
        std::printf("managed bytes per battle frame: %.1f over %d frames (goal 0: %s)\n",
                    double(bytes) / kFramesPerBlock, kFramesPerBlock, bytes == 0 ? "met" : "missed");
    return StopFrameBench();
}
