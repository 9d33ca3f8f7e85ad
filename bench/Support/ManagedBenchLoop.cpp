/*
 * Invokes static managed methods through Mono's embedding API and measures their time or the
 * managed bytes they allocate. Each invoke catches the managed exception in a local, which becomes
 * a null, a negative time, size_t(-1) or a skipped benchmark. RunManagedLoopsInTurn is built on
 * TimeManagedFrames and sums the two sides separately.
 */
#include "bench/Support/ManagedBenchLoop.h"

#include <chrono>

// The collector's count of every byte it has handed out in this process.
extern "C" size_t GC_get_total_bytes(void);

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
    // When no method is found, exception stays null and the null result is what gets returned.
    MonoObject* result = method ? mono_runtime_invoke(method, nullptr, nullptr, &exception) : nullptr;
    return exception ? nullptr : result;
}

double TimeManagedFrames(MonoMethod* loop, int frames)
{
    // Mono takes an int argument by address, so the array points at the parameter itself, which
    // lives until the invoke returns.
    void* arguments[] = {&frames};
    MonoObject* exception = nullptr;
    const auto start = std::chrono::steady_clock::now();
    mono_runtime_invoke(loop, nullptr, arguments, &exception);
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    return exception ? -1.0 : taken.count();
}

size_t ManagedBytesAllocated(MonoMethod* loop, int frames)
{
    void* arguments[] = {&frames};
    MonoObject* exception = nullptr;
    // The count is a running total for the process, so a collection during the loop does not lower
    // the difference, but allocations by other threads in that time add to it.
    const size_t before = GC_get_total_bytes();
    mono_runtime_invoke(loop, nullptr, arguments, &exception);
    return exception ? size_t(-1) : GC_get_total_bytes() - before;
}

double RunManagedLoopsInTurn(benchmark::State& state, MonoMethod* measured, MonoMethod* baseline, int framesPerBlock)
{
    double measuredTime = 0.0;
    double baselineTime = 0.0;
    bool measuredFirst = true;
    for (auto _ : state)
    {
        const double first = TimeManagedFrames(measuredFirst ? measured : baseline, framesPerBlock);
        const double second = TimeManagedFrames(measuredFirst ? baseline : measured, framesPerBlock);
        // Only a negative time means a throw; a zero time passes, and the check before the final
        // division covers a zero baseline.
        if (first < 0.0 || second < 0.0)
        {
            state.SkipWithError("a managed loop threw");
            return 0.0;
        }
        measuredTime += measuredFirst ? first : second;
        baselineTime += measuredFirst ? second : first;
        measuredFirst = !measuredFirst;
    }
    state.SetItemsProcessed(state.iterations() * framesPerBlock);
    // Two iterations of 3 ms measured against 2 ms baseline sum to 6 and 4, giving 1.5 whichever
    // side went first.
    return baselineTime > 0.0 ? measuredTime / baselineTime : 0.0;
}
