#include "EffectBenchPair.h"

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

MonoMethod* g_EffectFrames = nullptr;
MonoMethod* g_PlainFrames = nullptr;
double g_PairedRatio = 0.0;

void RunFrames(benchmark::State& state, MonoMethod* loop)
{
    int frames = kFramesPerRun;
    void* arguments[] = {&frames};
    RunManagedLoop(state, loop, arguments, kFramesPerRun);
}

void RegisterPair(const EffectBenchPair& pair)
{
    const std::string name = pair.name;
    const std::string ratio = pair.ratioName;
    benchmark::RegisterBenchmark(("BM_" + name + "Frames").c_str(),
                                 [](benchmark::State& state) { RunFrames(state, g_EffectFrames); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_PlainLoopOf" + name).c_str(),
                                 [](benchmark::State& state) { RunFrames(state, g_PlainFrames); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_" + name + "AndPlainLoopInTurn").c_str(),
                                 [ratio](benchmark::State& state)
                                 {
                                     g_PairedRatio =
                                         RunManagedLoopsInTurn(state, g_EffectFrames, g_PlainFrames, kFramesPerRun);
                                     state.SetItemsProcessed(state.iterations() * kFramesPerRun);
                                     state.counters[ratio] = g_PairedRatio;
                                 })
        ->Unit(benchmark::kMicrosecond);
}
} // namespace

int RunEffectBenchPair(int argc, char** argv, const EffectBenchPair& pair)
{
    const std::string data = NORVO_IMAGE_EFFECTS_BENCH_DATA_DIR;
    SetupArgv(argc, argv);
    if (!StartBenchEngineOnDevice(data))
    {
        std::fprintf(stderr, "the engine did not start on %s\n", data.c_str());
        return 1;
    }
    MonoClass* loops = GetMonoManager().FindClass("ImageEffectsBenchLoops.dll", "NorvoBench", pair.loopsClass);
    MonoMethod* prepare = loops ? mono_class_get_method_from_name(loops, "Prepare", 1) : nullptr;
    g_EffectFrames = loops ? mono_class_get_method_from_name(loops, "EffectFrames", 1) : nullptr;
    g_PlainFrames = loops ? mono_class_get_method_from_name(loops, "PlainFrames", 1) : nullptr;
    void* arguments[] = {mono_string_new(mono_domain_get(), NORVO_IMAGE_EFFECT_SHADER_DIR)};
    MonoObject* exception = nullptr;
    MonoObject* prepared = prepare ? mono_runtime_invoke(prepare, nullptr, arguments, &exception) : nullptr;
    if (!g_EffectFrames || !g_PlainFrames || !prepared || exception ||
        *static_cast<int*>(mono_object_unbox(prepared)) != pair.prepared)
    {
        std::fprintf(stderr, "the managed loops of %s or their effect were not made from %s\n", pair.loopsClass,
                     data.c_str());
        return 1;
    }

    RegisterPair(pair);
    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (g_PairedRatio > 0.0)
        std::printf("%s, in turn: %.2f (goal <= %.1f: %s)\n", pair.label, g_PairedRatio, pair.goal,
                    g_PairedRatio <= pair.goal ? "met" : "missed");
    benchmark::Shutdown();
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
