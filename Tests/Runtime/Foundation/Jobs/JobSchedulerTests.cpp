#include <gtest/gtest.h>

#include "Runtime/Foundation/Jobs/JobScheduler.h"
#include "Runtime/Foundation/Threads/Thread.h"
#include "Tests/Support/LogCapture.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <sched.h>
#include <set>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
int32_t Square(void* userData)
{
    const int value = *static_cast<int*>(userData);
    return value * value;
}

// Jobs that block until the test opens the gate, so workers stay busy where the test wants them.
struct Gate
{
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    int entered = 0;

    void Open()
    {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        changed.notify_all();
    }
    void WaitForEntered(int count)
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return entered >= count; });
    }
};

int32_t WaitAtGate(void* userData)
{
    Gate* gate = static_cast<Gate*>(userData);
    std::unique_lock<std::mutex> lock(gate->mutex);
    ++gate->entered;
    gate->changed.notify_all();
    gate->changed.wait(lock, [&] { return gate->open; });
    return 1;
}

struct ThreadRecord
{
    std::mutex mutex;
    std::vector<pthread_t> threads;
};

int32_t RecordThread(void* userData)
{
    ThreadRecord* record = static_cast<ThreadRecord*>(userData);
    std::lock_guard<std::mutex> lock(record->mutex);
    record->threads.push_back(pthread_self());
    return 0;
}

// Polls a condition that another thread makes true (bounded, so a fault fails instead of hanging).
template <typename Predicate> bool Eventually(Predicate predicate)
{
    for (int i = 0; i < 5000; ++i)
    {
        if (predicate())
            return true;
        usleep(1000);
    }
    return predicate();
}
} // namespace

TEST(JobsScheduler, WithoutWorkersJobsRunAtOnce)
{
    JobScheduler scheduler(0, JobScheduler::kMaxJobGroups, -1);
    const int group = scheduler.BeginGroup(2);
    ASSERT_GE(group, 0);
    int input = 7;
    int32_t result = 0;
    EXPECT_TRUE(scheduler.SubmitJob(group, Square, &input, &result));
    EXPECT_EQ(result, 49); // before any wait
    EXPECT_TRUE(scheduler.SubmitJob(group, Square, &input, nullptr));
    scheduler.WaitForGroup(group);
}

TEST(JobsScheduler, ConcurrentGroupsDrainAndComeFree)
{
    JobScheduler scheduler(4, JobScheduler::kMaxJobGroups, -1);
    const int kJobs = 600; // more than one 256-record block
    for (int round = 0; round < 3; ++round)
    {
        std::vector<int> groups;
        std::vector<std::vector<int>> inputs(JobScheduler::kMaxJobGroups, std::vector<int>(kJobs));
        std::vector<std::vector<int32_t>> results(JobScheduler::kMaxJobGroups, std::vector<int32_t>(kJobs, -1));
        for (int g = 0; g < JobScheduler::kMaxJobGroups; ++g)
        {
            const int group = scheduler.BeginGroup(kJobs);
            ASSERT_GE(group, 0) << "round " << round;
            groups.push_back(group);
            for (int j = 0; j < kJobs; ++j)
            {
                inputs[g][j] = g * 1000 + j;
                ASSERT_TRUE(scheduler.SubmitJob(group, Square, &inputs[g][j], &results[g][j]));
            }
        }
        // Wait in reverse to let workers roam between groups meanwhile.
        for (int g = JobScheduler::kMaxJobGroups - 1; g >= 0; --g)
        {
            scheduler.WaitForGroup(groups[g]);
            for (int j = 0; j < kJobs; ++j)
                ASSERT_EQ(results[g][j], inputs[g][j] * inputs[g][j]) << "group " << g << " job " << j;
        }
    }
}

TEST(JobsScheduler, GroupsAreReservedFromSeveralThreads)
{
    JobScheduler scheduler(3, JobScheduler::kMaxJobGroups, -1);
    std::atomic<int> failures{0};
    std::vector<std::thread> submitters;
    for (int t = 0; t < 4; ++t)
    {
        submitters.emplace_back(
            [&, t]
            {
                std::vector<int> inputs(64);
                std::vector<int32_t> results(64);
                for (int round = 0; round < 50; ++round)
                {
                    const int group = scheduler.BeginGroup(64);
                    if (group < 0)
                    {
                        ++failures;
                        continue;
                    }
                    for (int j = 0; j < 64; ++j)
                    {
                        inputs[j] = t + j + round;
                        scheduler.SubmitJob(group, Square, &inputs[j], &results[j]);
                    }
                    scheduler.WaitForGroup(group);
                    for (int j = 0; j < 64; ++j)
                    {
                        if (results[j] != inputs[j] * inputs[j])
                            ++failures;
                    }
                }
            });
    }
    for (std::thread& submitter : submitters)
        submitter.join();
    EXPECT_EQ(failures.load(), 0);
}

