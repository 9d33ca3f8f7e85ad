#pragma once
// Worker threads ("NorvoWorker") that run small jobs in groups. A caller reserves a group for a known
// number of jobs, submits them, and waits once; while it waits it runs jobs of that group itself, so a
// group completes even when every worker is busy elsewhere. With no workers every job runs at once on
// the submitting thread. Groups often come in quick succession: a waiter whose last jobs run on workers,
// and up to three idle workers, keep looking for up to 200 microseconds before they sleep, giving their
// core away every few microseconds meanwhile; an idle worker that finds it lost its core for a while
// between two looks, or that a give-away of its core came back late to (another thread holds it or was
// waiting for it), sleeps at once. A submission signals only as many sleepers
// as its untaken jobs need beyond the workers looking or already woken. The group lock is looked at for a
// short while before a thread queues (and sleeps) on it, since the workers looking all come for it at
// once.
//
//   int group = scheduler.BeginGroup(count);      // -1: do the work yourself
//   scheduler.SubmitJob(group, Func, data, &result) // at most count times
//   scheduler.WaitForGroup(group);                // exactly once; the group is free afterwards
//
// One thread submits to and waits for a given group. Results are stored before the group's count goes
// down, so they may be read once WaitForGroup returns.
#include <atomic>
#include <cstdint>

#include "Runtime/Foundation/Threads/Semaphore.h"

class Thread;

typedef int32_t (*JobFunc)(void* userData);

class JobScheduler
{
  public:
    enum
    {
        kMaxJobGroups = 16,
        kMaxWorkers = 128,
    };

    // firstProcessor < 0: no affinity; otherwise worker i runs on firstProcessor + i.
    JobScheduler(int workerCount, int groupCount, int firstProcessor);
    // Stops and joins the workers. Every group must have been waited for.
    ~JobScheduler();
    JobScheduler(const JobScheduler&) = delete;
    JobScheduler& operator=(const JobScheduler&) = delete;

    // A group with room for jobCount jobs, or -1 (reported) when every group is taken.
    int BeginGroup(int jobCount);
    // False (reported) for a bad group id. A job beyond the count given to BeginGroup runs at once
    // on the calling thread.
    bool SubmitJob(int groupID, JobFunc func, void* userData, int32_t* result);
    void WaitForGroup(int groupID);

    int GetWorkerCount() const { return m_ThreadCount; }
    // Tells this scheduler from every other created in the process (one at the same address included),
    // for callers that keep state about its workers from call to call.
    uint32_t GetSerial() const { return m_Serial; }
    int GetSleepingWorkerCount() const { return m_SleepingWorkers.load(); }
    // Signals sent to sleeping workers so far (diagnostics).
    int64_t GetWakeSignalCount() const { return m_WakeSignals.load(std::memory_order_relaxed); }
    // Times a worker counted itself asleep, less those it took back (diagnostics).
    int64_t GetSleepAnnouncementCount() const { return m_SleepAnnouncements.load(); }

  private:
    struct JobInfo
    {
        JobFunc func;
        void* userData;
        int32_t* result;
    };

    // Cache lines of their own: the looking workers read every group's hand-out counters all the time;
    // a group's remaining count is changed once per job by its submitter and by the workers that finish
    // its jobs, and the waiter spins on it; so a submission does not take the hand-out line back from
    // the workers twice per job.
    struct alignas(64) JobGroup
    {
        std::atomic<int> remaining;    // -1 free; else 1 (the waiter's share) + unfinished jobs
        alignas(64) int workersInside; // under the group lock
        std::atomic<int> nextJob;
        std::atomic<int> submitted;
        JobInfo* jobs; // label DynamicArray; capacity kept between uses
        int jobCount;  // length set by BeginGroup
        int jobCapacity;
        alignas(64) Semaphore doneSemaphore; // signalled when remaining falls to 0
    };

    static void* WorkerLoop(void* userData);
    int FindFreeGroup(int jobCount, int pass);
    bool GetNextJob(int& currentGroup, JobInfo& job);
    bool TakeJob(int groupID, JobInfo& job);
    bool HasUntakenJob() const;
    // True when a job turned up within a short spin; false after it, on quit, or when enough other
    // workers are spinning already.
    bool SpinForJob();
    bool TakeBackSleep();
    void ExecuteJob(const JobInfo& job, int groupID);
    void WakeWorkers(int count);
    void LockGroups();
    void UnlockGroups();

    JobGroup* m_Groups;
    int m_GroupCount;
    int m_ThreadCount;
    Thread* m_Threads;
    std::atomic<bool> m_Quit;
    // The lock, the workers' counts and the preferred group each on a cache line of their own: workers
    // change groups (and take the lock) while a submitter reads the counts, and every looking worker
    // reads the fields above all the time.
    // Counter plus semaphore: no system call when uncontended; not recursive.
    alignas(64) std::atomic<int> m_GroupLockCount;
    Semaphore m_GroupLockSemaphore;
    Semaphore m_WorkerSemaphore;
    // Every submission reads the sleepers' count, which changes only when a worker sleeps or wakes; the
    // looking workers' counts change whenever a worker starts or stops looking.
    alignas(64) std::atomic<int> m_SleepingWorkers;
    alignas(64) std::atomic<int> m_SpinningWorkers;
    std::atomic<int> m_WakingWorkers; // signalled, not yet back from the wait
    alignas(64) std::atomic<int> m_PreferredGroup;
    std::atomic<int64_t> m_WakeSignals;
    std::atomic<int64_t> m_SleepAnnouncements;
    uint32_t m_Serial;
};

// The global scheduler, alive from engine graphics start to graphics shutdown: min(usable processors
// - 1, 128) workers and 16 groups. Usable: the ones this thread may run on, not the machine's, so a
// process held to four cores gets three workers beside its main thread.
void CreateJobScheduler();
// The same with a given number of workers (0..128), for tests and benchmarks that compare counts.
void CreateJobScheduler(int workerCount);
void DestroyJobScheduler();
JobScheduler* GetJobScheduler();
