// Managed→native object bindings in a started engine: a Transform position get/set round trip through
// the engine's bindings (wrapper with its cached pointer, class check, then the transform) against the
// same loop over bare internal calls that do the same transform work on a pointer held here (apart, and
// in turn in one run for the goal); and GetComponent<T> for the last of eight components. One item = one
// round trip or one search.
#include <chrono>
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "Classes/EngineAssembly.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/RegisterInternalCalls.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Foundation/Utility/CommandLine.h"
#include "Runtime/Mono/Embedding/InternalCallRegistry.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Startup/EngineShutdown.h"
#include "Runtime/Player/Startup/RuntimeStatic.h"
#include "bench/Support/BenchEngine.h"
#include "bench/Support/ManagedBenchLoop.h"

namespace
{
const int kCallsPerRun = 100000;

Transform* g_Transform = nullptr;
MonoObject* g_TransformWrapper = nullptr;
MonoObject* g_Searched = nullptr;
MonoMethod* g_EngineRoundTrips = nullptr;
MonoMethod* g_BareRoundTrips = nullptr;
MonoMethod* g_BarePropertyShapedRoundTrips = nullptr;
MonoMethod* g_GetComponents = nullptr;

void BareGetPosition(ScriptingObject*, Vector3f* value)
{
    *value = g_Transform->GetPosition();
}

void BareSetPosition(ScriptingObject*, const Vector3f* value)
{
    g_Transform->SetPosition(*value);
}

void RegisterCalls()
{
    RegisterAllInternalCalls();
    // Registered as the engine registers its own calls, so both sides cross into native code the same way.
    Scripting::RegisterInternalCall("NorvoBench.BareTransform::GetPosition",
                                    reinterpret_cast<const void*>(&BareGetPosition));
    Scripting::RegisterInternalCall("NorvoBench.BareTransform::SetPosition",
                                    reinterpret_cast<const void*>(&BareSetPosition));
}

void RunLoop(benchmark::State& state, MonoMethod* loop, MonoObject* target)
{
    int count = kCallsPerRun;
    void* arguments[] = {target, &count};
    RunManagedLoop(state, loop, arguments, kCallsPerRun);
    state.counters["calls"] = kCallsPerRun;
}

void BM_EngineTransformPositionRoundTrip(benchmark::State& state)
{
    RunLoop(state, g_EngineRoundTrips, g_TransformWrapper);
}
BENCHMARK(BM_EngineTransformPositionRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_BareTransformPositionRoundTrip(benchmark::State& state)
{
    RunLoop(state, g_BareRoundTrips, g_TransformWrapper);
}
BENCHMARK(BM_BareTransformPositionRoundTrip)->Unit(benchmark::kMicrosecond);

// The bare calls wrapped as the engine's property wraps its own: the value-type copies the runtime
// makes for that shape are on both sides, so the two differ by the binding's native work alone.
void BM_BarePropertyShapedPositionRoundTrip(benchmark::State& state)
{
    RunLoop(state, g_BarePropertyShapedRoundTrips, g_TransformWrapper);
}
BENCHMARK(BM_BarePropertyShapedPositionRoundTrip)->Unit(benchmark::kMicrosecond);

// Seconds of one run of a loop over the moved transform; negative when it throws.
double TimeRoundTrips(MonoMethod* loop)
{
    int count = kCallsPerRun;
    void* arguments[] = {g_TransformWrapper, &count};
    MonoObject* exception = nullptr;
    const auto start = std::chrono::steady_clock::now();
    mono_runtime_invoke(loop, nullptr, arguments, &exception);
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    return exception ? -1.0 : taken.count();
}

// The engine's round trips, the bare ones and the bare ones shaped as the property, in turn, the order
// rotating every iteration, so all three see the same load of a shared machine. The figures are summed
// times over the bare loop's: the engine's (the goal), and the property-shaped loop's, the floor any
// binding behind the property's managed shape (a pointer to a local the call fills, the value copied
// out) sits on.
void BM_EngineAndBareTransformPositionInTurn(benchmark::State& state)
{
    MonoMethod* const loops[] = {g_EngineRoundTrips, g_BareRoundTrips, g_BarePropertyShapedRoundTrips};
    double taken[3] = {0, 0, 0};
    int first = 0;
    for (auto _ : state)
    {
        for (int step = 0; step < 3; ++step)
        {
            const int which = (first + step) % 3;
            const double seconds = TimeRoundTrips(loops[which]);
            if (seconds < 0)
            {
                state.SkipWithError("a managed loop threw");
                return;
            }
            taken[which] += seconds;
        }
        first = (first + 1) % 3;
    }
    const double bare = taken[1];
    state.counters["engine_over_bare"] = bare > 0 ? taken[0] / bare : 0;
    state.counters["shaped_over_bare"] = bare > 0 ? taken[2] / bare : 0;
    state.counters["engine_over_shaped"] = taken[2] > 0 ? taken[0] / taken[2] : 0;
    state.counters["calls"] = 3.0 * kCallsPerRun;
    state.SetItemsProcessed(state.iterations() * 3 * kCallsPerRun);
}
BENCHMARK(BM_EngineAndBareTransformPositionInTurn)->Unit(benchmark::kMicrosecond);

void BM_GetComponentOfEight(benchmark::State& state)
{
    RunLoop(state, g_GetComponents, g_Searched);
}
BENCHMARK(BM_GetComponentOfEight)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_OBJECT_BENCH_DATA_DIR;
    SetupArgv(argc, argv);
    if (!StartBenchEngine(data, &RegisterCalls))
    {
        std::fprintf(stderr, "the engine did not start on %s\n", data.c_str());
        return 1;
    }
    MonoClass* loops = GetMonoManager().FindClass("ObjectBindingLoops.dll", "NorvoBench", "ObjectBindingLoops");
    g_TransformWrapper = loops ? InvokeStatic(loops, "MakeTransform") : nullptr;
    g_Searched = loops ? InvokeStatic(loops, "MakeEightComponents") : nullptr;
    g_Transform = ScriptingObjectToObject<Transform>(g_TransformWrapper);
    if (loops)
    {
        g_EngineRoundTrips = mono_class_get_method_from_name(loops, "EnginePositionRoundTrips", 2);
        g_BareRoundTrips = mono_class_get_method_from_name(loops, "BarePositionRoundTrips", 2);
        g_BarePropertyShapedRoundTrips = mono_class_get_method_from_name(loops, "BarePropertyShapedRoundTrips", 2);
        g_GetComponents = mono_class_get_method_from_name(loops, "GetComponents", 2);
    }
    if (!g_Transform || !g_Searched || !g_EngineRoundTrips || !g_BareRoundTrips || !g_BarePropertyShapedRoundTrips ||
        !g_GetComponents)
    {
        std::fprintf(stderr, "the managed loops or their objects were not made from %s\n", data.c_str());
        return 1;
    }
    // Both loops hold their objects only through these references, kept from the collector.
    const uint32_t transformHandle = mono_gchandle_new(g_TransformWrapper, 1);
    const uint32_t searchedHandle = mono_gchandle_new(g_Searched, 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    mono_gchandle_free(transformHandle);
    mono_gchandle_free(searchedHandle);
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
