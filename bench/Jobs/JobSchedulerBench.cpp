// Throughput of tiny jobs submitted in groups, and allocations per job once warm; jobs of about 10 us
// against a plain mutex-and-queue pool with the same number of workers. Two counters:
// engine allocations (the link wraps MallocWithLabel, NewWithLabel and ReallocWithLabel) and C-heap
// allocations (this program replaces the C heap's entry points, forwarding to glibc's own).
#include <benchmark/benchmark.h>

#include "Runtime/Foundation/Jobs/JobScheduler.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

extern "C"
{
    void* __libc_malloc(size_t size);
    void* __libc_calloc(size_t count, size_t size);
    void* __libc_realloc(void* ptr, size_t size);
    void* __libc_memalign(size_t alignment, size_t size);
    void __libc_free(void* ptr);
}

namespace
{
std::atomic<uint64_t> s_Allocations{0};
std::atomic<uint64_t> s_EngineAllocations{0};
} // namespace

extern "C"
{
    void* __real__Z15MallocWithLabelmmiiPKci(size_t, size_t, int, int, const char*, int);
    void* __real__Z12NewWithLabelmibmPKci(size_t, int, bool, size_t, const char*, int);
    void* __real__Z16ReallocWithLabelPvmmiiPKci(void*, size_t, size_t, int, int, const char*, int);

    void* __wrap__Z15MallocWithLabelmmiiPKci(size_t size, size_t align, int label, int options, const char* file,
                                             int line)
    {
        s_EngineAllocations.fetch_add(1, std::memory_order_relaxed);
        return __real__Z15MallocWithLabelmmiiPKci(size, align, label, options, file, line);
    }
    void* __wrap__Z12NewWithLabelmibmPKci(size_t size, int label, bool ignored, size_t align, const char* file,
                                          int line)
    {
        s_EngineAllocations.fetch_add(1, std::memory_order_relaxed);
        return __real__Z12NewWithLabelmibmPKci(size, label, ignored, align, file, line);
    }
    void* __wrap__Z16ReallocWithLabelPvmmiiPKci(void* ptr, size_t size, size_t align, int label, int options,
                                                const char* file, int line)
    {
        s_EngineAllocations.fetch_add(1, std::memory_order_relaxed);
        return __real__Z16ReallocWithLabelPvmmiiPKci(ptr, size, align, label, options, file, line);
    }
}

extern "C"
{
    void* malloc(size_t size)
    {
        s_Allocations.fetch_add(1, std::memory_order_relaxed);
        return __libc_malloc(size);
    }
    void* calloc(size_t count, size_t size)
    {
        s_Allocations.fetch_add(1, std::memory_order_relaxed);
        return __libc_calloc(count, size);
    }
    void* realloc(void* ptr, size_t size)
    {
        s_Allocations.fetch_add(1, std::memory_order_relaxed);
        return __libc_realloc(ptr, size);
    }
    void* memalign(size_t alignment, size_t size)
    {
        s_Allocations.fetch_add(1, std::memory_order_relaxed);
        return __libc_memalign(alignment, size);
    }
    void* aligned_alloc(size_t alignment, size_t size)
    {
        return memalign(alignment, size);
    }
    int posix_memalign(void** out, size_t alignment, size_t size)
    {
        void* ptr = memalign(alignment, size);
        if (!ptr)
            return ENOMEM;
        *out = ptr;
        return 0;
    }
    void free(void* ptr)
    {
        __libc_free(ptr);
    }
}

namespace
{
const int kJobsPerIteration = 10000;

int32_t TinyJob(void* userData)
{
    return *static_cast<int32_t*>(userData) + 1;
}

void RunJobs(JobScheduler& scheduler, int groupSize, std::vector<int32_t>& inputs, std::vector<int32_t>& results)
{
    for (int first = 0; first < kJobsPerIteration; first += groupSize)
    {
        const int group = scheduler.BeginGroup(groupSize);
        for (int j = first; j < first + groupSize; ++j)
            scheduler.SubmitJob(group, TinyJob, &inputs[j], &results[j]);
        scheduler.WaitForGroup(group);
    }
}

// Args: worker count (-1 = processors - 1), jobs per group.
void BM_TinyJobsInGroups(benchmark::State& state)
{
    int workers = (int)state.range(0);
    if (workers < 0)
        workers = (int)sysconf(_SC_NPROCESSORS_ONLN) - 1;
    const int groupSize = (int)state.range(1);
    JobScheduler scheduler(workers, JobScheduler::kMaxJobGroups, -1);
    std::vector<int32_t> inputs(kJobsPerIteration, 1);
    std::vector<int32_t> results(kJobsPerIteration, 0);

    const uint64_t warmBefore = s_EngineAllocations.load();
    RunJobs(scheduler, groupSize, inputs, results); // warm: job arrays reach their size
    // Shows the counter sees the scheduler's allocations: the first run sizes the job arrays.
    state.counters["first_run_engine_allocs"] = (double)(s_EngineAllocations.load() - warmBefore);
    const uint64_t allocationsBefore = s_Allocations.load();
    const uint64_t engineBefore = s_EngineAllocations.load();
    for (auto _ : state)
    {
        RunJobs(scheduler, groupSize, inputs, results);
        benchmark::DoNotOptimize(results.data());
    }
    const uint64_t allocations = s_Allocations.load() - allocationsBefore;
    const uint64_t engineAllocations = s_EngineAllocations.load() - engineBefore;
    const double jobs = (double)state.iterations() * kJobsPerIteration;
    state.SetItemsProcessed((int64_t)jobs);
    state.counters["workers"] = workers;
    state.counters["engine_allocs_per_job"] = jobs > 0 ? (double)engineAllocations / jobs : 0.0;
    state.counters["heap_allocs_per_job"] = jobs > 0 ? (double)allocations / jobs : 0.0;
}
BENCHMARK(BM_TinyJobsInGroups)
    ->ArgNames({"workers", "group"})
    ->Args({0, 100})
    ->Args({1, 100})
    ->Args({-1, 100})
    ->Args({-1, 1000})
    ->Args({-1, 10000})
    ->UseRealTime();

// About 10 us of arithmetic per job, so that running jobs side by side shows as speed-up.
uint32_t Spin(uint32_t rounds)
{
    uint32_t value = 12345;
    for (uint32_t i = 0; i < rounds; ++i)
        value = value * 1664525u + 1013904223u;
    return value;
}

uint32_t RoundsForTenMicroseconds()
{
    static const uint32_t rounds = []
    {
        const uint32_t trial = 1u << 22;
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Spin(trial));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return (uint32_t)(trial * (10e-6 / seconds));
    }();
    return rounds;
}

