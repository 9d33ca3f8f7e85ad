#include "Runtime/Foundation/Jobs/JobScheduler.h"

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Threads/SystemInfo.h"
#include "Runtime/Foundation/Threads/Thread.h"

#include <chrono>
#include <new>
#include <sched.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace
{
const int kJobArrayGranularity = 256;
// How long an idle worker (or a waiter whose last jobs run elsewhere) keeps looking before it sleeps, and
// how many workers look at once. A wake-up takes some 35 us here and more under load; a frame's groups
// often come 40-200 us apart (a step's hand-over between two waits), which the look spans. It is
// bounded: an idle worker burns at most this much after its last job.
const int kSpinMicroseconds = 200;
const int kMaxSpinningWorkers = 3;
// A look gives the core away this often (in rounds of 64 pauses, some 3 us each): on a loaded machine
// another thread of this process (the main thread, a worker just woken) may be queued on the very core
// a looker holds, and would otherwise wait for the look to end before it runs the work being looked for.
const int kRoundsPerYield = 2;
// A round that ends this long after the last one was not run for most of that time: another thread
// (of this process, very often the one whose work is looked for, or of another) shares the core. An
// idle worker's look then stops, and the worker sleeps: on its core it would only take turns with the
// other (and take the next group's jobs from workers that have a core), and the wake-up that ends its
// sleep places it on an idle core when there is one.
const int kPreemptedMicroseconds = 30;
// A give-away of the core that comes back this late ran another thread meanwhile: two workers the
// kernel placed on one core (new workers often start so) give it to each other every few microseconds,
// which the rule above never sees, while a core of the process's may stay idle. The idle worker sleeps
// then, and its wake-up places it on the idle core.
const int kYieldTakenMicroseconds = 3;
// Turns a thread takes at the group lock before it queues on its semaphore. The lock is held for a
// few hundred nanoseconds, but workers spinning for the next group all find its jobs at the same moment
// and all come for the lock to enter it: a queued thread sleeps in the kernel and takes tens of
// microseconds (far more under load) to be woken, so the group would reach the workers one at a time.
const int kLockSpins = 256;

inline void CpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#elif defined(__aarch64__)
    __asm__ __volatile__("yield");
#endif
}

// Keeps looking while `condition` holds, for at most kSpinMicroseconds, and with `untilPreempted` no
// longer once the look finds that it lost its core to another thread for a while between two rounds.
template <class Condition> void SpinWhile(Condition condition, bool untilPreempted)
{
    const auto start = std::chrono::steady_clock::now();
    auto last = start;
    for (int round = 1;; ++round)
    {
        for (int i = 0; i < 64; ++i)
        {
            if (!condition())
                return;
            CpuRelax();
        }
        const auto now = std::chrono::steady_clock::now();
        if (now - start > std::chrono::microseconds(kSpinMicroseconds) ||
            (untilPreempted && now - last > std::chrono::microseconds(kPreemptedMicroseconds)))
            return;
        last = now;
        if (round % kRoundsPerYield == 0)
        {
            sched_yield();
            // A yield that comes back late gave the core to another thread that was waiting for it: an
            // idle worker then shares its core (often with another worker placed beside it), and stops.
            if (untilPreempted &&
                std::chrono::steady_clock::now() - now > std::chrono::microseconds(kYieldTakenMicroseconds))
                return;
        }
    }
}

JobScheduler* s_JobScheduler = nullptr;
std::atomic<uint32_t> s_SchedulersCreated{0};
} // namespace

