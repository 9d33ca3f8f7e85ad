// Player frames of an exploration screen of 200 sprites under a standing camera, each with a depth
// shade, and a party of three following a leader that walks a circle, against the same frames with the
// shades and followers switched off (the same sprites drawn, the same leader walking), in a started
// engine on the headless OpenGL ES device (BenchDevice.h: the CPU's frame). One item = one frame. The machine is
// shared, so the goal's ratio comes from one benchmark that runs a block of frames of each kind in turn (the order
// swapped every iteration) and times each block. Prints that ratio (the goal: a frame with them takes at most 1.05
// times one without) and the managed bytes a block with them allocates beyond one without (goal: none).
#include <chrono>
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "Classes/EngineAssembly.h"
#include "Runtime/Foundation/Utility/CommandLine.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Player/Startup/EngineShutdown.h"
#include "Runtime/Player/Startup/PlayerFrame.h"
#include "Runtime/Player/Startup/RuntimeStatic.h"
#include "bench/Support/BenchDevice.h"
#include "bench/Support/RateReporter.h"

// The collector's count of every byte it has handed out in this process.
extern "C" size_t GC_get_total_bytes(void);

namespace
{
const int kFramesPerRun = 60;
const int kComponents = 203; // 200 shades and 3 followers
const double kGoal = 1.05;

MonoMethod* g_SetEnabled = nullptr;
MonoMethod* g_Following = nullptr;
double g_PairedRatio = 0.0;

bool SetComponentsEnabled(bool enabled)
{
    MonoBoolean value = enabled;
    void* arguments[] = {&value};
    MonoObject* exception = nullptr;
    mono_runtime_invoke(g_SetEnabled, nullptr, arguments, &exception);
    return exception == nullptr;
}

int Following()
{
    MonoObject* exception = nullptr;
    MonoObject* walking = mono_runtime_invoke(g_Following, nullptr, nullptr, &exception);
    return walking && !exception ? *static_cast<int*>(mono_object_unbox(walking)) : -1;
}

bool RunFrames(int count)
{
    for (int i = 0; i < count; ++i)
        if (PlayerRunFrameUntilQuit() != kPlayerFrameRan)
            return false;
    return true;
}

// Switches the components and runs a few untimed frames in that state first.
bool Settle(bool withComponents)
{
    return SetComponentsEnabled(withComponents) && RunFrames(10);
}

void RunKind(benchmark::State& state, bool withComponents)
{
    if (!Settle(withComponents))
    {
        state.SkipWithError("the player did not run a frame");
        return;
    }
    for (auto _ : state)
        if (!RunFrames(kFramesPerRun))
        {
            state.SkipWithError("the player did not run a frame");
            return;
        }
    state.SetItemsProcessed(state.iterations() * kFramesPerRun);
}

void BM_FramesWithShadesAndFollowers(benchmark::State& state)
{
    RunKind(state, true);
}
BENCHMARK(BM_FramesWithShadesAndFollowers)->Unit(benchmark::kMicrosecond);

void BM_FramesWithout(benchmark::State& state)
{
    RunKind(state, false);
}
BENCHMARK(BM_FramesWithout)->Unit(benchmark::kMicrosecond);

double TimeBlock(bool withComponents)
{
    if (!Settle(withComponents))
        return -1.0;
    const auto start = std::chrono::steady_clock::now();
    const bool ran = RunFrames(kFramesPerRun);
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    return ran ? taken.count() : -1.0;
}

void BM_WithAndWithoutInTurn(benchmark::State& state)
{
    double with = 0.0;
    double without = 0.0;
    bool withFirst = true;
    for (auto _ : state)
    {
        const double first = TimeBlock(withFirst);
        const double second = TimeBlock(!withFirst);
        if (first < 0.0 || second < 0.0)
        {
            state.SkipWithError("the player did not run a frame");
            return;
        }
        with += withFirst ? first : second;
        without += withFirst ? second : first;
        withFirst = !withFirst;
    }
    state.SetItemsProcessed(state.iterations() * kFramesPerRun);
    g_PairedRatio = without > 0.0 ? with / without : 0.0;
    state.counters["with_over_without"] = g_PairedRatio;
}
BENCHMARK(BM_WithAndWithoutInTurn)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// Managed bytes allocated by one settled block of frames; size_t(-1) when a frame did not run.
size_t BytesAllocated(bool withComponents)
{
    if (!Settle(withComponents))
        return size_t(-1);
    const size_t before = GC_get_total_bytes();
    if (!RunFrames(kFramesPerRun))
        return size_t(-1);
    return GC_get_total_bytes() - before;
}
} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_SCENE_COMPONENT_BENCH_DATA_DIR;
    SetupArgv(argc, argv);
    if (!StartBenchEngineOnDevice(data))
    {
        std::fprintf(stderr, "the engine did not start on %s\n", data.c_str());
        return 1;
    }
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
    BytesAllocated(true);
    BytesAllocated(false);
    const size_t withBytes = BytesAllocated(true);
    const int following = Following();
    const size_t withoutBytes = BytesAllocated(false);
    std::printf("managed bytes allocated by %d whole frames: %zu with the shades and followers (%d following), "
                "%zu without; theirs: %lld (goal 0)\n",
                kFramesPerRun, withBytes, following, withoutBytes,
                static_cast<long long>(withBytes) - static_cast<long long>(withoutBytes));

    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (g_PairedRatio > 0.0)
        std::printf("frame with 200 shades and 3 followers / frame without, in turn: %.3f (goal <= %.2f: %s)\n",
                    g_PairedRatio, kGoal, g_PairedRatio <= kGoal ? "met" : "missed");
    benchmark::Shutdown();
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
