// Player frames of a screen of 200 text meshes, each with a TextWidthFitter whose text did not change
// since its fit, against the same frames with the fitters' behaviours disabled, in a started engine on
// the headless OpenGL ES device. One item = one frame.
// The machine is shared and its load changes from second to second, so the goal's ratio comes from one
// benchmark that runs a block of fitting frames and a block of plain frames in turn (the order swapped
// every iteration) and times each block: both sides see the same load. Prints that ratio (the goal: a
// frame with the fitters takes at most 1.05 times one without them) and the managed bytes the fitters'
// own checks allocate (the goal is none: a fitter whose text mesh saw no set is not even visited).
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
const int kFitters = 200;
const int kFramesPerRun = 60;
const double kGoal = 1.05;

MonoMethod* g_SetFitting = nullptr;
MonoMethod* g_CheckFitters = nullptr;
// The last run of the paired benchmark: fitting time over plain time; 0 before it ran.
PairedFrames g_Paired = {0.0, 0.0};

bool SetFitting(bool fitting)
{
    return InvokeWithBool(g_SetFitting, fitting);
}

const FramePair kFittingFrames = {SetFitting,           "the fitters could not be switched",
                                  "fitting_over_plain", PairRatio::SumOfBlocks,
                                  kFramesPerRun,        nullptr};

void BM_FramesWithFitters(benchmark::State& state)
{
    RunFrameSide(state, kFittingFrames, true);
}
BENCHMARK(BM_FramesWithFitters)->Unit(benchmark::kMicrosecond);

void BM_FramesWithoutFitters(benchmark::State& state)
{
    RunFrameSide(state, kFittingFrames, false);
}
BENCHMARK(BM_FramesWithoutFitters)->Unit(benchmark::kMicrosecond);

void BM_FittingAndPlainInTurn(benchmark::State& state)
{
    g_Paired = RunFramesInTurn(state, kFittingFrames);
}
BENCHMARK(BM_FittingAndPlainInTurn)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_FLOW_BENCH_DATA_DIR;
    if (!StartFrameBench(argc, argv, data, [](const std::string& folder) { return StartBenchEngine(folder); }))
        return 1;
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

    RunFrameBenchmarks(&argc, argv);
    PrintPairedGoal("frame with " + std::to_string(kFitters) +
                        " fitters of unchanged texts / frame without them, in turn",
                    g_Paired.ratio, kGoal);
    // The fitters back in the pass (the paired run may have ended on a plain block).
    const double checkSeconds = SetFitting(true) ? TimeManagedFrames(g_CheckFitters, 10000) / 10000 : -1.0;
    if (checkSeconds > 0.0 && g_Paired.offFrameSeconds > 0.0)
        std::printf(
            "the %d checks' managed work alone: %.2f us a frame, %.1f%% of a plain frame (%.0f us; for scale)\n",
            kFitters, checkSeconds * 1e6, 100.0 * checkSeconds / g_Paired.offFrameSeconds,
            g_Paired.offFrameSeconds * 1e6);
    return StopFrameBench();
}