JobScheduler::JobScheduler(int workerCount, int groupCount, int firstProcessor)
    : m_Groups(nullptr), m_GroupCount(groupCount < 0 ? 0 : groupCount),
      m_ThreadCount(workerCount < 0 ? 0 : workerCount), m_Threads(nullptr), m_Quit(false), m_GroupLockCount(0),
      m_SleepingWorkers(0), m_SpinningWorkers(0), m_WakingWorkers(0), m_PreferredGroup(0), m_WakeSignals(0),
      m_SleepAnnouncements(0), m_Serial(s_SchedulersCreated.fetch_add(1) + 1)
{
    if (m_GroupCount > kMaxJobGroups)
        m_GroupCount = kMaxJobGroups;

    m_Groups = static_cast<JobGroup*>(
        NORVO_MALLOC_ALIGNED(kMemThread, sizeof(JobGroup) * (m_GroupCount ? m_GroupCount : 1), alignof(JobGroup)));
    for (int i = 0; i < m_GroupCount; ++i)
    {
        JobGroup* group = new (&m_Groups[i]) JobGroup();
        group->remaining = -1;
        group->workersInside = 0;
        group->nextJob = 0;
        group->submitted = 0;
        group->jobs = nullptr;
        group->jobCount = 0;
        group->jobCapacity = 0;
    }

    if (m_ThreadCount > 0)
    {
        m_Threads = new Thread[m_ThreadCount];
        for (int i = 0; i < m_ThreadCount; ++i)
        {
            m_Threads[i].SetName("NorvoWorker");
            m_Threads[i].Run(&JobScheduler::WorkerLoop, this, 0, firstProcessor < 0 ? -1 : firstProcessor + i);
        }
    }
}

JobScheduler::~JobScheduler()
{
    if (m_ThreadCount > 0)
    {
        m_Quit.store(true);
        for (int i = 0; i < m_ThreadCount; ++i)
            m_WorkerSemaphore.Signal();
        for (int i = 0; i < m_ThreadCount; ++i)
            m_Threads[i].WaitForExit(true);
        delete[] m_Threads; // destroys the last first
    }
    for (int i = 0; i < m_GroupCount; ++i)
    {
        NORVO_FREE(kMemDynamicArray, m_Groups[i].jobs);
        m_Groups[i].~JobGroup();
    }
    NORVO_FREE(kMemThread, m_Groups);
}

void JobScheduler::LockGroups()
{
    // Taking a free lock is what the counted add does when the count is 0; only a thread that finds it
    // held for the whole look is counted in and waits on the semaphore.
    for (int i = 0; i < kLockSpins; ++i)
    {
        int expected = 0;
        if (m_GroupLockCount.load(std::memory_order_relaxed) == 0 &&
            m_GroupLockCount.compare_exchange_weak(expected, 1))
            return;
        CpuRelax();
    }
    if (m_GroupLockCount.fetch_add(1) + 1 != 1)
        m_GroupLockSemaphore.WaitForSignal();
}

void JobScheduler::UnlockGroups()
{
    if (m_GroupLockCount.fetch_sub(1) - 1 != 0)
        m_GroupLockSemaphore.Signal();
}

int JobScheduler::BeginGroup(int jobCount)
{
    for (int pass = 0; pass < 2; ++pass)
    {
        const int group = FindFreeGroup(jobCount, pass);
        if (group != -1)
            return group;
    }
    NORVO_ERROR("JobScheduler: too many job groups");
    return -1;
}

int JobScheduler::FindFreeGroup(int jobCount, int pass)
{
    if (jobCount < 0)
        jobCount = 0;
    LockGroups();
    int found = -1;
    for (int i = 0; i < m_GroupCount; ++i)
    {
        if (m_Groups[i].remaining.load() == -1 && (pass != 0 || m_Groups[i].workersInside == 0))
        {
            found = i;
            break;
        }
    }
    if (found == -1)
    {
        UnlockGroups();
        return -1;
    }

    JobGroup& group = m_Groups[found];
    // Plain stores: the unlock below publishes them, and no worker takes from the group before it has
    // entered it under the lock. Fenced one by one, each would wait for the line the looking workers keep
    // reading to come back.
    group.remaining.store(1, std::memory_order_relaxed);
    // Workers still inside from the previous use leave through the lock.
    while (group.workersInside != 0)
    {
        UnlockGroups();
        LockGroups();
    }
    group.submitted.store(0, std::memory_order_relaxed);
    group.nextJob.store(0, std::memory_order_relaxed);

    if (jobCount > group.jobCapacity)
    {
        const int capacity = (jobCount + kJobArrayGranularity - 1) / kJobArrayGranularity * kJobArrayGranularity;
        JobInfo* jobs = static_cast<JobInfo*>(NORVO_MALLOC(kMemDynamicArray, sizeof(JobInfo) * (size_t)capacity));
        if (jobs)
        {
            NORVO_FREE(kMemDynamicArray, group.jobs);
            group.jobs = jobs;
            group.jobCapacity = capacity;
        }
    }
    // Without room (allocation failed) the extra jobs run on the submitter.
    group.jobCount = jobCount < group.jobCapacity ? jobCount : group.jobCapacity;
    UnlockGroups();
    return found;
}

