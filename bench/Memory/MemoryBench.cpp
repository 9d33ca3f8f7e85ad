// Allocation pairs through the label router against the system heap.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Memory/MemoryManager.h"

namespace
{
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
    size_t size = (size_t)state.range(0);
    for (auto _ : state)
    {
        void* ptr = MallocWithLabel(size, 16, kMemTempAlloc, 0, "", 0);
        benchmark::DoNotOptimize(ptr);
        FreeWithLabel(ptr, kMemTempAlloc);
    }
}
// Nested temporary scopes of mixed sizes, as a job's scratch buffers are used: the temporary
// allocator against malloc with the same sizes in the same order.
const size_t kMixedSizes[] = {16, 256, 48, 1024, 96, 4096, 32, 512};

template <class Allocate, class Free> void MixedNestedPairs(benchmark::State& state, Allocate allocate, Free release)
{
    void* held[8];
    for (auto _ : state)
    {
        for (int i = 0; i < 8; ++i)
            held[i] = allocate(kMixedSizes[i]);
        benchmark::DoNotOptimize(held);
        for (int i = 7; i >= 0; --i)
            release(held[i]);
    }
    state.SetItemsProcessed(state.iterations() * 8);
}

void SystemMixedNested(benchmark::State& state)
{
    MixedNestedPairs(
        state, [](size_t size) { return malloc(size); }, [](void* ptr) { free(ptr); });
}

void TempMixedNested(benchmark::State& state)
{
    // Engine threads other than the main one get their temporary block here, as job workers do.
    const bool ownBlock = state.thread_index() != 0;
    if (ownBlock)
        GetMemoryManager().ThreadInitialize();
    MixedNestedPairs(
        state, [](size_t size) { return MallocWithLabel(size, 16, kMemTempAlloc, 0, "", 0); },
        [](void* ptr) { FreeWithLabel(ptr, kMemTempAlloc); });
    if (ownBlock)
        GetMemoryManager().ThreadCleanup();
}
} // namespace

BENCHMARK(SystemMallocFree)->Arg(16)->Arg(256)->Arg(4096);
BENCHMARK(LabelledMallocFree)->Arg(16)->Arg(256)->Arg(4096);
BENCHMARK(TempAllocFree)->Arg(16)->Arg(256)->Arg(4096);
// With other threads alive the allocators take their locks; these show that cost.
BENCHMARK(SystemMallocFree)->Arg(16)->Threads(4)->UseRealTime();
BENCHMARK(LabelledMallocFree)->Arg(16)->Threads(4)->UseRealTime();
BENCHMARK(SystemMixedNested)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(TempMixedNested)->Threads(1)->Threads(4)->UseRealTime();

// The allocators are built by the main thread's set-up, so it happens here, before any benchmark thread
// starts: set up from another thread, the manager would not route and every run would measure its
// fallback heap.
int main(int argc, char** argv)
{
    MemoryManager::StaticInitialize();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