TEST(JobsScheduler, WaiterRunsItsGroupsJobsWhenWorkersAreBusy)
{
    JobScheduler scheduler(1, JobScheduler::kMaxJobGroups, -1);
    Gate gate;
    const int busy = scheduler.BeginGroup(1);
    ASSERT_TRUE(scheduler.SubmitJob(busy, WaitAtGate, &gate, nullptr));
    gate.WaitForEntered(1); // the only worker is stuck in the busy group

    ThreadRecord record;
    const int group = scheduler.BeginGroup(10);
    ASSERT_GE(group, 0);
    for (int j = 0; j < 10; ++j)
        scheduler.SubmitJob(group, RecordThread, &record, nullptr);
    scheduler.WaitForGroup(group); // completes without the worker
    ASSERT_EQ(record.threads.size(), 10u);
    for (pthread_t thread : record.threads)
        EXPECT_TRUE(pthread_equal(thread, pthread_self()));

    gate.Open();
    scheduler.WaitForGroup(busy);
}

// A job submitted while a fresh worker is between its first empty search and going to sleep must still
// reach that worker; repeated because the window is short.
TEST(JobsScheduler, AJobSubmittedAsTheWorkerGoesToSleepWakesIt)
{
    for (int round = 0; round < 200; ++round)
    {
        JobScheduler scheduler(1, JobScheduler::kMaxJobGroups, -1);
        if (round % 2)
            usleep(round % 7 * 10);
        std::atomic<int> ran(0);
        const int group = scheduler.BeginGroup(1);
        ASSERT_TRUE(scheduler.SubmitJob(
            group,
            [](void* userData) -> int32_t
            {
                static_cast<std::atomic<int>*>(userData)->store(1);
                return 0;
            },
            &ran, nullptr));
        ASSERT_TRUE(Eventually([&] { return ran.load() == 1; })) << "round " << round;
        scheduler.WaitForGroup(group);
    }
}

TEST(JobsScheduler, WakeSignalsNeverExceedSleepingWorkers)
{
    JobScheduler scheduler(3, JobScheduler::kMaxJobGroups, -1);
    ASSERT_TRUE(Eventually([&] { return scheduler.GetSleepingWorkerCount() == 3; }));
    const int64_t before = scheduler.GetWakeSignalCount();

    Gate gate;
    const int group = scheduler.BeginGroup(10);
    for (int j = 0; j < 10; ++j)
        ASSERT_TRUE(scheduler.SubmitJob(group, WaitAtGate, &gate, nullptr));
    gate.WaitForEntered(3); // every woken worker holds a job, none can go back to sleep
    // A worker woken before the job meant for it was submitted may sleep once more and be woken
    // again, so the count can pass 3 on a loaded machine; it never passes the sleeps announced.
    EXPECT_GE(scheduler.GetWakeSignalCount() - before, 3);
    EXPECT_LE(scheduler.GetWakeSignalCount(), scheduler.GetSleepAnnouncementCount());
    EXPECT_EQ(scheduler.GetSleepingWorkerCount(), 0);

    gate.Open();
    scheduler.WaitForGroup(group);
    EXPECT_EQ(gate.entered, 10);
}

// Every idle worker sleeps soon after its last job, however many there are (the look before sleeping is
// bounded), and a group signals about one sleeper per job: a submission does not wake again the workers
// that earlier submissions already signalled.
TEST(JobsScheduler, ASubmissionSignalsOnlyTheSleepersItsJobsNeed)
{
    const int kWorkers = 16, kJobs = 6;
    JobScheduler scheduler(kWorkers, JobScheduler::kMaxJobGroups, -1);
    ASSERT_TRUE(Eventually([&] { return scheduler.GetSleepingWorkerCount() == kWorkers; }));
    const int64_t before = scheduler.GetWakeSignalCount();

    Gate gate;
    const int group = scheduler.BeginGroup(kJobs);
    for (int j = 0; j < kJobs; ++j)
        ASSERT_TRUE(scheduler.SubmitJob(group, WaitAtGate, &gate, nullptr));
    gate.WaitForEntered(kJobs);
    const int64_t signals = scheduler.GetWakeSignalCount() - before;
    EXPECT_GE(signals, 1);
    // A worker that counts itself awake just before it takes its job can let a signal or two more go
    // out; signalling once per untaken job at every submission sends about twice the jobs.
    EXPECT_LE(signals, kJobs + 2);

    gate.Open();
    scheduler.WaitForGroup(group);
    EXPECT_TRUE(Eventually([&] { return scheduler.GetSleepingWorkerCount() == kWorkers; }));
}

