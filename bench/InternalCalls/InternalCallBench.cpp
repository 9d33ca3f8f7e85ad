// Managed→native calls in a started engine: a loop of the engine's internal call Time.deltaTime (the
// engine's binding and the lookup of the bound time manager on the path) against the same loop over a
// bare function of the same shape registered by this program, which reads a float kept here. One item =
// one call.
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "Classes/EngineAssembly.h"
#include "Runtime/Bindings/RegisterInternalCalls.h"
#include "Runtime/Foundation/Utility/CommandLine.h"
#include "Runtime/Mono/Embedding/InternalCallRegistry.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Player/Startup/EngineShutdown.h"
#include "Runtime/Player/Startup/RuntimeStatic.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "bench/Support/BenchEngine.h"
#include "bench/Support/ManagedBenchLoop.h"

namespace
{
const int kCallsPerRun = 100000;

MonoMethod* g_EngineLoop = nullptr;
MonoMethod* g_BareLoop = nullptr;

volatile float g_BareValue = 0.0f;

float ReturnFloat()
{
    return g_BareValue;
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
    const std::string data = NORVO_CALL_BENCH_DATA_DIR;
    SetupArgv(argc, argv);
    if (!StartBenchEngine(data, &RegisterCalls) || !GetTimeManagerPtr())
    {
        std::fprintf(stderr, "the engine did not start on %s with a time manager\n", data.c_str());
        return 1;
    }
    MonoClass* loops = GetMonoManager().FindClass("CallBenchLoops.dll", "NorvoBench", "CallBenchLoops");
    g_EngineLoop = loops ? mono_class_get_method_from_name(loops, "EngineCalls", 1) : nullptr;
    g_BareLoop = loops ? mono_class_get_method_from_name(loops, "BareCalls", 1) : nullptr;
    if (!g_EngineLoop || !g_BareLoop)
    {
        std::fprintf(stderr, "the managed call loops were not found in %s\n", data.c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
