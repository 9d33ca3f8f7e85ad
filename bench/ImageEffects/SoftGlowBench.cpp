// A soft glow's frame (its OnRenderImage at 1024 x 768: the tinted quarter copy, three spread passes and
// the composite) against the same blits, colours and temporaries issued by a plain C# loop with the
// effect's own materials, in a started engine on the player's device (see BenchDevice.h for what its
// driver leaves out). One item = one frame. The machine is shared, so the goal's ratio comes from one
// benchmark that runs blocks of both in turn. Prints it (the goal: at most 1.1 times the plain loop).
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "Classes/EngineAssembly.h"
#include "Runtime/Foundation/Utility/CommandLine.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Player/Startup/EngineShutdown.h"
#include "Runtime/Player/Startup/RuntimeStatic.h"
#include "bench/Support/BenchDevice.h"
#include "bench/Support/ManagedBenchLoop.h"
#include "bench/Support/RateReporter.h"

namespace
{
const int kFramesPerRun = 10;
const double kGoal = 1.1;

MonoMethod* g_EffectFrames = nullptr;
MonoMethod* g_PlainFrames = nullptr;
double g_PairedRatio = 0.0;

void RunFrames(benchmark::State& state, MonoMethod* loop)
{
    int frames = kFramesPerRun;
    void* arguments[] = {&frames};
    RunManagedLoop(state, loop, arguments, kFramesPerRun);
}

void BM_SoftGlowFrames(benchmark::State& state)
{
    RunFrames(state, g_EffectFrames);
}
BENCHMARK(BM_SoftGlowFrames)->Unit(benchmark::kMicrosecond);

void BM_PlainLoopOfTheSameBlits(benchmark::State& state)
{
    RunFrames(state, g_PlainFrames);
}
BENCHMARK(BM_PlainLoopOfTheSameBlits)->Unit(benchmark::kMicrosecond);

void BM_SoftGlowAndPlainLoopInTurn(benchmark::State& state)
{
    g_PairedRatio = RunManagedLoopsInTurn(state, g_EffectFrames, g_PlainFrames, kFramesPerRun);
    state.SetItemsProcessed(state.iterations() * kFramesPerRun);
    state.counters["glow_over_plain_loop"] = g_PairedRatio;
}
BENCHMARK(BM_SoftGlowAndPlainLoopInTurn)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_IMAGE_EFFECTS_BENCH_DATA_DIR;
    SetupArgv(argc, argv);
    if (!StartBenchEngineOnDevice(data))
    {
        std::fprintf(stderr, "the engine did not start on %s\n", data.c_str());
        return 1;
    }
    MonoClass* loops = GetMonoManager().FindClass("ImageEffectsBenchLoops.dll", "NorvoBench", "ImageEffectsBenchLoops");
    MonoMethod* prepare = loops ? mono_class_get_method_from_name(loops, "Prepare", 1) : nullptr;
    g_EffectFrames = loops ? mono_class_get_method_from_name(loops, "EffectFrames", 1) : nullptr;
    g_PlainFrames = loops ? mono_class_get_method_from_name(loops, "PlainFrames", 1) : nullptr;
    void* arguments[] = {mono_string_new(mono_domain_get(), NORVO_IMAGE_EFFECT_SHADER_DIR)};
    MonoObject* exception = nullptr;
    MonoObject* passes = prepare ? mono_runtime_invoke(prepare, nullptr, arguments, &exception) : nullptr;
    if (!g_EffectFrames || !g_PlainFrames || !passes || exception || *static_cast<int*>(mono_object_unbox(passes)) != 3)
    {
        std::fprintf(stderr, "the managed loops or their glow were not made from %s\n", data.c_str());
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (g_PairedRatio > 0.0)
        std::printf("soft glow frame / plain loop of the same blits, in turn: %.2f (goal <= %.1f: %s)\n", g_PairedRatio,
                    kGoal, g_PairedRatio <= kGoal ? "met" : "missed");
    benchmark::Shutdown();
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
