// Allocation pairs through the label router against the system heap. The temporary allocator's goal is
// its time over malloc/free's for the same pairs; on a shared machine the load changes from one second
// to the next, so the goal's ratios come from benchmarks that time blocks of both in turn (both see the
// same load) and print the ratio at the end. The rows one after the other are kept for scale.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <thread>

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

// In turn: each iteration times one block of the temporary allocator's pairs and one block of malloc's,
// the same pairs in the same order, alternating which goes first. Blocks are timed in the thread's own
// CPU time, so that a thread the shared machine takes off its core does not charge the wait to whichever
// side it was running. The blocks are long enough that the two clock reads around each (a system call)
// are a small part of it; they cost both sides the same.
const int kPairsPerBlock = 65536;
const int kNestsPerBlock = kPairsPerBlock / 8;

double ThreadSeconds()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
}

__attribute__((noinline)) double TimeTempPairs(size_t size)
{
    const double start = ThreadSeconds();
    for (int i = 0; i < kPairsPerBlock; ++i)
    {
        void* ptr = MallocWithLabel(size, 16, kMemTempAlloc, 0, "", 0);
        benchmark::DoNotOptimize(ptr);
        FreeWithLabel(ptr, kMemTempAlloc);
    }
    return ThreadSeconds() - start;
}

__attribute__((noinline)) double TimeSystemPairs(size_t size)
{
    const double start = ThreadSeconds();
    for (int i = 0; i < kPairsPerBlock; ++i)
    {
        void* ptr = malloc(size);
        benchmark::DoNotOptimize(ptr);
        free(ptr);
    }
    return ThreadSeconds() - start;
}

template <class Allocate, class Free> double TimeNests(Allocate allocate, Free release)
{
    void* held[8];
    const double start = ThreadSeconds();
    for (int n = 0; n < kNestsPerBlock; ++n)
    {
        for (int i = 0; i < 8; ++i)
            held[i] = allocate(kMixedSizes[i]);
        benchmark::DoNotOptimize(held);
        for (int i = 7; i >= 0; --i)
            release(held[i]);
    }
    return ThreadSeconds() - start;
}

__attribute__((noinline)) double TimeTempNests(size_t)
{
    return TimeNests([](size_t size) { return MallocWithLabel(size, 16, kMemTempAlloc, 0, "", 0); },
                     [](void* ptr) { FreeWithLabel(ptr, kMemTempAlloc); });
}

__attribute__((noinline)) double TimeSystemNests(size_t)
{
    return TimeNests([](size_t size) { return malloc(size); }, [](void* ptr) { free(ptr); });
}

// The threads of a run start each block together, so that every block of either side runs beside the
// same side's blocks on the other threads, as in the rows one after the other (malloc's threads contend
// with each other, not with the stacks). Every thread of a run makes the same number of iterations.
class BlockBarrier
{
  public:
    void Wait(int threads)
    {
        const int generation = m_Generation.load(std::memory_order_acquire);
        if (m_Arrived.fetch_add(1, std::memory_order_acq_rel) + 1 == threads)
        {
            m_Arrived.store(0, std::memory_order_relaxed);
            m_Generation.store(generation + 1, std::memory_order_release);
            return;
        }
        while (m_Generation.load(std::memory_order_acquire) == generation)
            std::this_thread::yield();
    }

  private:
    std::atomic<int> m_Arrived{0};
    std::atomic<int> m_Generation{0};
};

// Counters "temp_ns" and "system_ns" (summed over the threads): each side's time for all its blocks.
void TimeInTurn(benchmark::State& state, double (*temp)(size_t), double (*system)(size_t), size_t size)
{
    static BlockBarrier barrier;
    const int threads = state.threads();
    double tempSeconds = 0.0, systemSeconds = 0.0;
    bool tempFirst = true;
    for (auto _ : state)
    {
        for (int side = 0; side < 2; ++side)
        {
            barrier.Wait(threads);
            if (tempFirst == (side == 0))
                tempSeconds += temp(size);
            else
                systemSeconds += system(size);
        }
        tempFirst = !tempFirst;
    }
    state.SetItemsProcessed(state.iterations() * kPairsPerBlock);
    state.counters["temp_ns"] = tempSeconds * 1e9;
    state.counters["system_ns"] = systemSeconds * 1e9;
}

void TempAndSystemPairsInTurn(benchmark::State& state)
{
    TimeInTurn(state, TimeTempPairs, TimeSystemPairs, (size_t)state.range(0));
}

void TempAndSystemNestedInTurn(benchmark::State& state)
{
    const bool ownBlock = state.thread_index() != 0;
    if (ownBlock)
        GetMemoryManager().ThreadInitialize();
    TimeInTurn(state, TimeTempNests, TimeSystemNests, 0);
    if (ownBlock)
        GetMemoryManager().ThreadCleanup();
}

// Keeps the in-turn runs' sums so that main can print their ratios.
class InTurnReporter : public benchmark::ConsoleReporter
{
  public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            auto temp = run.counters.find("temp_ns");
            auto system = run.counters.find("system_ns");
            if (temp != run.counters.end() && system != run.counters.end() && system->second > 0.0)
                m_Ratios[run.benchmark_name()] = temp->second / system->second;
        }
    }
    const std::map<std::string, double>& Ratios() const { return m_Ratios; }

  private:
    std::map<std::string, double> m_Ratios;
};
const double kTempGoal = 0.3;
} // namespace

BENCHMARK(SystemMallocFree)->Arg(16)->Arg(256)->Arg(4096);
BENCHMARK(LabelledMallocFree)->Arg(16)->Arg(256)->Arg(4096);
BENCHMARK(TempAllocFree)->Arg(16)->Arg(256)->Arg(4096);
// With other threads alive the allocators take their locks; these show that cost.
BENCHMARK(SystemMallocFree)->Arg(16)->Threads(4)->UseRealTime();
BENCHMARK(LabelledMallocFree)->Arg(16)->Threads(4)->UseRealTime();
BENCHMARK(SystemMixedNested)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(TempMixedNested)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK(TempAndSystemPairsInTurn)->Arg(16)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(TempAndSystemNestedInTurn)->Threads(1)->Threads(4)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The allocators are built by the main thread's set-up, so it happens here, before any benchmark thread
// starts: set up from another thread, the manager would not route and every run would measure its
// fallback heap.
int main(int argc, char** argv)
{
    MemoryManager::StaticInitialize();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    InTurnReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& ratio : reporter.Ratios())
        std::printf("%s: temporary / malloc-free %.3f (goal <= %.1f: %s)\n", ratio.first.c_str(), ratio.second,
                    kTempGoal, ratio.second <= kTempGoal ? "met" : "missed");
    benchmark::Shutdown();
    return 0;
}
