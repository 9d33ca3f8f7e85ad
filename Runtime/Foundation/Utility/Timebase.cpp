/*
 * Reads the monotonic clock as a nanosecond count and scales tick counts by a timebase ratio,
 * which the one-argument conversion makes sure is set before it reads it.
 */
#include "Runtime/Foundation/Utility/Timebase.h"

#include <ctime>
#include <mutex>

namespace
{
TimebaseInfo s_Timebase = {1, 1};
std::once_flag s_TimebaseRead;
} // namespace

uint64_t GetAbsoluteTimeTicks()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (uint64_t)now.tv_sec * 1000000000ull + (uint64_t)now.tv_nsec;
}

void InitTimebase()
{
    // The monotonic clock already counts nanoseconds.
    std::call_once(s_TimebaseRead, [] { s_Timebase = TimebaseInfo{1, 1}; });
}

uint64_t TicksToNanoseconds(uint64_t ticks)
{
    InitTimebase();
    return TicksToNanoseconds(ticks, s_Timebase);
}

uint64_t TicksToNanoseconds(uint64_t ticks, TimebaseInfo timebase)
{
    // A zero denominator yields 0 instead of an integer division by zero.
    if (timebase.denominator == 0)
        return 0;
    return ticks * timebase.numerator / timebase.denominator;
}
