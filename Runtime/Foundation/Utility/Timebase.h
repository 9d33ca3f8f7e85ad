#pragma once
// Monotonic tick clock. Ticks come from clock_gettime(CLOCK_MONOTONIC); the timebase that turns
// them into nanoseconds is read once.
#include <cstdint>

struct TimebaseInfo
{
    uint32_t numerator;
    uint32_t denominator;
};

uint64_t GetAbsoluteTimeTicks();
void InitTimebase();
// ticks * numerator / denominator in unsigned 64-bit arithmetic.
uint64_t TicksToNanoseconds(uint64_t ticks);
uint64_t TicksToNanoseconds(uint64_t ticks, TimebaseInfo timebase);
