// Managed→native calls: a loop of the engine's internal call Time.deltaTime (the engine's binding and
// the time manager's lookup on the path) against the same loop over a bare function of the same shape
// registered by this program, in one embedding. One item = one call.
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "Runtime/Bindings/RegisterInternalCalls.h"
#include "Runtime/Mono/Embedding/InternalCallRegistry.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ObjectScriptingInterface.h"
#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "bench/Support/ManagedBenchLoop.h"

namespace
{
const int kCallsPerRun = 100000;

MonoMethod* g_EngineLoop = nullptr;
MonoMethod* g_BareLoop = nullptr;

float ReturnFloat()
{
    return 0.0f;
}

void RegisterCalls()
{
    RegisterAllInternalCalls();
    // Registered as the engine registers its own calls, so both sides cross into native code the same way.
    Scripting::RegisterInternalCall("NorvoBench.BareCalls::ReturnFloat", reinterpret_cast<const void*>(&ReturnFloat));
}

void RunLoop(benchmark::State& state, MonoMethod* loop)
{
    int count = kCallsPerRun;
    void* arguments[] = {&count};
    RunManagedLoop(state, loop, arguments, kCallsPerRun);
}

void BM_EngineInternalCall(benchmark::State& state)
{
    RunLoop(state, g_EngineLoop);
}
BENCHMARK(BM_EngineInternalCall)->Unit(benchmark::kMicrosecond);

void BM_BareInternalCall(benchmark::State& state)
{
    RunLoop(state, g_BareLoop);
}
BENCHMARK(BM_BareInternalCall)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    const std::string managed = NORVO_CALL_BENCH_MANAGED_DIR;
    GetScriptingHooks().registerAllInternalCalls = &RegisterCalls;
    InstallObjectScriptingInterface();
    if (!InitializeScriptingRuntime({managed}, managed))
        return 1;
    MonoAssembly* assembly = mono_domain_assembly_open(mono_domain_get(), (managed + "/CallBenchLoops.dll").c_str());
    MonoClass* loops =
        assembly ? mono_class_from_name(mono_assembly_get_image(assembly), "NorvoBench", "CallBenchLoops") : nullptr;
    g_EngineLoop = loops ? mono_class_get_method_from_name(loops, "EngineCalls", 1) : nullptr;
    g_BareLoop = loops ? mono_class_get_method_from_name(loops, "BareCalls", 1) : nullptr;
    if (!g_EngineLoop || !g_BareLoop)
    {
        std::fprintf(stderr, "the managed call loops were not found in %s\n", managed.c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CleanupScriptingRuntime();
    return 0;
}
