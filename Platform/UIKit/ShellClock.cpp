#include "Platform/UIKit/ShellClock.h"

#include <cerrno>
#include <time.h>

double MonotonicShellClock::NowSeconds()
{
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void MonotonicShellClock::SleepUntil(double deadline)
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
