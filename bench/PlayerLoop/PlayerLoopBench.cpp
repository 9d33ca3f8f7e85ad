// The player loop's own cost: frames of an engine started from the sample "mainData" with no module
// hooks, no scripts and nothing scheduled. Reports the heap allocations (operator new) per frame and
// the engine allocators' growth over the run.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <stdlib.h>
#include <string>

#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Foundation/Memory/MemoryManager.h"
#include "Runtime/Player/Loop/PlayerLoop.h"
#include "Runtime/Player/Loop/PlayerSubsystemHooks.h"
#include "Runtime/Player/Startup/EngineShutdown.h"
#include "Runtime/Player/Startup/EngineStartup.h"
#include "Runtime/Player/Startup/RuntimeStatic.h"
#include "tools/Player/SampleMainData.h"

namespace
{
std::atomic<long> s_News{0};
}

void* operator new(size_t size)
{
    s_News.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, size_t) noexcept
{
    std::free(block);
}

namespace
{
void BM_EmptyPlayerLoopFrame(benchmark::State& state)
{
    char pattern[] = "/tmp/norvo-player-bench-XXXXXX";
    if (!mkdtemp(pattern))
    {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string folder = pattern;
    const std::string data = AppendPathName(folder, "Data");
    CreateDirectoryAtPath(data);
    WriteSampleMainData(AppendPathName(data, "mainData"));

    RuntimeStaticInitialize();
    GetPlayerSubsystemHooks().registerClasses = &RegisterSampleStandInClasses;
    GetPlayerSubsystemHooks().syncPlayerPrefs = [] {};
    if (!PlayerInitEngineNoGraphics(data, folder) || !PlayerInitEngineGraphics())
    {
        state.SkipWithError("engine start failed");
        return;
    }
    PlayerLoadFirstLevel();
    for (int i = 0; i < 10; ++i)
        PlayerLoop();

    const size_t engineBytesBefore = GetMemoryManager().GetTotalAllocatedMemory();
    const long newsBefore = s_News.load();
    for (auto _ : state)
        benchmark::DoNotOptimize(PlayerLoop());
    const long news = s_News.load() - newsBefore;
    const size_t engineBytesAfter = GetMemoryManager().GetTotalAllocatedMemory();

    state.counters["new_per_frame"] = static_cast<double>(news) / static_cast<double>(state.iterations());
    state.counters["engine_bytes_growth"] =
        static_cast<double>(engineBytesAfter) - static_cast<double>(engineBytesBefore);

    PlayerCleanup(true, true);
    DeleteFileOrDirectoryRecursive(folder);
}
BENCHMARK(BM_EmptyPlayerLoopFrame)->Iterations(10000)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
