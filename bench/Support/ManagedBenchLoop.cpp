#include "bench/Support/ManagedBenchLoop.h"

void RunManagedLoop(benchmark::State& state, MonoMethod* loop, void** arguments, int callsPerRun)
{
    for (auto _ : state)
    {
        MonoObject* exception = nullptr;
        benchmark::DoNotOptimize(mono_runtime_invoke(loop, nullptr, arguments, &exception));
        if (exception)
        {
            state.SkipWithError("the managed loop threw");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * callsPerRun);
}

MonoObject* InvokeStatic(MonoClass* klass, const char* name)
{
    MonoMethod* method = mono_class_get_method_from_name(klass, name, 0);
    MonoObject* exception = nullptr;
    MonoObject* result = method ? mono_runtime_invoke(method, nullptr, nullptr, &exception) : nullptr;
    return exception ? nullptr : result;
}
