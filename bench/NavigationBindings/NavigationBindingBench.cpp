// NavMeshAgent.SetDestination from C# in a started engine, 10,000 calls per run on an agent placed on an
// 8 x 8-cell mesh, against the same 10,000 native calls from C++ on the same agent. One item = one
// call; goal: the managed calls at most 1.3 times the native ones.
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "BenchGridTiles.h"
#include "BenchNavigationScene.h"
#include "Classes/EngineAssembly.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Foundation/Utility/CommandLine.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Navigation/NavMeshAgent.h"
#include "Runtime/Navigation/TileMesh/TileDataBuilder.h"
#include "Runtime/Player/Startup/EngineShutdown.h"
#include "Runtime/Player/Startup/RuntimeStatic.h"
#include "bench/Support/BenchEngine.h"
#include "bench/Support/ManagedBenchLoop.h"
#include "bench/Support/RateReporter.h"

namespace
{
const int kCallsPerRun = 10000;
const int kCells = 8;

// Filled in by main before the benchmarks run. g_Agent is the managed wrapper and g_Native the
// native object behind it, so both benchmarks drive one agent.
MonoObject* g_Agent = nullptr;
NavMeshAgent* g_Native = nullptr;
MonoMethod* g_Loop = nullptr;

void BM_SetDestinationFromCSharp(benchmark::State& state)
{
    int count = kCallsPerRun;
    // Mono's invoke convention: an object reference goes in as itself, a value type as a pointer
    // to it, so count has to stay alive until the loop returns.
    void* arguments[] = {g_Agent, &count};
    RunManagedLoop(state, g_Loop, arguments, kCallsPerRun);
}
BENCHMARK(BM_SetDestinationFromCSharp)->Unit(benchmark::kMillisecond);

void BM_SetDestinationFromCpp(benchmark::State& state)
{
    const Vector3f a(6.2f, 0, 6.2f), b(6.7f, 0, 6.6f);
    for (auto _ : state)
    {
        int accepted = 0;
        // Even calls take a and odd ones b, so no two calls in a row ask for the same point. The
        // even call count keeps this true from one run to the next.
        for (int i = 0; i < kCallsPerRun; ++i)
            accepted += g_Native->SetDestination((i & 1) == 0 ? a : b);
        benchmark::DoNotOptimize(accepted);
    }
    state.SetItemsProcessed(state.iterations() * kCallsPerRun);
}
BENCHMARK(BM_SetDestinationFromCpp)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_NAV_BENCH_DATA_DIR;
    // Sees the whole command line, since benchmark::Initialize further down removes the flags it
    // recognises from argv.
    SetupArgv(argc, argv);
    if (!StartBenchEngine(data))
    {
        std::fprintf(stderr, "the engine did not start on %s\n", data.c_str());
        return 1;
    }
    TiledMeshParams params = {};
    params.tileWidth = params.tileHeight = static_cast<float>(kCells);
    params.maxTiles = 4;
    params.maxPolys = 256;
    // The mesh has to be loaded before MakeAgent runs, because the InCrowd check below rejects an
    // agent that found no place on it.
    LoadBenchNavMesh(
        BuildTileSet(params, {{1u << 10, MakeBenchGridTile(0, 0, kCells, static_cast<float>(kCells), -1)}}));
    MonoClass* loops = GetMonoManager().FindClass("NavigationBindingLoops.dll", "NorvoBench", "NavigationBindingLoops");
    g_Agent = loops ? InvokeStatic(loops, "MakeAgent") : nullptr;
    // The 2 is the managed method's parameter count and must match the two-entry arguments array
    // in BM_SetDestinationFromCSharp.
    g_Loop = loops ? mono_class_get_method_from_name(loops, "SetDestinations", 2) : nullptr;
    g_Native = g_Agent ? ScriptingObjectToObject<NavMeshAgent>(g_Agent) : nullptr;
    // A missing class leaves all three pointers null, so this one test also catches the failed
    // lookups above.
    if (!g_Loop || !g_Native || !g_Native->InCrowd())
    {
        std::fprintf(stderr, "the managed loops or their agent on the mesh were not made from %s\n", data.c_str());
        return 1;
    }
    // The collector does not scan native globals such as g_Agent. The pinned handle keeps the
    // wrapper alive and at the same address throughout the benchmarks.
    const uint32_t agentHandle = mono_gchandle_new(g_Agent, 1);
    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double managed = reporter.RateStartingWith("BM_SetDestinationFromCSharp");
    const double native = reporter.RateStartingWith("BM_SetDestinationFromCpp");
    // These are rates, so native over managed equals managed time over native time: 10 M/s against
    // 8 M/s gives 1.25, which is met. Without two positive rates, as when a filter leaves one
    // benchmark out, nothing is printed.
    if (managed > 0 && native > 0)
        std::printf("SetDestination from C# / from C++ %.2f (goal at most 1.3: %s)\n", native / managed,
                    native / managed <= 1.3 ? "met" : "missed");
    benchmark::Shutdown();
    mono_gchandle_free(agentHandle);
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
