// Player frames of a battle screen (200 plain sprites drawn by one camera, eight enemies) with 20 still
// spears in flight testing their circles for enemies every frame, against the same frames with the
// spears' behaviours disabled, in a started engine on the headless OpenGL ES device. One item = one frame.
// The machine is shared and its load changes from second to second, so the goal's ratio comes from one
// benchmark that runs a block of frames with the spears and a block without in turn (the order swapped
// every iteration) and times each block: both sides see the same load. Prints that ratio (the goal: a
// frame with the spears takes at most 1.05 times one without them), and the managed bytes the spears'
// per-frame updates allocate when called alone (each circle test answers a new array of colliders).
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
const int kSpears = 20;
const int kFramesPerRun = 60;
const double kGoal = 1.05;

MonoMethod* g_SetFlying = nullptr;
MonoMethod* g_Reports = nullptr;
MonoMethod* g_UpdateSpears = nullptr;
// The last run of the paired benchmark: time with the spears over plain time; 0 before it ran.
PairedFrames g_Paired = {0.0, 0.0};

bool SetSpears(bool spears)
{
    return InvokeWithBool(g_SetFlying, spears);
}

const FramePair kSpearFrames = {
    SetSpears, "the spears could not be switched", "spears_over_plain", PairRatio::SumOfBlocks, kFramesPerRun, nullptr};

void BM_FramesWithFlyingSpears(benchmark::State& state)
{
    RunFrameSide(state, kSpearFrames, true);
}
BENCHMARK(BM_FramesWithFlyingSpears)->Unit(benchmark::kMicrosecond);

void BM_FramesWithoutSpears(benchmark::State& state)
{
    RunFrameSide(state, kSpearFrames, false);
}
BENCHMARK(BM_FramesWithoutSpears)->Unit(benchmark::kMicrosecond);

void BM_SpearsAndPlainInTurn(benchmark::State& state)
{
    g_Paired = RunFramesInTurn(state, kSpearFrames);
}
BENCHMARK(BM_SpearsAndPlainInTurn)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_BATTLE_BENCH_DATA_DIR;
    if (!StartFrameBench(argc, argv, data, [](const std::string& folder) { return StartBenchEngine(folder); }))
        return 1;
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
    FrameBlockManagedBytes(kSpearFrames, true);
    FrameBlockManagedBytes(kSpearFrames, false);
    SetSpears(true); // the updates alone do nothing unless the spears fly
    ManagedBytesAllocated(g_UpdateSpears, 2);
    std::printf("managed bytes allocated by the %d spears' updates of %d frames: %zu (goal 0)\n", kSpears,
                kFramesPerRun, ManagedBytesAllocated(g_UpdateSpears, kFramesPerRun));
    const size_t spearBytes = FrameBlockManagedBytes(kSpearFrames, true);
    std::printf("managed bytes allocated by %d whole frames: %zu with the spears flying, %zu without\n", kFramesPerRun,
                spearBytes, FrameBlockManagedBytes(kSpearFrames, false));

    RunFrameBenchmarks(&argc, argv);
    PrintPairedGoal("frame with " + std::to_string(kSpears) + " flying spears / frame without them, in turn",
                    g_Paired.ratio, kGoal);
    SetSpears(true);
    const double updateSeconds = TimeManagedFrames(g_UpdateSpears, 10000) / 10000;
    if (updateSeconds > 0.0 && g_Paired.offFrameSeconds > 0.0)
        std::printf(
            "the %d spears' managed work alone: %.2f us a frame, %.1f%% of a plain frame (%.0f us; for scale)\n",
            kSpears, updateSeconds * 1e6, 100.0 * updateSeconds / g_Paired.offFrameSeconds,
            g_Paired.offFrameSeconds * 1e6);
    std::printf("characters reported: %d (each spear over an enemy reports it once a flight)\n",
                InvokeForInt(g_Reports));
    return StopFrameBench();
}
