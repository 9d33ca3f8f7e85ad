// Throughput of tiny jobs submitted in groups, and allocations per job once warm (engine and C heap,
// over every thread); jobs of about 10 us against a plain mutex-and-queue pool with the same workers.
#include <benchmark/benchmark.h>

#include "Runtime/Foundation/Jobs/JobScheduler.h"
#include "bench/Support/AllocationCounting.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
// Every group size given to RunJobs has to divide this count: 100, 1000 and 10000 make 100, 10 and
// 1 groups.
const int kJobsPerIteration = 10000;

// Does next to no work, so the measured time is nearly all submitting, scheduling and waiting. An
// input of 1 gives 2.
int32_t TinyJob(void* userData)
{
    return *static_cast<int32_t*>(userData) + 1;
}

void RunJobs(JobScheduler& scheduler, int groupSize, std::vector<int32_t>& inputs, std::vector<int32_t>& results)
{
    // The inner loop has no clamp at the end of the vectors, so a group size that doesn't divide
    // kJobsPerIteration would index past inputs and results in the last group.
    for (int first = 0; first < kJobsPerIteration; first += groupSize)
    {
        const int group = scheduler.BeginGroup(groupSize);
        for (int j = first; j < first + groupSize; ++j)
            scheduler.SubmitJob(group, TinyJob, &inputs[j], &results[j]);
        // Waiting here keeps one group open at a time, and the results of a group are complete
        // before the next begins.
        scheduler.WaitForGroup(group);
    }
}

// Args: worker count (-1 = processors - 1), jobs per group.
void BM_TinyJobsInGroups(benchmark::State& state)
{
    int workers = (int)state.range(0);
    // On an 8-processor machine -1 becomes 7 workers, which leaves a processor for the submitting
    // thread; on a single processor it becomes 0.
    if (workers < 0)
        workers = (int)sysconf(_SC_NPROCESSORS_ONLN) - 1;
    const int groupSize = (int)state.range(1);
    JobScheduler scheduler(workers, JobScheduler::kMaxJobGroups, -1);
    std::vector<int32_t> inputs(kJobsPerIteration, 1);
    std::vector<int32_t> results(kJobsPerIteration, 0);

    const AllocationCounts warmBefore = GetProcessAllocationCounts();
    RunJobs(scheduler, groupSize, inputs, results); // warm: job arrays reach their size
    // Shows the counter sees the scheduler's allocations: the first run sizes the job arrays.
    state.counters["first_run_engine_allocs"] = (double)Difference(GetProcessAllocationCounts(), warmBefore).Engine();
    // Taken after the warm run and after the first counter is stored, so neither the growth of the
    // job arrays nor that counter's own entry is charged to the measured jobs.
    const AllocationCounts before = GetProcessAllocationCounts();
    for (auto _ : state)
    {
        RunJobs(scheduler, groupSize, inputs, results);
        benchmark::DoNotOptimize(results.data());
    }
    const AllocationCounts during = Difference(GetProcessAllocationCounts(), before);
    const uint64_t allocations = during.heap;
    const uint64_t engineAllocations = during.Engine();
    const double jobs = (double)state.iterations() * kJobsPerIteration;
    state.SetItemsProcessed((int64_t)jobs);
    state.counters["workers"] = workers;
    state.counters["engine_allocs_per_job"] = jobs > 0 ? (double)engineAllocations / jobs : 0.0;
    state.counters["heap_allocs_per_job"] = jobs > 0 ? (double)allocations / jobs : 0.0;
}
// Real time is used because the jobs run on several threads; the main thread's CPU time would miss
// the work done by the workers and overstate the rate.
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
    // Each round needs the value of the one before, so the rounds form one chain. The unsigned
    // arithmetic wraps modulo 2^32, which is well defined.
    uint32_t value = 12345;
    for (uint32_t i = 0; i < rounds; ++i)
        value = value * 1664525u + 1013904223u;
    return value;
}

uint32_t RoundsForTenMicroseconds()
{
    // Measured once per process, on the first call, so the scheduler and the naive pool get jobs
    // of the same length.
    static const uint32_t rounds = []
    {
        const uint32_t trial = 1u << 22;
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Spin(trial));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Scales the trial to 10 us: if the 4,194,304 rounds take 4 ms, the factor is 0.0025 and
        // the answer is 10,485 rounds.
        return (uint32_t)(trial * (10e-6 / seconds));
    }();
    return rounds;
}

// Set by each benchmark before it submits jobs and only read by the jobs, so the workers need no
// lock for it.
uint32_t s_Rounds = 0;

int32_t TenMicrosecondJob(void* userData)
{
    // The low bit of the input adds zero or one round, which ties the result to the job's data;
    // with the inputs of 1 used here it is s_Rounds + 1.
    return (int32_t)Spin(s_Rounds + (uint32_t)(*static_cast<int32_t*>(userData) & 1));
}

const int kWorkJobs = 1000;
// Must divide kWorkJobs, as the submitting loops don't clamp the last group; here an iteration is
// 10 groups.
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
            // The flag changes under the mutex so that a worker can't test the wait condition,
            // miss the change and then sleep through the notification.
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Stop = true;
        }
        m_Wake.notify_all();
        // The mutex is already released here; a worker has to take it again to see m_Stop, so
        // joining while holding it would deadlock.
        for (std::thread& thread : m_Threads)
            thread.join();
    }
    void Submit(JobFunc func, void* userData, int32_t* result)
    {
        {
            // The job is queued and counted under one lock, so no worker can finish it and
            // decrement m_Pending before it was added.
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Queue.push_back({func, userData, result});
            ++m_Pending;
        }
        m_Wake.notify_one();
    }
    // Returns once every submitted job has finished, not merely when the queue is empty: with the
    // queue drained but 3 jobs still running on workers, m_Pending is 3 and the caller sleeps on
    // m_Done. With 0 workers the caller runs everything itself and never sleeps.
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
    // Expects the lock held and the queue not empty, and returns with the lock held again. The job
    // is copied out because pop_front destroys the queued one, and the lock is dropped while it
    // runs so that other threads can take jobs meanwhile.
    void RunOne(std::unique_lock<std::mutex>& lock)
    {
        const Job job = m_Queue.front();
        m_Queue.pop_front();
        lock.unlock();
        *job.result = job.func(job.userData);
        lock.lock();
        // Counted down only after the result is written and the mutex retaken, so a caller that
        // sees 0 in WaitAll also sees all the results.
        if (--m_Pending == 0)
            m_Done.notify_all();
    }
    void Work()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        while (true)
        {
            // The condition covers spurious wake-ups and jobs queued before this worker began to
            // wait.
            m_Wake.wait(lock, [this] { return m_Stop || !m_Queue.empty(); });
            // Stop is tested before the queue, so jobs still queued at destruction would not run;
            // callers use WaitAll first.
            if (m_Stop)
                return;
            RunOne(lock);
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Wake, m_Done;
    std::deque<Job> m_Queue;
    // Jobs queued or running, guarded by m_Mutex like the queue and the stop flag.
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
            // Waits for the whole pool, which equals waiting for the group because nothing else is
            // submitted to it.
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
