// TerrainData.GetHeights and SetHeights of the whole 513 x 513 map from C# in a started engine, against
// the same heightmap calls made natively from C++ on the same asset: the read into a new buffer of the
// whole map (as the script gets a new array), the write of a whole map followed by the tree positions'
// refresh (as the internal call does). One item = one call; goal: each managed call at most 1.2 times
// the native one. For scale, the floor under the managed read: the same C# loop making a fresh array of
// the whole map and filling it by a block copy, with no call, against the native read, as its own ratio.
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Classes/EngineAssembly.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Foundation/Utility/CommandLine.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Player/Startup/EngineShutdown.h"
#include "Runtime/Player/Startup/RuntimeStatic.h"
#include "Runtime/TerrainSystem/TerrainData.h"
#include "bench/Support/BenchEngine.h"
#include "bench/Support/ManagedBenchLoop.h"
#include "bench/Support/RateReporter.h"

namespace
{
const int kResolution = 513;
const int kGetsPerRun = 20;
const int kSetsPerRun = 4;

MonoObject* g_Data = nullptr;
TerrainData* g_Native = nullptr;
MonoMethod* g_GetLoop = nullptr;
MonoMethod* g_SetLoop = nullptr;
MonoMethod* g_FreshArrayLoop = nullptr;

// The same two ramps as the managed loop's.
std::vector<float> Ramp(float top)
{
    std::vector<float> heights(static_cast<size_t>(kResolution) * kResolution);
    for (int z = 0; z < kResolution; ++z)
        for (int x = 0; x < kResolution; ++x)
            heights[static_cast<size_t>(z) * kResolution + x] = top * (x + z) / (2 * (kResolution - 1));
    return heights;
}

void BM_GetHeightsFromCSharp(benchmark::State& state)
{
    int count = kGetsPerRun;
    void* arguments[] = {g_Data, &count};
    RunManagedLoop(state, g_GetLoop, arguments, kGetsPerRun);
}
BENCHMARK(BM_GetHeightsFromCSharp)->Unit(benchmark::kMillisecond);

void BM_GetHeightsFromCpp(benchmark::State& state)
{
    for (auto _ : state)
    {
        float sum = 0;
        for (int i = 0; i < kGetsPerRun; ++i)
        {
            std::vector<float> heights(static_cast<size_t>(kResolution) * kResolution);
            g_Native->GetHeightmap().GetHeights(0, 0, kResolution, kResolution, heights.data());
            sum += heights[static_cast<size_t>(i & 255) * kResolution + 7];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kGetsPerRun);
}
BENCHMARK(BM_GetHeightsFromCpp)->Unit(benchmark::kMillisecond);

void BM_FreshArraysFromCSharp(benchmark::State& state)
{
    int count = kGetsPerRun;
    void* arguments[] = {g_Data, &count};
    RunManagedLoop(state, g_FreshArrayLoop, arguments, kGetsPerRun);
}
BENCHMARK(BM_FreshArraysFromCSharp)->Unit(benchmark::kMillisecond);

void BM_SetHeightsFromCSharp(benchmark::State& state)
{
    int count = kSetsPerRun;
    void* arguments[] = {g_Data, &count};
    RunManagedLoop(state, g_SetLoop, arguments, kSetsPerRun);
}
BENCHMARK(BM_SetHeightsFromCSharp)->Unit(benchmark::kMillisecond);

void BM_SetHeightsFromCpp(benchmark::State& state)
{
    const std::vector<float> low = Ramp(0.25f), high = Ramp(0.5f);
    for (auto _ : state)
        for (int i = 0; i < kSetsPerRun; ++i)
        {
            g_Native->GetHeightmap().SetHeights(0, 0, kResolution, kResolution, ((i & 1) == 0 ? low : high).data(),
                                                false);
            g_Native->GetTreeDatabase().RecalculateTreePositions();
        }
    state.SetItemsProcessed(state.iterations() * kSetsPerRun);
}
BENCHMARK(BM_SetHeightsFromCpp)->Unit(benchmark::kMillisecond);

void Report(const RateReporter& reporter, const char* call)
{
    const double managed = reporter.RateStartingWith(std::string("BM_") + call + "FromCSharp");
    const double native = reporter.RateStartingWith(std::string("BM_") + call + "FromCpp");
    if (managed > 0 && native > 0)
        std::printf("%s from C# / from C++ %.2f (goal at most 1.2: %s)\n", call, native / managed,
                    native / managed <= 1.2 ? "met" : "missed");
}
} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_TERRAIN_BENCH_DATA_DIR;
    SetupArgv(argc, argv);
    if (!StartBenchEngine(data))
    {
        std::fprintf(stderr, "the engine did not start on %s\n", data.c_str());
        return 1;
    }
    MonoClass* loops = GetMonoManager().FindClass("TerrainBindingLoops.dll", "NorvoBench", "TerrainBindingLoops");
    g_Data = loops ? InvokeStatic(loops, "MakeData") : nullptr;
    g_GetLoop = loops ? mono_class_get_method_from_name(loops, "GetHeights", 2) : nullptr;
    g_SetLoop = loops ? mono_class_get_method_from_name(loops, "SetHeights", 2) : nullptr;
    g_FreshArrayLoop = loops ? mono_class_get_method_from_name(loops, "FreshArrays", 2) : nullptr;
    g_Native = g_Data ? ScriptingObjectToObject<TerrainData>(g_Data) : nullptr;
    if (!g_GetLoop || !g_SetLoop || !g_FreshArrayLoop || !g_Native ||
        g_Native->GetHeightmap().GetWidth() != kResolution)
    {
        std::fprintf(stderr, "the managed loops or their %d x %d terrain were not made from %s\n", kResolution,
                     kResolution, data.c_str());
        return 1;
    }
    const uint32_t dataHandle = mono_gchandle_new(g_Data, 1);
    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    Report(reporter, "GetHeights");
    Report(reporter, "SetHeights");
    const double fresh = reporter.RateStartingWith("BM_FreshArraysFromCSharp");
    const double nativeGets = reporter.RateStartingWith("BM_GetHeightsFromCpp");
    if (fresh > 0 && nativeGets > 0)
        std::printf("fresh filled arrays from C# / GetHeights from C++ %.2f (the floor under the managed read)\n",
                    nativeGets / fresh);
    benchmark::Shutdown();
    mono_gchandle_free(dataHandle);
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
