// Allocation pairs through the label router against the system heap.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Memory/MemoryManager.h"

namespace
{
void EnsureInitialized()
{
    // Threaded runs enter here from every thread; the first one sets up before the others start.
    static bool initialized = []
    {
        if (!GetMemoryManager().IsActive())
            MemoryManager::StaticInitialize();
        return true;
    }();
    (void)initialized;
}

void SystemMallocFree(benchmark::State& state)
{
    size_t size = (size_t)state.range(0);
    for (auto _ : state)
    {
        void* ptr = malloc(size);
        benchmark::DoNotOptimize(ptr);
        free(ptr);
    }
}

void LabelledMallocFree(benchmark::State& state)
{
    EnsureInitialized();
    size_t size = (size_t)state.range(0);
    for (auto _ : state)
    {
        void* ptr = MallocWithLabel(size, 16, kMemDefault, 0, "", 0);
        benchmark::DoNotOptimize(ptr);
        FreeWithLabel(ptr, kMemDefault);
    }
}

void TempAllocFree(benchmark::State& state)
{
    EnsureInitialized();
    size_t size = (size_t)state.range(0);
    for (auto _ : state)
    {
        void* ptr = MallocWithLabel(size, 16, kMemTempAlloc, 0, "", 0);
        benchmark::DoNotOptimize(ptr);
        FreeWithLabel(ptr, kMemTempAlloc);
    }
}
} // namespace

BENCHMARK(SystemMallocFree)->Arg(16)->Arg(256)->Arg(4096);
BENCHMARK(LabelledMallocFree)->Arg(16)->Arg(256)->Arg(4096);
BENCHMARK(TempAllocFree)->Arg(16)->Arg(256)->Arg(4096);
// With other threads alive the allocators take their locks; these show that cost.
BENCHMARK(SystemMallocFree)->Arg(16)->Threads(4);
BENCHMARK(LabelledMallocFree)->Arg(16)->Threads(4);

BENCHMARK_MAIN();