TEST(JobsScheduler, SeventeenthGroupIsRefused)
{
    JobScheduler scheduler(2, JobScheduler::kMaxJobGroups, -1);
    std::set<int> groups;
    for (int g = 0; g < JobScheduler::kMaxJobGroups; ++g)
        groups.insert(scheduler.BeginGroup(1));
    EXPECT_EQ(groups.size(), 16u);
    EXPECT_EQ(*groups.begin(), 0);
    EXPECT_EQ(*groups.rbegin(), 15);
    {
        LogCapture capture;
        EXPECT_EQ(scheduler.BeginGroup(1), -1);
        EXPECT_TRUE(capture.Contains("JobScheduler: too many job groups"));
    }
    // Groups reserved for no jobs are waited for at once and come free again.
    for (int group : groups)
        scheduler.WaitForGroup(group);
    LogCapture capture;
    for (int i = 0; i < 100; ++i)
    {
        const int group = scheduler.BeginGroup(0);
        ASSERT_GE(group, 0);
        scheduler.WaitForGroup(group);
    }
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(JobsScheduler, BadGroupIdsAreReported)
{
    JobScheduler scheduler(1, JobScheduler::kMaxJobGroups, -1);
    int input = 3;
    int32_t result = 0;
    LogCapture capture;
    EXPECT_FALSE(scheduler.SubmitJob(16, Square, &input, &result));
    EXPECT_FALSE(scheduler.SubmitJob(-1, Square, &input, &result));
    scheduler.WaitForGroup(16);
    scheduler.WaitForGroup(-1);
    EXPECT_EQ(capture.CountContaining("Invalid job group ID"), 4u);
    EXPECT_EQ(result, 0);
}

TEST(JobsScheduler, JobsBeyondTheReservedCountRunOnTheSubmitter)
{
    JobScheduler scheduler(2, JobScheduler::kMaxJobGroups, -1);
    // Reserved for one job, given 300: past the array's whole 256-record capacity.
    const int kJobs = 300;
    std::vector<int> inputs(kJobs);
    std::vector<int32_t> results(kJobs, -1);
    const int group = scheduler.BeginGroup(1);
    ASSERT_GE(group, 0);
    for (int j = 0; j < kJobs; ++j)
    {
        inputs[j] = j;
        EXPECT_TRUE(scheduler.SubmitJob(group, Square, &inputs[j], &results[j]));
    }
    scheduler.WaitForGroup(group);
    for (int j = 0; j < kJobs; ++j)
        ASSERT_EQ(results[j], j * j) << j;

    // The group is intact afterwards.
    const int again = scheduler.BeginGroup(4);
    ASSERT_GE(again, 0);
    for (int j = 0; j < 4; ++j)
        scheduler.SubmitJob(again, Square, &inputs[j + 10], &results[j]);
    scheduler.WaitForGroup(again);
    EXPECT_EQ(results[3], 13 * 13);
}

TEST(JobsScheduler, GlobalSchedulerLivesBetweenCreateAndDestroy)
{
    ASSERT_EQ(GetJobScheduler(), nullptr);
    CreateJobScheduler();
    ASSERT_NE(GetJobScheduler(), nullptr);
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof(allowed), &allowed), 0);
    const int processors = CPU_COUNT(&allowed);
    const int expected = processors - 1 > 128 ? 128 : (processors - 1 < 0 ? 0 : processors - 1);
    EXPECT_EQ(GetJobScheduler()->GetWorkerCount(), expected);

    int input = 5;
    int32_t result = 0;
    const int group = GetJobScheduler()->BeginGroup(1);
    GetJobScheduler()->SubmitJob(group, Square, &input, &result);
    GetJobScheduler()->WaitForGroup(group);
    EXPECT_EQ(result, 25);

    DestroyJobScheduler();
    EXPECT_EQ(GetJobScheduler(), nullptr);
}

// A process held to a few cores (a container, taskset) must not start a worker for every core of the
// machine: the extra workers only take turns on the same cores.
TEST(JobsScheduler, GlobalSchedulerSizesItselfFromTheCoresThisThreadMayUse)
{
    cpu_set_t original;
    ASSERT_EQ(sched_getaffinity(0, sizeof(original), &original), 0);
    std::vector<int> cores;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &original))
            cores.push_back(cpu);
    const struct
    {
        size_t cores;
        int workers;
    } cases[] = {{1, 0}, {2, 1}, {3, 2}};
    for (const auto& c : cases)
    {
        if (cores.size() < c.cores)
            continue;
        cpu_set_t held;
        CPU_ZERO(&held);
        for (size_t i = 0; i < c.cores; ++i)
            CPU_SET(cores[i], &held);
        ASSERT_EQ(sched_setaffinity(0, sizeof(held), &held), 0);
        CreateJobScheduler();
        const int workers = GetJobScheduler()->GetWorkerCount();
        DestroyJobScheduler();
        ASSERT_EQ(sched_setaffinity(0, sizeof(original), &original), 0);
        EXPECT_EQ(workers, c.workers) << c.cores << " cores";
    }
}
