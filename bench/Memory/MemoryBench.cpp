// Allocation pairs through the label router against the system heap.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Memory/MemoryManager.h"

namespace
{
void EnsureInitialized()
{
    if (!GetMemoryManager().IsActive())
        MemoryManager::StaticInitialize();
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
}  // namespace

BENCHMARK(SystemMallocFree)->Arg(16)->Arg(256)->Arg(4096);
BENCHMARK(LabelledMallocFree)->Arg(16)->Arg(256)->Arg(4096);
BENCHMARK(TempAllocFree)->Arg(16)->Arg(256)->Arg(4096);

BENCHMARK_MAIN();
