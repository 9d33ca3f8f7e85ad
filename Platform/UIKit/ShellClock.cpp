#include "Platform/UIKit/ShellClock.h"

#include <cerrno>
#include <cstdint>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace
{
// The kernel's own layout of sched_setattr's argument (the C library declares no wrapper).
struct SchedulingAttributes
{
    uint32_t size;
    uint32_t policy;
    uint64_t flags;
    int32_t nice;
    uint32_t priority;
    uint64_t runtime; // ns; for the normal policy, the time slice the thread asks for
    uint64_t deadline;
    uint64_t period;
    uint32_t utilMin;
    uint32_t utilMax;
};

// A waiting thread that works between its waits is due again behind every busy thread on its core: a
// short time slice lets its wake-up preempt them, and no timer slack lets the kernel wake it at the
// deadline instead of up to 50 us after. The thread's share of the processor stays the same. Kernels
// that know no slice request keep their default.
void PrepareThreadForDeadlines()
{
    const uint64_t kSliceNanoseconds = 100000;
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    SchedulingAttributes attributes = {};
    attributes.size = sizeof(attributes);
    attributes.policy = 0; // SCHED_OTHER
    attributes.runtime = kSliceNanoseconds;
    syscall(SYS_sched_setattr, 0, &attributes, 0);
}
} // namespace

double MonotonicShellClock::NowSeconds()
{
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void SleepUntilMonotonicSeconds(double deadline)
{
    if (deadline <= 0.0)
        return;
    timespec until = {};
    until.tv_sec = static_cast<time_t>(deadline);
    until.tv_nsec = static_cast<long>((deadline - static_cast<double>(until.tv_sec)) * 1e9);
    if (until.tv_nsec >= 1000000000L)
        until.tv_nsec = 999999999L;
    // An absolute wait: a signal that interrupts it resumes towards the same deadline.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR)
    {
    }
}

void MonotonicShellClock::SleepUntil(double deadline)
{
    if (!m_ThreadPrepared)
    {
        PrepareThreadForDeadlines();
        m_ThreadPrepared = true;
    }
    const double wakeAt = deadline - m_SpinSeconds;
    if (NowSeconds() < wakeAt)
    {
        SleepUntilMonotonicSeconds(wakeAt);
        const double late = NowSeconds() - wakeAt;
        m_WakeLateness += 0.125 * ((late > 0.0 ? late : 0.0) - m_WakeLateness);
        const double margin = 2.0 * m_WakeLateness;
        m_SpinSeconds =
            margin < kMinSpinSeconds ? kMinSpinSeconds : (margin > kMaxSpinSeconds ? kMaxSpinSeconds : margin);
    }
    // A spin, not a yield: on a busy core a yield hands the processor to another thread for its whole slice.
    while (NowSeconds() < deadline)
    {
    }
}
