// The touch module's frame with 5 held fingers over 200 sprites with 2D colliders (each finger's cast,
// hit sort, first valid hit and hover check), against a plain script making the same casts, sorts and
// checks, in a started engine. One item = one frame. The goal's ratio (the module over the plain script,
// at most 1.3) comes from blocks of both run in turn. Also prints the managed bytes 1,000 module frames
// allocate: the goal is none beyond the casts' result arrays, so the plain script's bytes, which are
// those arrays, are printed beside them.
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "Classes/EngineAssembly.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/Foundation/Utility/CommandLine.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/PlatformIOS/ScreenStateIPhone.h"
#include "Runtime/Player/Input/TouchInput.h"
#include "Runtime/Player/Startup/EngineShutdown.h"
#include "Runtime/Player/Startup/RuntimeStatic.h"
#include "bench/Support/BenchEngine.h"
#include "bench/Support/BenchFingers.h"
#include "bench/Support/ManagedBenchLoop.h"
#include "bench/Support/RateReporter.h"

namespace
{
const int kColliders = 200;
const int kFramesPerRun = 50;
const double kGoal = 1.3;

MonoMethod* g_ModuleFrames = nullptr;
MonoMethod* g_PlainFrames = nullptr;
double g_PairedRatio = 0.0;

void BM_TouchModuleFrame(benchmark::State& state)
{
    int frames = kFramesPerRun;
    void* arguments[] = {&frames};
    RunManagedLoop(state, g_ModuleFrames, arguments, kFramesPerRun);
}
BENCHMARK(BM_TouchModuleFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainScriptSameCasts(benchmark::State& state)
{
    int frames = kFramesPerRun;
    void* arguments[] = {&frames};
    RunManagedLoop(state, g_PlainFrames, arguments, kFramesPerRun);
}
BENCHMARK(BM_PlainScriptSameCasts)->Unit(benchmark::kMicrosecond);

void BM_ModuleAndPlainInTurn(benchmark::State& state)
{
    g_PairedRatio = RunManagedLoopsInTurn(state, g_ModuleFrames, g_PlainFrames, kFramesPerRun);
    state.counters["module_over_plain"] = g_PairedRatio;
}
BENCHMARK(BM_ModuleAndPlainInTurn)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

int IntAnswer(MonoClass* loops, const char* name)
{
    MonoObject* answer = InvokeStatic(loops, name);
    return answer ? *static_cast<int*>(mono_object_unbox(answer)) : -1;
}
} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_UI_BENCH_DATA_DIR;
    SetupArgv(argc, argv);
    // The application's own registration, which adds the 2D physics calls the casts need.
    if (!StartBenchEngine(data, nullptr))
    {
        std::fprintf(stderr, "the engine did not start on %s\n", data.c_str());
        return 1;
    }
    // Each touch slot with its own finger id, as the player's start-up leaves the table; the screen and
    // the window the camera maps its rays onto are the touch view's pixels, as the shell sets them.
    InitializeInput();
    SetScreenRenderingSize(320, 480);
    GetRenderManager().SetWindowRect(Rectf(0.0f, 0.0f, 320.0f, 480.0f));
    MonoClass* loops = GetMonoManager().FindClass("UiDispatchBenchLoops.dll", "NorvoBench", "TouchModuleBenchLoops");
    g_ModuleFrames = loops ? mono_class_get_method_from_name(loops, "ModuleFrames", 1) : nullptr;
    g_PlainFrames = loops ? mono_class_get_method_from_name(loops, "PlainFrames", 1) : nullptr;
    if (!g_ModuleFrames || !g_PlainFrames || IntAnswer(loops, "Prepare") != kColliders)
    {
        std::fprintf(stderr, "the managed loops or their scene were not made from %s\n", data.c_str());
        return 1;
    }
    // The fingers go down and are held still for the timed frames: the first module frame presses and
    // enters, later ones are the casts and checks of held fingers.
    DeliverBenchFingers(kTouchBegan, 0);
    MonoObject* exception = nullptr;
    int one = 1;
    void* arguments[] = {&one};
    mono_runtime_invoke(g_ModuleFrames, nullptr, arguments, &exception);
    InputFrameStep();
    mono_runtime_invoke(g_PlainFrames, nullptr, arguments, &exception);
    const int tracked = IntAnswer(loops, "Tracked"), plain = IntAnswer(loops, "PlainHovered");
    if (exception || tracked != kBenchFingers || plain != kBenchFingers)
    {
        std::fprintf(stderr, "the fingers do not reach the colliders (module: %d, plain script: %d of %d)\n", tracked,
                     plain, kBenchFingers);
        return 1;
    }

    ManagedBytesAllocated(g_ModuleFrames, 2);
    ManagedBytesAllocated(g_PlainFrames, 2);
    std::printf("managed bytes allocated by 1,000 module frames: %zu (the plain script's, the casts' result "
                "arrays: %zu; goal: no more)\n",
                ManagedBytesAllocated(g_ModuleFrames, 1000), ManagedBytesAllocated(g_PlainFrames, 1000));

    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (g_PairedRatio > 0.0)
        std::printf("touch module frame / the same casts by a plain script, in turn: %.2f (goal <= %.1f: %s)\n",
                    g_PairedRatio, kGoal, g_PairedRatio <= kGoal ? "met" : "missed");
    benchmark::Shutdown();
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