bool JobScheduler::SubmitJob(int groupID, JobFunc func, void* userData, int32_t* result)
{
    if (m_ThreadCount == 0)
    {
        const int32_t value = func(userData);
        if (result)
            *result = value;
        return true;
    }
    if (groupID < 0 || groupID >= m_GroupCount)
    {
        NORVO_ERROR("Invalid job group ID");
        return false;
    }

    JobGroup& group = m_Groups[groupID];
    const int index = group.submitted.load();
    if (index >= group.jobCount)
    {
        // More jobs than the group was reserved for: the array has no slot, so run it here.
        const int32_t value = func(userData);
        if (result)
            *result = value;
        return true;
    }

    group.remaining.fetch_add(1);
    group.jobs[index].func = func;
    group.jobs[index].userData = userData;
    group.jobs[index].result = result;
    const int submitted = group.submitted.fetch_add(1) + 1;
    // With nobody asleep there is nobody to wake (a worker counting itself asleep after this looks for
    // the job again): the counters below, which the workers change all the time, are left unread.
    if (m_SleepingWorkers.load() <= 0)
        return true;
    // Untaken jobs need a worker each, less those already looking (spinning) or on their way (signalled,
    // not yet awake): each of these searches again after this point, so no job is left unseen.
    WakeWorkers(submitted - group.nextJob.load() - m_SpinningWorkers.load() - m_WakingWorkers.load());
    return true;
}

void JobScheduler::WakeWorkers(int count)
{
    for (int i = 0; i < count && m_SleepingWorkers.load() > 0; ++i)
    {
        if (m_SleepingWorkers.fetch_sub(1) - 1 < 0)
        {
            m_SleepingWorkers.fetch_add(1);
            return;
        }
        m_WakeSignals.fetch_add(1, std::memory_order_relaxed);
        m_WakingWorkers.fetch_add(1);
        m_WorkerSemaphore.Signal();
    }
}

void* JobScheduler::WorkerLoop(void* userData)
{
    JobScheduler* scheduler = static_cast<JobScheduler*>(userData);
    int currentGroup = -1;
    while (!scheduler->m_Quit.load())
    {
        JobInfo job;
        if (scheduler->GetNextJob(currentGroup, job))
        {
            scheduler->ExecuteJob(job, currentGroup);
        }
        else
        {
            // Callers often submit their next group a few microseconds after the last one drained: look
            // for a short while before going to sleep, so that such a group does not wait for a wake-up.
            if (scheduler->SpinForJob())
                continue;
            scheduler->m_SleepAnnouncements.fetch_add(1);
            scheduler->m_SleepingWorkers.fetch_add(1);
            // A job submitted after the search above but before this worker counted itself asleep woke
            // nobody: look again, and stay up if this worker's count can still be taken back. If a
            // submitter took it first, its signal is on the way and the wait returns at once.
            if (scheduler->HasUntakenJob() && scheduler->TakeBackSleep())
                continue;
            scheduler->m_WorkerSemaphore.WaitForSignal();
            scheduler->m_WakingWorkers.fetch_sub(1);
        }
    }
    return nullptr;
}

bool JobScheduler::GetNextJob(int& currentGroup, JobInfo& job)
{
    // Common path: keep taking from the group we are in, without the lock.
    if (currentGroup != -1 && currentGroup == m_PreferredGroup.load(std::memory_order_relaxed) &&
        TakeJob(currentGroup, job))
        return true;

    LockGroups();
    if (currentGroup != -1)
        --m_Groups[currentGroup].workersInside;

    bool found = false;
    const int start = m_PreferredGroup.load(std::memory_order_relaxed);
    for (int i = 0; i < m_GroupCount; ++i)
    {
        const int candidate = (start + i) % m_GroupCount;
        if (TakeJob(candidate, job))
        {
            ++m_Groups[candidate].workersInside;
            // Mostly the group already preferred: the line the other workers read stays unwritten then.
            if (candidate != start)
                m_PreferredGroup.store(candidate, std::memory_order_relaxed);
            currentGroup = candidate;
            found = true;
            break;
        }
    }
    if (!found)
        currentGroup = -1;
    UnlockGroups();
    return found;
}

