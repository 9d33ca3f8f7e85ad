/*
 * Checks the conversion of clock ticks to nanoseconds by a fraction, then times a real sleep with
 * the same clock.
 */
#include <gtest/gtest.h>

#include "Runtime/Foundation/Threads/Thread.h"
#include "Runtime/Foundation/Utility/Timebase.h"

TEST(UtilityTimebase, ConvertsTicksWithTheTimebase)
{
    // The product is formed before the division: 3 * 125 / 3 = 125, while dividing first would
    // give 3 * 41 = 123.
    EXPECT_EQ(TicksToNanoseconds(3, TimebaseInfo{125, 3}), 125u);
    EXPECT_EQ(TicksToNanoseconds(1000, TimebaseInfo{1, 1}), 1000u);
    EXPECT_EQ(TicksToNanoseconds(24000000, TimebaseInfo{125, 3}), 1000000000u);
    // Unsigned 64-bit arithmetic throughout.
    EXPECT_EQ(TicksToNanoseconds(1ull << 40, TimebaseInfo{3, 2}), (1ull << 40) * 3 / 2);
}

TEST(UtilityTimebase, MonotonicTicksMeasureElapsedTime)
{
    const uint64_t start = GetAbsoluteTimeTicks();
    Thread::Sleep(0.02);
    const uint64_t elapsed = TicksToNanoseconds(GetAbsoluteTimeTicks() - start);
    EXPECT_GE(elapsed, 20000000u); // a sleep never ends early
}
