// Player frames of a battle of three party members against three enemies before a stage of 200 plain sprites,
// each fighter a drawn sprite playing its timeline clip, while the first enemy strikes a member over and over
// (run-up, attack clip with its block window and tap star, blow, run back), in a started engine on the
// headless OpenGL ES device (BenchDevice.h: the CPU's frame). One item = one frame. Measured: the main
// thread's CPU time per frame during the move (the driver's own threads are not counted; its calls on this
// thread are). Goal: at most 2 ms a frame (ratio to goal <= 1). For scale, the same screen's frames without
// the move (everybody idle in place) run in turn with the move's blocks, so both sides see the same machine
// load, and their ratio is printed too.
#include <cstdio>
#include <ctime>
#include <string>

#include <benchmark/benchmark.h>

#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "bench/Support/BenchDevice.h"
#include "bench/Support/FrameBenchPair.h"

namespace
{
const int kFighters = 6;
// About one strike: its run-up, its 40-frame clip and its way back at 60 frames a second.
const int kFramesPerRun = 180;
const double kGoalSeconds = 0.002;

MonoMethod* g_SetMoving = nullptr;
MonoMethod* g_Moves = nullptr;
// Main-thread CPU seconds of one frame during the move; 0 before the benchmark ran.
double g_MoveFrameCpu = 0.0;
PairedFrames g_Paired = {0.0, 0.0};

double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

bool SetMoving(bool moving)
{
    return InvokeWithBool(g_SetMoving, moving);
}

const FramePair kMoveFrames = {SetMoving,         "the enemy move could not be switched",
                               "move_over_still", PairRatio::MedianOfPairs,
                               kFramesPerRun,     nullptr};

// The move runs on across the iterations: each block of frames is a stretch of strikes.
void BM_FramesDuringEnemyMove(benchmark::State& state)
{
    if (!SetMoving(true))
    {
        state.SkipWithError(kMoveFrames.settleError);
        return;
    }
    double cpu = 0.0;
    for (auto _ : state)
    {
        const double start = ThreadCpuSeconds();
        const bool ran = RunFrameBlock(kMoveFrames, true);
        cpu += ThreadCpuSeconds() - start;
        if (!ran)
        {
            state.SkipWithError("the player did not run a frame");
            return;
        }
    }
    const double frames = double(state.iterations()) * kFramesPerRun;
    state.SetItemsProcessed(int64_t(frames));
    g_MoveFrameCpu = cpu / frames;
    state.counters["cpu_ms_per_frame"] = g_MoveFrameCpu * 1e3;
    state.counters["ratio_to_goal"] = g_MoveFrameCpu / kGoalSeconds;
}
BENCHMARK(BM_FramesDuringEnemyMove)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

void BM_MoveAndStillInTurn(benchmark::State& state)
{
    g_Paired = RunFramesInTurn(state, kMoveFrames);
}
BENCHMARK(BM_MoveAndStillInTurn)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_BATTLE_BENCH_DATA_DIR;
    if (!StartFrameBench(argc, argv, data, StartBenchEngineOnDevice))
        return 1;
    MonoClass* loops = GetMonoManager().FindClass("EnemyMoveBenchLoops.dll", "NorvoBench", "EnemyMoveBenchLoops");
    MonoMethod* prepare = loops ? mono_class_get_method_from_name(loops, "Prepare", 0) : nullptr;
    g_SetMoving = loops ? mono_class_get_method_from_name(loops, "SetMoving", 1) : nullptr;
    g_Moves = loops ? mono_class_get_method_from_name(loops, "Moves", 0) : nullptr;
    const int fighters = prepare ? InvokeForInt(prepare) : -1;
    if (!g_SetMoving || !g_Moves || fighters != kFighters)
    {
        std::fprintf(stderr, "the managed loops or their battle were not made from %s (%d fighters)\n", data.c_str(),
                     fighters);
        return 1;
    }

    RunFrameBenchmarks(&argc, argv);
    if (g_MoveFrameCpu > 0.0)
        std::printf("3-against-3 battle frame during an enemy move: %.3f ms main-thread CPU, ratio to the 2 ms goal "
                    "%.3f (goal <= 1: %s)\n",
                    g_MoveFrameCpu * 1e3, g_MoveFrameCpu / kGoalSeconds,
                    g_MoveFrameCpu <= kGoalSeconds ? "met" : "missed");
    if (g_Paired.ratio > 0.0)
        std::printf("frame during the move / the same frame with everybody idle, in turn: %.3f (for scale; a still "
                    "frame took %.3f ms of wall time)\n",
                    g_Paired.ratio, g_Paired.offFrameSeconds * 1e3);
    std::printf("strikes ended: %d\n", InvokeForInt(g_Moves));
    return StopFrameBench();
}
