// Cost of calling from native into managed code (managed→native calls: bench/InternalCalls).
#include "Runtime/Bindings/RegisterInternalCalls.h"
#include "Runtime/Foundation/Files/AbsolutePath.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ObjectScriptingInterface.h"
#include "Runtime/Mono/Embedding/ScriptingInvocation.h"
#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"

#include <benchmark/benchmark.h>

namespace
{
std::string BaseFolder()
{
    return NORVO_MONO_BENCH_DATA_DIR;
}

// Both benchmarks call this before their loop, so the lookup by name stays out of the timing. It
// goes through the MonoManager, which main has to set up first.
ScriptingMethod CalculatorMethod(const char* name)
{
    return Scripting::FindMethod(GetMonoManager().FindClass("NorvoEngine.dll", "NorvoTests", "Calculator"), name, -1,
                                 0);
}

// Native→managed: the runtime's own invoke against the engine's invocation helper, same method.
void BM_BareRuntimeInvoke(benchmark::State& state)
{
    ScriptingMethod add = CalculatorMethod("Add");
    int a = 1, b = 2;
    // Mono takes value-type arguments as pointers to the values. The array is filled once, so the
    // loop times only the invoke.
    void* arguments[] = {&a, &b};
    for (auto _ : state)
    {
        // With a place to store it, a managed exception is handed back here instead of being left
        // unhandled.
        MonoObject* exception = nullptr;
        benchmark::DoNotOptimize(mono_runtime_invoke(add.method, nullptr, arguments, &exception));
    }
}
BENCHMARK(BM_BareRuntimeInvoke);

void BM_ScriptingInvocation(benchmark::State& state)
{
    ScriptingMethod add = CalculatorMethod("Add");
    for (auto _ : state)
    {
        // Built and filled anew each pass, unlike the bare invoke's array, so the gap between the
        // two results includes the cost of preparing the arguments.
        ScriptingInvocation invocation(add);
        invocation.arguments.AddInt(1);
        invocation.arguments.AddInt(2);
        ScriptingObject* exception = nullptr;
        benchmark::DoNotOptimize(invocation.Invoke(&exception));
    }
}
BENCHMARK(BM_ScriptingInvocation);
} // namespace

int main(int argc, char** argv)
{
    SetBasePath(BaseFolder());
    std::string managed = BaseFolder() + "/Managed";
    InstallObjectScriptingInterface();
    // Script constructors call into the engine assembly's bindings.
    GetScriptingHooks().registerAllInternalCalls = &RegisterAllInternalCalls;
    if (!InitializeScriptingRuntime({managed}, managed))
        return 1;
    // Made only once the runtime is up, and given its assembly names before AwakeFromLoad.
    MonoManager* manager = NORVO_NEW(MonoManager, kMemBaseObject, kMemBaseObject);
    manager->GetAssemblyNames() = {"NorvoEngine.dll"};
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Teardown runs in reverse: the manager goes while the runtime it was made on still exists.
    NORVO_DELETE(manager, kMemBaseObject);
    CleanupScriptingRuntime();
    return 0;
}
