// Player frames of a screen of 200 sprites under a standing camera, each with a sprite property driver
// whose values are unchanged, against the same frames with the drivers switched off (the same sprites
// drawn), in a started engine on the headless OpenGL ES device (BenchDevice.h: the CPU's frame). One item =
// one frame. The machine is shared, so the goal's ratio comes from one benchmark that runs a block of frames
// of each kind in turn (the order swapped every iteration) and times each block. Prints that ratio (the goal:
// a frame with them takes at most 1.05 times one without) and the managed bytes a block with them allocates
// beyond one without.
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
const int kFramesPerRun = 60;
const int kDrivers = 200;
const double kGoal = 1.05;

MonoMethod* g_SetEnabled = nullptr;
MonoMethod* g_Matching = nullptr;
double g_PairedRatio = 0.0;

// Switches the drivers and runs a few untimed frames in that state first.
bool Settle(bool withDrivers)
{
    if (!InvokeWithBool(g_SetEnabled, withDrivers))
        return false;
    for (int i = 0; i < 10; ++i)
        if (PlayerRunFrameUntilQuit() != kPlayerFrameRan)
            return false;
    return true;
}

const FramePair kDriverFrames = {
    Settle, "the player did not run a frame", "with_over_without", PairRatio::SumOfBlocks, kFramesPerRun, nullptr};

void BM_FramesWithDrivers(benchmark::State& state)
{
    RunFrameSide(state, kDriverFrames, true);
}
BENCHMARK(BM_FramesWithDrivers)->Unit(benchmark::kMicrosecond);

void BM_FramesWithout(benchmark::State& state)
{
    RunFrameSide(state, kDriverFrames, false);
}
BENCHMARK(BM_FramesWithout)->Unit(benchmark::kMicrosecond);

void BM_WithAndWithoutInTurn(benchmark::State& state)
{
    g_PairedRatio = RunFramesInTurn(state, kDriverFrames).ratio;
}
BENCHMARK(BM_WithAndWithoutInTurn)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_SPRITE_DRIVER_BENCH_DATA_DIR;
    if (!StartFrameBench(argc, argv, data, StartBenchEngineOnDevice))
        return 1;
    MonoClass* loops = GetMonoManager().FindClass("SpriteDriverBenchLoops.dll", "NorvoBench", "SpriteDriverBenchLoops");
    MonoMethod* prepare = loops ? mono_class_get_method_from_name(loops, "Prepare", 0) : nullptr;
    g_SetEnabled = loops ? mono_class_get_method_from_name(loops, "SetComponentsEnabled", 1) : nullptr;
    g_Matching = loops ? mono_class_get_method_from_name(loops, "Matching", 0) : nullptr;
    MonoObject* exception = nullptr;
    MonoObject* made = prepare ? mono_runtime_invoke(prepare, nullptr, nullptr, &exception) : nullptr;
    if (!g_SetEnabled || !g_Matching || !made || exception || *static_cast<int*>(mono_object_unbox(made)) != kDrivers)
    {
        std::fprintf(stderr, "the managed loops or their screen were not made from %s\n", data.c_str());
        return 1;
    }

    // Both kinds of frame once first, so the JIT's own allocations are behind us.
    FrameBlockManagedBytes(kDriverFrames, true);
    FrameBlockManagedBytes(kDriverFrames, false);
    const size_t withBytes = FrameBlockManagedBytes(kDriverFrames, true);
    const int matching = InvokeForInt(g_Matching);
    const size_t withoutBytes = FrameBlockManagedBytes(kDriverFrames, false);
    std::printf("managed bytes allocated by %d whole frames: %zu with the drivers (%d of %d unchanged), %zu "
                "without; theirs: %lld\n",
                kFramesPerRun, withBytes, matching, kDrivers, withoutBytes,
                static_cast<long long>(withBytes) - static_cast<long long>(withoutBytes));
    if (matching != kDrivers)
    {
        std::fprintf(stderr, "only %d of %d drivers match their sprites: the frames are not alike\n", matching,
                     kDrivers);
        return 1;
    }

    RunFrameBenchmarks(&argc, argv);
    PrintPairedGoal("frame with 200 unchanged sprite property drivers / frame without, in turn", g_PairedRatio, kGoal);
    return StopFrameBench();
}
