#include "Platform/UIKit/ShellClock.h"

#include <cerrno>
#include <sched.h>
#include <time.h>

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
    while (NowSeconds() < deadline)
        sched_yield();
}
