// Player frames of a HUD screen of 200 sprites, each kept on screen by a screen clamp, none of them
// moving, against the same frames with the clamps switched off (the same sprites drawn), in a started
// engine on the headless OpenGL ES device. One item = one frame. The machine is shared, so the goal's
// ratio comes from one benchmark that runs a block of clamped frames and a block of plain frames in turn
// (the order swapped every iteration) and times each block. Prints that ratio (the goal: a clamped frame
// takes at most 1.05 times a plain one).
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
#include "bench/Support/RateReporter.h"

namespace
{
const int kFramesPerRun = 60;
const int kClamps = 200;
const double kGoal = 1.05;

MonoMethod* g_SetClampsEnabled = nullptr;
double g_PairedRatio = 0.0;

bool SetClamps(bool enabled)
{
    MonoBoolean value = enabled ? 1 : 0;
    void* arguments[] = {&value};
    MonoObject* exception = nullptr;
    mono_runtime_invoke(g_SetClampsEnabled, nullptr, arguments, &exception);
    return exception == nullptr;
}

bool RunBlock()
{
    for (int i = 0; i < kFramesPerRun; ++i)
        if (PlayerRunFrameUntilQuit() != kPlayerFrameRan)
            return false;
    return true;
}

// The clamps switched as asked and a few frames run untimed.
bool Settle(bool clamped)
{
    if (!SetClamps(clamped))
        return false;
    for (int i = 0; i < 10; ++i)
        if (PlayerRunFrameUntilQuit() != kPlayerFrameRan)
            return false;
    return true;
}

void RunFrames(benchmark::State& state, bool clamped)
{
    if (!Settle(clamped))
    {
        state.SkipWithError("the player did not run a frame");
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

void BM_FramesWithStillClamps(benchmark::State& state)
{
    RunFrames(state, true);
}
BENCHMARK(BM_FramesWithStillClamps)->Unit(benchmark::kMicrosecond);

void BM_FramesWithoutClamps(benchmark::State& state)
{
    RunFrames(state, false);
}
BENCHMARK(BM_FramesWithoutClamps)->Unit(benchmark::kMicrosecond);

double TimeBlock(bool clamped)
{
    if (!Settle(clamped))
        return -1.0;
    const auto start = std::chrono::steady_clock::now();
    const bool ran = RunBlock();
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    return ran ? taken.count() : -1.0;
}

void BM_ClampedAndPlainInTurn(benchmark::State& state)
{
    double clamped = 0.0;
    double plain = 0.0;
    bool clampedFirst = true;
    for (auto _ : state)
    {
        const double first = TimeBlock(clampedFirst);
        const double second = TimeBlock(!clampedFirst);
        if (first < 0.0 || second < 0.0)
        {
            state.SkipWithError("the player did not run a frame");
            return;
        }
        clamped += clampedFirst ? first : second;
        plain += clampedFirst ? second : first;
        clampedFirst = !clampedFirst;
    }
    state.SetItemsProcessed(state.iterations() * kFramesPerRun);
    g_PairedRatio = plain > 0.0 ? clamped / plain : 0.0;
    state.counters["clamped_over_plain"] = g_PairedRatio;
}
BENCHMARK(BM_ClampedAndPlainInTurn)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_SCREEN_CLAMP_BENCH_DATA_DIR;
    SetupArgv(argc, argv);
    if (!StartBenchEngine(data))
    {
        std::fprintf(stderr, "the engine did not start on %s\n", data.c_str());
        return 1;
    }
    MonoClass* loops = GetMonoManager().FindClass("ScreenClampBenchLoops.dll", "NorvoBench", "ScreenClampBenchLoops");
    MonoMethod* prepare = loops ? mono_class_get_method_from_name(loops, "Prepare", 0) : nullptr;
    MonoMethod* shifted = loops ? mono_class_get_method_from_name(loops, "Shifted", 0) : nullptr;
    g_SetClampsEnabled = loops ? mono_class_get_method_from_name(loops, "SetClampsEnabled", 1) : nullptr;
    MonoObject* exception = nullptr;
    MonoObject* made = prepare ? mono_runtime_invoke(prepare, nullptr, nullptr, &exception) : nullptr;
    if (!g_SetClampsEnabled || !shifted || !made || exception || *static_cast<int*>(mono_object_unbox(made)) != kClamps)
    {
        std::fprintf(stderr, "the managed loops or their clamps were not made from %s\n", data.c_str());
        return 1;
    }
    if (!Settle(true))
    {
        std::fprintf(stderr, "the player did not run a frame\n");
        return 1;
    }
    MonoObject* moved = mono_runtime_invoke(shifted, nullptr, nullptr, &exception);
    std::printf("%d clamps, %d holders shifted (goal 0: every sprite is inside the margins)\n", kClamps,
                moved && !exception ? *static_cast<int*>(mono_object_unbox(moved)) : -1);

    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (g_PairedRatio > 0.0)
        std::printf("frame with %d still clamps / frame without them, in turn: %.3f (goal <= %.2f: %s)\n", kClamps,
                    g_PairedRatio, kGoal, g_PairedRatio <= kGoal ? "met" : "missed");
    benchmark::Shutdown();
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
