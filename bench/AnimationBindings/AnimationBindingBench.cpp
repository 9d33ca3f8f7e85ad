// AnimationState.time set from C# in a started engine: the engine's binding (the state's pointer read
// from the wrapper's field, the null check, then AnimationState::SetTime) against the same loop over a
// bare internal call of the same signature that calls SetTime on a pointer held here. One item = one
// call. Goal: the binding at most 1.5 times the bare call's time.
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "Classes/EngineAssembly.h"
#include "Runtime/Animation/Bindings/LegacyAnimationBindings.h"
#include "Runtime/Animation/Bindings/TrackedReference.h"
#include "Runtime/Animation/State/AnimationState.h"
#include "Runtime/Bindings/RegisterInternalCalls.h"
#include "Runtime/Foundation/Utility/CommandLine.h"
#include "Runtime/Mono/Embedding/InternalCallRegistry.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Player/Startup/EngineShutdown.h"
#include "Runtime/Player/Startup/RuntimeStatic.h"
#include "bench/Support/BenchEngine.h"
#include "bench/Support/ManagedBenchLoop.h"
#include "bench/Support/RateReporter.h"

namespace
{
const int kCallsPerRun = 100000;

AnimationState* g_State = nullptr;
MonoObject* g_StateWrapper = nullptr;
MonoMethod* g_EngineLoop = nullptr;
MonoMethod* g_BareLoop = nullptr;

void BareSetTime(ScriptingObject*, float value)
{
    g_State->SetTime(value);
}

void RegisterCalls()
{
    RegisterAllInternalCalls();
    RegisterLegacyAnimationBindings();
    // Registered as the engine registers its own calls, so both sides cross into native code the same way.
    Scripting::RegisterInternalCall("NorvoBench.BareState::SetTime", reinterpret_cast<const void*>(&BareSetTime));
}

void RunLoop(benchmark::State& state, MonoMethod* loop)
{
    int count = kCallsPerRun;
    void* arguments[] = {g_StateWrapper, &count};
    RunManagedLoop(state, loop, arguments, kCallsPerRun);
}

void BM_EngineAnimationStateSetTime(benchmark::State& state)
{
    RunLoop(state, g_EngineLoop);
}
BENCHMARK(BM_EngineAnimationStateSetTime)->Unit(benchmark::kMicrosecond);

void BM_BareAnimationStateSetTime(benchmark::State& state)
{
    RunLoop(state, g_BareLoop);
}
BENCHMARK(BM_BareAnimationStateSetTime)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    const std::string data = NORVO_ANIMATION_BENCH_DATA_DIR;
    SetupArgv(argc, argv);
    if (!StartBenchEngine(data, &RegisterCalls))
    {
        std::fprintf(stderr, "the engine did not start on %s\n", data.c_str());
        return 1;
    }
    MonoClass* loops = GetMonoManager().FindClass("AnimationBindingLoops.dll", "NorvoBench", "AnimationBindingLoops");
    g_StateWrapper = loops ? InvokeStatic(loops, "MakeState") : nullptr;
    g_State = static_cast<AnimationState*>(GetTrackedPointer(g_StateWrapper));
    if (loops)
    {
        g_EngineLoop = mono_class_get_method_from_name(loops, "EngineSetTimes", 2);
        g_BareLoop = mono_class_get_method_from_name(loops, "BareSetTimes", 2);
    }
    if (!g_State || !g_EngineLoop || !g_BareLoop)
    {
        std::fprintf(stderr, "the managed loops or their state were not made from %s\n", data.c_str());
        return 1;
    }
    const uint32_t stateHandle = mono_gchandle_new(g_StateWrapper, 1);
    benchmark::Initialize(&argc, argv);
    RateReporter reporter("items_per_second");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double engine = reporter.RateStartingWith("BM_EngineAnimationStateSetTime");
    const double bare = reporter.RateStartingWith("BM_BareAnimationStateSetTime");
    if (engine > 0 && bare > 0)
        std::printf("AnimationState.time binding vs bare call: time ratio %.3f (goal at most 1.5)\n", bare / engine);
    benchmark::Shutdown();
    mono_gchandle_free(stateHandle);
    PlayerCleanup(true, true);
    ResetEngineServices();
    RuntimeStaticDestroy();
    return 0;
}
