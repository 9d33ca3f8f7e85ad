// Player frames of a screen of 200 text meshes, each with a TextWidthFitter whose text did not change
// since its fit, against the same frames with the fitters' behaviours disabled, in a started engine on
// the headless OpenGL ES device. One item = one frame.
// The machine is shared and its load changes from second to second, so the goal's ratio comes from one
// benchmark that runs a block of fitting frames and a block of plain frames in turn (the order swapped
// every iteration) and times each block: both sides see the same load. Prints that ratio (the goal: a
// frame with the fitters takes at most 1.05 times one without them) and the managed bytes the fitters'
// own checks allocate (the goal is none: an unchanged text is compared, never measured).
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
#include "bench/Support/BenchEngine.h"
#include "bench/Support/ManagedBenchLoop.h"
#include "bench/Support/RateReporter.h"

namespace
{
const int kFitters = 200;
const int kFramesPerRun = 60;
const double kGoal = 1.05;

MonoMethod* g_SetFitting = nullptr;
MonoMethod* g_CheckFitters = nullptr;
double g_PairedRatio = 0.0;
double g_PlainFrameSeconds = 0.0;

bool SetFitting(bool fitting)
{
    MonoBoolean value = fitting ? 1 : 0;
    void* arguments[] = {&value};
    MonoObject* exception = nullptr;
    mono_runtime_invoke(g_SetFitting, nullptr, arguments, &exception);
    return exception == nullptr;
}

bool RunBlock()
{
    for (int i = 0; i < kFramesPerRun; ++i)
        if (PlayerRunFrameUntilQuit() != kPlayerFrameRan)
            return false;
    return true;
}

void RunFrames(benchmark::State& state, bool fitting)
{
    if (!SetFitting(fitting))
    {
        state.SkipWithError("the fitters could not be switched");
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

void BM_FramesWithFitters(benchmark::State& state)
{
    RunFrames(state, true);
}
BENCHMARK(BM_FramesWithFitters)->Unit(benchmark::kMicrosecond);

void BM_FramesWithoutFitters(benchmark::State& state)
{
    RunFrames(state, false);
}
BENCHMARK(BM_FramesWithoutFitters)->Unit(benchmark::kMicrosecond);

// Seconds one block of frames takes with the fitters on or off; negative when a frame did not run.
double TimeBlock(bool fitting)
{
    if (!SetFitting(fitting))
        return -1.0;
    const auto start = std::chrono::steady_clock::now();
    const bool ran = RunBlock();
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    return ran ? taken.count() : -1.0;
}

void BM_FittingAndPlainInTurn(benchmark::State& state)
{
    double fitting = 0.0;
    double plain = 0.0;
    bool fittingFirst = true;
    for (auto _ : state)
    {
        const double first = TimeBlock(fittingFirst);
        const double second = TimeBlock(!fittingFirst);
        if (first < 0.0 || second < 0.0)
        {
            state.SkipWithError("the player did not run a frame");
            return;
        }
        fitting += fittingFirst ? first : second;
        plain += fittingFirst ? second : first;
        fittingFirst = !fittingFirst;
    }
    state.SetItemsProcessed(state.iterations() * kFramesPerRun);
    g_PairedRatio = plain > 0.0 ? fitting / plain : 0.0;
    g_PlainFrameSeconds = plain / (double(state.iterations()) * kFramesPerRun);
    state.counters["fitting_over_plain"] = g_PairedRatio;
}
BENCHMARK(BM_FittingAndPlainInTurn)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_FLOW_BENCH_DATA_DIR;
    SetupArgv(argc, argv);
    if (!StartBenchEngine(data))
    {
        std::fprintf(stderr, "the engine did not start on %s\n", data.c_str());
        return 1;
    }
    MonoClass* loops = GetMonoManager().FindClass("FlowBenchLoops.dll", "NorvoBench", "FlowBenchLoops");
    MonoMethod* prepare = loops ? mono_class_get_method_from_name(loops, "Prepare", 1) : nullptr;
    g_SetFitting = loops ? mono_class_get_method_from_name(loops, "SetFitting", 1) : nullptr;
    g_CheckFitters = loops ? mono_class_get_method_from_name(loops, "CheckFitters", 1) : nullptr;
    int fitters = kFitters;
    void* arguments[] = {&fitters};
    MonoObject* exception = nullptr;
    MonoObject* shrunk = prepare ? mono_runtime_invoke(prepare, nullptr, arguments, &exception) : nullptr;
    if (!g_SetFitting || !g_CheckFitters || !shrunk || exception ||
        *static_cast<int*>(mono_object_unbox(shrunk)) != kFitters)
    {
        std::fprintf(stderr, "the managed loops or their fitted texts were not made from %s\n", data.c_str());
        return 1;
    }

    ManagedBytesAllocated(g_CheckFitters, 2);
    std::printf("managed bytes allocated by the %d fitters' checks of %d frames: %zu (goal 0)\n", kFitters,
                kFramesPerRun, ManagedBytesAllocated(g_CheckFitters, kFramesPerRun));

    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (g_PairedRatio > 0.0)
        std::printf("frame with %d fitters of unchanged texts / frame without them, in turn: %.3f (goal <= %.2f: %s)\n",
                    kFitters, g_PairedRatio, kGoal, g_PairedRatio <= kGoal ? "met" : "missed");
    // The fitters back in the pass (the paired run may have ended on a plain block).
    const double checkSeconds = SetFitting(true) ? TimeManagedFrames(g_CheckFitters, 10000) / 10000 : -1.0;
    if (checkSeconds > 0.0 && g_PlainFrameSeconds > 0.0)
        std::printf(
            "the %d checks' managed work alone: %.2f us a frame, %.1f%% of a plain frame (%.0f us; for scale)\n",
            kFitters, checkSeconds * 1e6, 100.0 * checkSeconds / g_PlainFrameSeconds, g_PlainFrameSeconds * 1e6);
    benchmark::Shutdown();
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
