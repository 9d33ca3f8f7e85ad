// The player loop's own cost: frames of an engine started from the sample "mainData" with no module
// hooks and no scripts, on the player's OpenGL ES 3.0 device (see BenchDevice), one repeating timed
// delayed call, and game time paced at 60 Hz (so fixed steps and timed calls come due as they would in
// play). Reports, per frame and over every thread of the process (the job workers and the driver's
// too), the calls into every allocation entry point, and the engine allocators' growth over the run.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <stdlib.h>
#include <string>

#include "Classes/EngineAssembly.h"
#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Foundation/Memory/MemoryManager.h"
#include "Runtime/Objects/Managers/DelayedCallManager.h"
#include "Runtime/Player/Loop/PlayerLoop.h"
#include "Runtime/Player/Services/ShellServices.h"
#include "Runtime/Player/Startup/EngineShutdown.h"
#include "Runtime/Player/Startup/EngineStartup.h"
#include "Runtime/Player/Startup/RuntimeStatic.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "bench/Support/AllocationCounting.h"
#include "bench/Support/BenchDevice.h"
#include "tools/Player/SampleMainData.h"

namespace
{
std::atomic<long> s_News{0};

const double kFrameSeconds = 1.0 / 60.0;
double s_GameClock = 0.0;
long s_TimedCalls = 0;

double PacedClock()
{
    return s_GameClock;
}

void CountTimedCall(Object*, void*)
{
    ++s_TimedCalls;
}
} // namespace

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
    InstallEngineServices();
    GetShellServices().syncPlayerPrefs = [] {};
    if (!PlayerInitEngineNoGraphics(data, folder) || !StartBenchDevice() || !PlayerInitEngineGraphics())
    {
        state.SkipWithError("engine start failed");
        return;
    }
    SetBenchWindowRect();
    SetTimeSinceStartupFunction(&PacedClock);
    PlayerLoadFirstLevel();
    CallDelayed(CountTimedCall, GetTimeManager().GetInstanceID(), 0.1f, nullptr, 0.1f, nullptr, kRunDynamicFrameRate);
    for (int i = 0; i < 10; ++i)
    {
        s_GameClock += kFrameSeconds;
        PlayerLoop();
    }

    const size_t engineBytesBefore = GetMemoryManager().GetTotalAllocatedMemory();
    const long newsBefore = s_News.load();
    const long timedCallsBefore = s_TimedCalls;
    const double fixedTimeBefore = GetTimeManager().GetFixedTime();
    const AllocationCounts before = GetProcessAllocationCounts();
    for (auto _ : state)
    {
        s_GameClock += kFrameSeconds;
        benchmark::DoNotOptimize(PlayerLoop());
    }
    const AllocationCounts during = Difference(GetProcessAllocationCounts(), before);
    const long news = s_News.load() - newsBefore;
    const size_t engineBytesAfter = GetMemoryManager().GetTotalAllocatedMemory();

    const double frames = static_cast<double>(state.iterations());
    state.counters["MallocWithLabel_per_frame"] = static_cast<double>(during.mallocWithLabel) / frames;
    state.counters["NewWithLabel_per_frame"] = static_cast<double>(during.newWithLabel) / frames;
    state.counters["ReallocWithLabel_per_frame"] = static_cast<double>(during.reallocWithLabel) / frames;
    state.counters["Manager_Allocate_per_frame"] = static_cast<double>(during.managerAllocate) / frames;
    state.counters["malloc_per_frame"] = static_cast<double>(during.heap) / frames;
    state.counters["new_per_frame"] = static_cast<double>(news) / frames;
    state.counters["engine_bytes_growth"] =
        static_cast<double>(engineBytesAfter) - static_cast<double>(engineBytesBefore);
    // Shows the paced time reached the timed paths.
    state.counters["timed_calls"] = static_cast<double>(s_TimedCalls - timedCallsBefore);
    state.counters["fixed_seconds"] = GetTimeManager().GetFixedTime() - fixedTimeBefore;

    PlayerCleanup(true, true);
    SetTimeSinceStartupFunction(nullptr);
    ResetEngineServices();
    DeleteFileOrDirectoryRecursive(folder);
}
BENCHMARK(BM_EmptyPlayerLoopFrame)->Iterations(10000)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
