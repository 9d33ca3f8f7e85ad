// Player frames of an exploration screen of 200 sprites under a standing camera, each with a depth
// shade, and a party of three following a leader that walks a circle, against the same frames with the
// shades and followers switched off (the same sprites drawn, the same leader walking), in a started
// engine on the headless OpenGL ES device (BenchDevice.h: the CPU's frame). One item = one frame. The machine is
// shared, so the goal's ratio comes from one benchmark that runs a block of frames of each kind in turn (the order
// swapped every iteration) and times each block. Prints that ratio (the goal: a frame with them takes at most 1.05
// times one without) and the managed bytes a block with them allocates beyond one without (goal: none).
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
const int kComponents = 203; // 200 shades and 3 followers
const double kGoal = 1.05;

MonoMethod* g_SetEnabled = nullptr;
MonoMethod* g_Following = nullptr;
double g_PairedRatio = 0.0;

// Switches the components and runs a few untimed frames in that state first.
bool Settle(bool withComponents)
{
    if (!InvokeWithBool(g_SetEnabled, withComponents))
        return false;
    for (int i = 0; i < 10; ++i)
        if (PlayerRunFrameUntilQuit() != kPlayerFrameRan)
            return false;
    return true;
}

const FramePair kComponentFrames = {
    Settle, "the player did not run a frame", "with_over_without", PairRatio::SumOfBlocks, kFramesPerRun, nullptr};

void BM_FramesWithShadesAndFollowers(benchmark::State& state)
{
    RunFrameSide(state, kComponentFrames, true);
}
BENCHMARK(BM_FramesWithShadesAndFollowers)->Unit(benchmark::kMicrosecond);

void BM_FramesWithout(benchmark::State& state)
{
    RunFrameSide(state, kComponentFrames, false);
}
BENCHMARK(BM_FramesWithout)->Unit(benchmark::kMicrosecond);

void BM_WithAndWithoutInTurn(benchmark::State& state)
{
    g_PairedRatio = RunFramesInTurn(state, kComponentFrames).ratio;
}
BENCHMARK(BM_WithAndWithoutInTurn)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_SCENE_COMPONENT_BENCH_DATA_DIR;
    if (!StartFrameBench(argc, argv, data, StartBenchEngineOnDevice))
        return 1;
    MonoClass* loops =
        GetMonoManager().FindClass("SceneComponentBenchLoops.dll", "NorvoBench", "SceneComponentBenchLoops");
    MonoMethod* prepare = loops ? mono_class_get_method_from_name(loops, "Prepare", 0) : nullptr;
    g_SetEnabled = loops ? mono_class_get_method_from_name(loops, "SetComponentsEnabled", 1) : nullptr;
    g_Following = loops ? mono_class_get_method_from_name(loops, "Following", 0) : nullptr;
    MonoObject* exception = nullptr;
    MonoObject* made = prepare ? mono_runtime_invoke(prepare, nullptr, nullptr, &exception) : nullptr;
    if (!g_SetEnabled || !g_Following || !made || exception ||
        *static_cast<int*>(mono_object_unbox(made)) != kComponents)
    {
        std::fprintf(stderr, "the managed loops or their screen were not made from %s\n", data.c_str());
        return 1;
    }

    // Both kinds of frame once first, so the JIT's own allocations are behind us.
    FrameBlockManagedBytes(kComponentFrames, true);
    FrameBlockManagedBytes(kComponentFrames, false);
    const size_t withBytes = FrameBlockManagedBytes(kComponentFrames, true);
    const int following = InvokeForInt(g_Following);
    const size_t withoutBytes = FrameBlockManagedBytes(kComponentFrames, false);
    std::printf("managed bytes allocated by %d whole frames: %zu with the shades and followers (%d following), "
                "%zu without; theirs: %lld (goal 0)\n",
                kFramesPerRun, withBytes, following, withoutBytes,
                static_cast<long long>(withBytes) - static_cast<long long>(withoutBytes));

    RunFrameBenchmarks(&argc, argv);
    PrintPairedGoal("frame with 200 shades and 3 followers / frame without, in turn", g_PairedRatio, kGoal);
    return StopFrameBench();
}