bool JobScheduler::SpinForJob()
{
    // A few spinners are enough to pick up the next group at once; the others sleep and are woken by it.
    bool found = false;
    if (m_SpinningWorkers.fetch_add(1) < kMaxSpinningWorkers)
    {
        SpinWhile([this] { return !HasUntakenJob() && !m_Quit.load(std::memory_order_relaxed); }, true);
        found = HasUntakenJob();
    }
    m_SpinningWorkers.fetch_sub(1);
    return found;
}

bool JobScheduler::HasUntakenJob() const
{
    for (int i = 0; i < m_GroupCount; ++i)
    {
        if (m_Groups[i].nextJob.load() < m_Groups[i].submitted.load())
            return true;
    }
    return false;
}

bool JobScheduler::TakeBackSleep()
{
    int sleeping = m_SleepingWorkers.load();
    while (sleeping > 0)
    {
        if (m_SleepingWorkers.compare_exchange_weak(sleeping, sleeping - 1))
        {
            m_SleepAnnouncements.fetch_sub(1);
            return true;
        }
    }
    return false;
}

bool JobScheduler::TakeJob(int groupID, JobInfo& job)
{
    JobGroup& group = m_Groups[groupID];
    int next = group.nextJob.load();
    for (;;)
    {
        if (next >= group.submitted.load())
            return false;
        if (group.nextJob.compare_exchange_weak(next, next + 1))
        {
            job = group.jobs[next];
            return true;
        }
    }
}

void JobScheduler::ExecuteJob(const JobInfo& job, int groupID)
{
    const int32_t value = job.func(job.userData);
    if (job.result)
    {
        std::atomic_thread_fence(std::memory_order_seq_cst);
        *job.result = value;
    }
    JobGroup& group = m_Groups[groupID];
    if (group.remaining.fetch_sub(1) - 1 == 0)
        group.doneSemaphore.Signal();
}

void JobScheduler::WaitForGroup(int groupID)
{
    if (groupID < 0 || groupID >= m_GroupCount)
    {
        NORVO_ERROR("Invalid job group ID");
        return;
    }
    JobGroup& group = m_Groups[groupID];
    if (group.remaining.fetch_sub(1) - 1 != 0)
    {
        m_PreferredGroup.store(groupID, std::memory_order_relaxed);
        JobInfo job;
        while (TakeJob(groupID, job))
            ExecuteJob(job, groupID);
        // The last jobs are running on workers and often end within microseconds: a short look saves
        // the sleep and the wake-up. The finisher's signal is taken in any case.
        // It looks on when it loses its core meanwhile: it is the one the jobs' results are waited for,
        // and a sleep would add its own wake-up to the wait.
        SpinWhile([&group] { return group.remaining.load(std::memory_order_acquire) != 0; }, false);
        group.doneSemaphore.WaitForSignal();
    }
    group.remaining.fetch_sub(1); // 0 -> -1: free
}

void CreateJobScheduler()
{
    CreateJobScheduler(GetUsableProcessorCount() - 1);
}

void CreateJobScheduler(int workers)
{
    if (s_JobScheduler)
        return;
    if (workers > JobScheduler::kMaxWorkers)
        workers = JobScheduler::kMaxWorkers;
    if (workers < 0)
        workers = 0;
    s_JobScheduler = NORVO_NEW(JobScheduler, kMemThread, workers, (int)JobScheduler::kMaxJobGroups, -1);
}

void DestroyJobScheduler()
{
    NORVO_DELETE(s_JobScheduler, kMemThread);
    s_JobScheduler = nullptr;
}

JobScheduler* GetJobScheduler()
{
    return s_JobScheduler;
}