uint32_t s_Rounds = 0;

int32_t TenMicrosecondJob(void* userData)
{
    return (int32_t)Spin(s_Rounds + (uint32_t)(*static_cast<int32_t*>(userData) & 1));
}

const int kWorkJobs = 1000;
const int kWorkGroup = 100;

int WorkerCount(benchmark::State& state)
{
    const int workers = (int)state.range(0);
    return workers < 0 ? (int)sysconf(_SC_NPROCESSORS_ONLN) - 1 : workers;
}

void ReportWork(benchmark::State& state, int workers)
{
    state.SetItemsProcessed(state.iterations() * kWorkJobs);
    state.counters["workers"] = workers;
}

void BM_TenMicrosecondJobs(benchmark::State& state)
{
    s_Rounds = RoundsForTenMicroseconds();
    const int workers = WorkerCount(state);
    JobScheduler scheduler(workers, JobScheduler::kMaxJobGroups, -1);
    std::vector<int32_t> inputs(kWorkJobs, 1), results(kWorkJobs, 0);
    for (auto _ : state)
    {
        for (int first = 0; first < kWorkJobs; first += kWorkGroup)
        {
            const int group = scheduler.BeginGroup(kWorkGroup);
            for (int j = first; j < first + kWorkGroup; ++j)
                scheduler.SubmitJob(group, TenMicrosecondJob, &inputs[j], &results[j]);
            scheduler.WaitForGroup(group);
        }
        benchmark::DoNotOptimize(results.data());
    }
    ReportWork(state, workers);
}

// The baseline: one mutex over one queue, workers woken by a condition variable, and the waiting
// caller running queued jobs too, as the scheduler's caller does.
class NaivePool
{
  public:
    explicit NaivePool(int workers)
    {
        for (int i = 0; i < workers; ++i)
            m_Threads.emplace_back([this] { Work(); });
    }
    ~NaivePool()
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Stop = true;
        }
        m_Wake.notify_all();
        for (std::thread& thread : m_Threads)
            thread.join();
    }
    void Submit(JobFunc func, void* userData, int32_t* result)
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Queue.push_back({func, userData, result});
            ++m_Pending;
        }
        m_Wake.notify_one();
    }
    void WaitAll()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        while (m_Pending > 0)
        {
            if (!m_Queue.empty())
            {
                RunOne(lock);
                continue;
            }
            m_Done.wait(lock);
        }
    }

  private:
    struct Job
    {
        JobFunc func;
        void* userData;
        int32_t* result;
    };
    void RunOne(std::unique_lock<std::mutex>& lock)
    {
        const Job job = m_Queue.front();
        m_Queue.pop_front();
        lock.unlock();
        *job.result = job.func(job.userData);
        lock.lock();
        if (--m_Pending == 0)
            m_Done.notify_all();
    }
    void Work()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        while (true)
        {
            m_Wake.wait(lock, [this] { return m_Stop || !m_Queue.empty(); });
            if (m_Stop)
                return;
            RunOne(lock);
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Wake, m_Done;
    std::deque<Job> m_Queue;
    int m_Pending = 0;
    bool m_Stop = false;
    std::vector<std::thread> m_Threads;
};

void BM_TenMicrosecondJobsNaivePool(benchmark::State& state)
{
    s_Rounds = RoundsForTenMicroseconds();
    const int workers = WorkerCount(state);
    NaivePool pool(workers);
    std::vector<int32_t> inputs(kWorkJobs, 1), results(kWorkJobs, 0);
    for (auto _ : state)
    {
        for (int first = 0; first < kWorkJobs; first += kWorkGroup)
        {
            for (int j = first; j < first + kWorkGroup; ++j)
                pool.Submit(TenMicrosecondJob, &inputs[j], &results[j]);
            pool.WaitAll();
        }
        benchmark::DoNotOptimize(results.data());
    }
    ReportWork(state, workers);
}

BENCHMARK(BM_TenMicrosecondJobs)->ArgName("workers")->Arg(0)->Arg(1)->Arg(3)->Arg(-1)->UseRealTime();
BENCHMARK(BM_TenMicrosecondJobsNaivePool)->ArgName("workers")->Arg(0)->Arg(1)->Arg(3)->Arg(-1)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
