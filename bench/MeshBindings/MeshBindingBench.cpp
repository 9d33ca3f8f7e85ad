// Mesh.vertices from C# in a started engine, 65,000 vertices (780,000 bytes) per call: the setter hands
// the managed elements to the mesh, which copies them once into its vertex data; the getter makes the
// managed array and copies straight into it. Both against a memcpy of the same bytes between two native
// buffers, in the same run. One item = one call; the ratios are time per call over memcpy time (goal:
// at most 2, one copy plus the call's fixed cost and, for the getter, the array's allocation).
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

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
const int kVertices = 65000;
const size_t kBytes = kVertices * 3 * sizeof(float);
const int kCallsPerRun = 20;

MonoObject* g_Mesh = nullptr;
MonoObject* g_Vertices = nullptr;
MonoMethod* g_Set = nullptr;
MonoMethod* g_Get = nullptr;

void BM_SetMeshVerticesFromCSharp(benchmark::State& state)
{
    int count = kCallsPerRun;
    void* arguments[] = {g_Mesh, g_Vertices, &count};
    RunManagedLoop(state, g_Set, arguments, kCallsPerRun);
}
BENCHMARK(BM_SetMeshVerticesFromCSharp)->Unit(benchmark::kMicrosecond);

void BM_GetMeshVerticesFromCSharp(benchmark::State& state)
{
    int count = kCallsPerRun;
    void* arguments[] = {g_Mesh, &count};
    RunManagedLoop(state, g_Get, arguments, kCallsPerRun);
}
BENCHMARK(BM_GetMeshVerticesFromCSharp)->Unit(benchmark::kMicrosecond);

void BM_MemcpyVertexBytes(benchmark::State& state)
{
    std::vector<char> source(kBytes, 1), destination(kBytes);
    for (auto _ : state)
    {
        for (int i = 0; i < kCallsPerRun; ++i)
        {
            std::memcpy(destination.data(), source.data(), kBytes);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * kCallsPerRun);
}
BENCHMARK(BM_MemcpyVertexBytes)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_MESH_BENCH_DATA_DIR;
    SetupArgv(argc, argv);
    if (!StartBenchEngine(data))
    {
        std::fprintf(stderr, "the engine did not start on %s\n", data.c_str());
        return 1;
    }
    MonoClass* loops = GetMonoManager().FindClass("MeshBindingLoops.dll", "NorvoBench", "MeshBindingLoops");
    g_Mesh = loops ? InvokeStatic(loops, "MakeMesh") : nullptr;
    g_Vertices = loops ? InvokeStatic(loops, "MakeArray") : nullptr;
    if (loops)
    {
        g_Set = mono_class_get_method_from_name(loops, "SetVertices", 3);
        g_Get = mono_class_get_method_from_name(loops, "GetVertices", 2);
    }
    if (!g_Mesh || !g_Vertices || !g_Set || !g_Get)
    {
        std::fprintf(stderr, "the managed loops or their mesh were not made from %s\n", data.c_str());
        return 1;
    }
    // The loops hold the mesh and the array only through these references, kept from the collector.
    const uint32_t meshHandle = mono_gchandle_new(g_Mesh, 1);
    const uint32_t verticesHandle = mono_gchandle_new(g_Vertices, 1);
    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double set = reporter.RateStartingWith("BM_SetMeshVerticesFromCSharp");
    const double get = reporter.RateStartingWith("BM_GetMeshVerticesFromCSharp");
    const double copy = reporter.RateStartingWith("BM_MemcpyVertexBytes");
    if (set > 0 && get > 0 && copy > 0)
        std::printf("65,000 vertices: set/memcpy %.2f, get/memcpy %.2f (goal at most 2 each)\n", copy / set,
                    copy / get);
    benchmark::Shutdown();
    mono_gchandle_free(meshHandle);
    mono_gchandle_free(verticesHandle);
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
