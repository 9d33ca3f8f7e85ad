#include <gtest/gtest.h>

#include <climits>

#include "Runtime/Foundation/Threads/AtomicOps.h"
#include "Tests/Runtime/Foundation/Threads/ThreadTestSupport.h"

TEST(ThreadsAtomic, AddAnswersTheNewValueAndWraps)
{
    std::atomic<int32_t> value{5};
    EXPECT_EQ(OSAtomicAdd32Barrier(3, &value), 8);
    EXPECT_EQ(OSAtomicAdd32Barrier(-10, &value), -2);
    value.store(INT32_MAX);
    EXPECT_EQ(OSAtomicAdd32Barrier(1, &value), INT32_MIN);
}

TEST(ThreadsAtomic, CompareAndSwapOnlyOnMatch)
{
    std::atomic<int32_t> value{7};
    EXPECT_FALSE(OSAtomicCompareAndSwap32Barrier(6, 9, &value));
    EXPECT_EQ(value.load(), 7);
    EXPECT_TRUE(OSAtomicCompareAndSwap32Barrier(7, 9, &value));
    EXPECT_EQ(value.load(), 9);
}

TEST(ThreadsAtomic, ConcurrentAddsAndSwapsLoseNothing)
{
    std::atomic<int32_t> added{0};
    std::atomic<int32_t> swapped{0};
    RunOnThreads(4,
                 [&](int)
                 {
                     for (int i = 0; i < 10000; ++i)
                     {
                         OSAtomicAdd32Barrier(1, &added);
                         int32_t seen;
                         do
                             seen = swapped.load();
                         while (!OSAtomicCompareAndSwap32Barrier(seen, seen + 2, &swapped));
                     }
                     OSMemoryBarrier();
                 });
    EXPECT_EQ(added.load(), 40000);
    EXPECT_EQ(swapped.load(), 80000);
}
