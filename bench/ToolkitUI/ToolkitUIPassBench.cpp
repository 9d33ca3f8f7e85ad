// The touch UI manager's frame in multi-touch mode (its camera sort and input pass) with 8 UI cameras and
// 5 held fingers, every finger cast through all eight cameras, against a plain script that makes the
// same casts (a ray from each camera in depth order, cast within its clip range and mask, until one
// hits), in a started engine. One item = one frame. The machine is shared and its load changes, so the
// goal's ratio comes from one benchmark that runs a block of manager frames and a block of plain frames
// in turn (the order swapped every iteration) and times each. Prints that ratio (the goal: the manager
// takes at most 1.2 times as long) and the managed bytes 1,000 manager frames allocate (the goal: none
// beyond the touch array; the plain script's are printed beside them).
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "Classes/EngineAssembly.h"
#include "Runtime/Foundation/Utility/CommandLine.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Player/Input/TouchInput.h"
#include "Runtime/Player/Startup/EngineShutdown.h"
#include "Runtime/Player/Startup/RuntimeStatic.h"
#include "bench/Support/BenchEngine.h"
#include "bench/Support/BenchFingers.h"
#include "bench/Support/ManagedBenchLoop.h"
#include "bench/Support/RateReporter.h"

namespace
{
const int kFramesPerRun = 100;
const double kGoal = 1.2;

MonoMethod* g_ManagerFrames = nullptr;
MonoMethod* g_PlainFrames = nullptr;
double g_PairedRatio = 0.0;

void RunFrames(benchmark::State& state, MonoMethod* loop)
{
    int frames = kFramesPerRun;
    void* arguments[] = {&frames};
    RunManagedLoop(state, loop, arguments, kFramesPerRun);
}

void BM_ManagerMultiTouchFrame(benchmark::State& state)
{
    RunFrames(state, g_ManagerFrames);
}
BENCHMARK(BM_ManagerMultiTouchFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainScriptSameCasts(benchmark::State& state)
{
    RunFrames(state, g_PlainFrames);
}
BENCHMARK(BM_PlainScriptSameCasts)->Unit(benchmark::kMicrosecond);

void BM_ManagerAndPlainInTurn(benchmark::State& state)
{
    g_PairedRatio = RunManagedLoopsInTurn(state, g_ManagerFrames, g_PlainFrames, kFramesPerRun);
    state.counters["manager_over_plain"] = g_PairedRatio;
}
BENCHMARK(BM_ManagerAndPlainInTurn)->Unit(benchmark::kMicrosecond);

int IntAnswer(MonoClass* loops, const char* name)
{
    MonoObject* answer = InvokeStatic(loops, name);
    return answer ? *static_cast<int*>(mono_object_unbox(answer)) : -1;
}
} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_TOOLKIT_UI_BENCH_DATA_DIR;
    SetupArgv(argc, argv);
    // The application's own registration, which adds the physics calls the casts need.
    if (!StartBenchEngine(data, nullptr))
    {
        std::fprintf(stderr, "the engine did not start on %s\n", data.c_str());
        return 1;
    }
    // Each touch slot with its own finger id, as the player's start-up leaves the table.
    InitializeInput();
    MonoClass* loops = GetMonoManager().FindClass("ToolkitUIBenchLoops.dll", "NorvoBench", "ToolkitUIBenchLoops");
    g_ManagerFrames = loops ? mono_class_get_method_from_name(loops, "ManagerFrames", 1) : nullptr;
    g_PlainFrames = loops ? mono_class_get_method_from_name(loops, "PlainFrames", 1) : nullptr;
    if (!g_ManagerFrames || !g_PlainFrames || IntAnswer(loops, "Prepare") != 8)
    {
        std::fprintf(stderr, "the managed loops or their scene were not made from %s\n", data.c_str());
        return 1;
    }
    // A first press shows that the manager's casts reach the item behind the seven other cameras, then
    // the fingers lift; fresh fingers are held still for the timed frames, so no item is pressed and a
    // frame is its casts and bookkeeping.
    DeliverBenchFingers(kTouchBegan, 0);
    const int pressedByManager = IntAnswer(loops, "ManagerPressed");
    DeliverBenchFingers(kTouchEnded, 0);
    IntAnswer(loops, "ManagerPressed");
    DeliverBenchFingers(kTouchBegan, 1);
    InputFrameStep();
    const int plainHits = IntAnswer(loops, "PlainHits");
    if (pressedByManager != 1 || plainHits != kBenchFingers)
    {
        std::fprintf(stderr, "the casts do not reach the item (manager pressed it: %d, plain hits: %d of %d)\n",
                     pressedByManager, plainHits, kBenchFingers);
        return 1;
    }

    // Every loop once first, so the JIT's own allocations are behind us.
    ManagedBytesAllocated(g_ManagerFrames, 2);
    ManagedBytesAllocated(g_PlainFrames, 2);
    std::printf("managed bytes allocated by 1,000 manager frames: %zu (goal 0; the plain script's: %zu)\n",
                ManagedBytesAllocated(g_ManagerFrames, 1000), ManagedBytesAllocated(g_PlainFrames, 1000));

    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (g_PairedRatio > 0.0)
        std::printf("manager frame / the same casts by a plain script, in turn: %.2f (goal <= %.1f: %s)\n",
                    g_PairedRatio, kGoal, g_PairedRatio <= kGoal ? "met" : "missed");
    benchmark::Shutdown();
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
