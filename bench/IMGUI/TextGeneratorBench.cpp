// TextGenerator.Populate from C# in a started engine with the built-in font: a request equal to the last
// one (two comparisons, no layout) against the same request after Invalidate (a full layout of a
// 46-character label), in the same run. One item = one Populate; the ratio is cached time over
// regenerating time (goal: at most 0.05).
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "Classes/EngineAssembly.h"
#include "Runtime/Foundation/Utility/CommandLine.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Player/Startup/EngineShutdown.h"
#include "Runtime/Player/Startup/RuntimeStatic.h"
#include "bench/Support/BenchEngine.h"
#include "bench/Support/ManagedBenchLoop.h"
#include "bench/Support/RateReporter.h"

namespace
{
// This count is both the loop's argument and the number of items reported for one call of it, so
// the two agree and a rate means Populate calls per second.
const int kCallsPerRun = 200;
MonoObject* g_Generator = nullptr;
MonoObject* g_Settings = nullptr; // boxed TextGenerationSettings
MonoMethod* g_Cached = nullptr;
MonoMethod* g_Regenerating = nullptr;

void RunPopulate(benchmark::State& state, MonoMethod* loop)
{
    int count = kCallsPerRun;
    // Mono takes a reference object as the object pointer itself but a value type as a pointer to
    // its data, so the boxed settings are unboxed and the count goes in by address.
    void* arguments[] = {g_Generator, mono_object_unbox(g_Settings), &count};
    RunManagedLoop(state, loop, arguments, kCallsPerRun);
}

void BM_PopulateCached(benchmark::State& state)
{
    RunPopulate(state, g_Cached);
}
BENCHMARK(BM_PopulateCached)->Unit(benchmark::kMicrosecond);

void BM_PopulateRegenerating(benchmark::State& state)
{
    RunPopulate(state, g_Regenerating);
}
BENCHMARK(BM_PopulateRegenerating)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_TEXT_BENCH_DATA_DIR;
    SetupArgv(argc, argv);
    if (!StartBenchEngine(data))
    {
        std::fprintf(stderr, "the engine did not start on %s\n", data.c_str());
        return 1;
    }
    MonoClass* loops = GetMonoManager().FindClass("TextGeneratorLoops.dll", "NorvoBench", "TextGeneratorLoops");
    // Without the class these stay null, as do the methods looked up below, so a single test
    // further down covers a missing assembly, class or method.
    g_Generator = loops ? InvokeStatic(loops, "MakeGenerator") : nullptr;
    g_Settings = loops ? InvokeStatic(loops, "MakeSettings") : nullptr;
    MonoMethod* check = loops ? mono_class_get_method_from_name(loops, "Check", 2) : nullptr;
    if (loops)
    {
        g_Cached = mono_class_get_method_from_name(loops, "Cached", 3);
        g_Regenerating = mono_class_get_method_from_name(loops, "Regenerating", 3);
    }
    if (!g_Generator || !g_Settings || !check || !g_Cached || !g_Regenerating)
    {
        std::fprintf(stderr, "the managed loops or their generator were not made from %s\n", data.c_str());
        return 1;
    }
    // The native globals and the unboxed settings pointer hold raw addresses through all the runs.
    // A pinned handle (second argument 1) keeps its object alive and unmoved for that time.
    const uint32_t generatorHandle = mono_gchandle_new(g_Generator, 1);
    const uint32_t settingsHandle = mono_gchandle_new(g_Settings, 1);
    void* checkArguments[] = {g_Generator, mono_object_unbox(g_Settings)};
    MonoObject* exception = nullptr;
    MonoObject* laidOut = mono_runtime_invoke(check, nullptr, checkArguments, &exception);
    // The order matters: the answer is unboxed only once it is known that nothing was thrown and
    // that an object came back.
    if (exception || !laidOut || !*static_cast<MonoBoolean*>(mono_object_unbox(laidOut)))
    {
        std::fprintf(stderr, "the built-in font laid nothing out: the ratio would flatter the cache\n");
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double cached = reporter.RateStartingWith("BM_PopulateCached");
    const double regenerating = reporter.RateStartingWith("BM_PopulateRegenerating");
    // Time per item is the inverse of the rate, so cached time over regenerating time is the
    // regenerating rate over the cached one: 50,000/s against 2,000,000/s prints 0.0250. The test
    // also keeps a zero rate out of the division.
    if (cached > 0 && regenerating > 0)
        std::printf("Populate: cached/regenerating %.4f (goal at most 0.05)\n", regenerating / cached);
    benchmark::Shutdown();
    // The handles belong to the Mono runtime, so they are released before the engine cleanup
    // below.
    mono_gchandle_free(generatorHandle);
    mono_gchandle_free(settingsHandle);
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
