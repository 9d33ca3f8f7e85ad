#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "Runtime/Foundation/Threads/LightweightLock.h"
#include "Runtime/Foundation/Threads/Semaphore.h"
#include "Tests/Runtime/Foundation/Threads/ThreadTestSupport.h"
#include "Tests/Support/LogCapture.h"

TEST(ThreadsSemaphore, PingPongAcrossThreads)
{
    const int kRounds = 200;
    Semaphore ping;
    Semaphore pong;
    int handed = -1; // written before ping, read after it: the semaphore orders the accesses
    std::vector<int> seen;
    LogCapture capture;
    RunOnThreads(2,
                 [&](int index)
                 {
                     for (int i = 0; i < kRounds; ++i)
                     {
                         if (index == 0)
                         {
                             ping.WaitForSignal();
                             seen.push_back(handed);
                             pong.Signal();
                         }
                         else
                         {
                             handed = i;
                             ping.Signal();
                             pong.WaitForSignal();
                         }
                     }
                 });
    std::vector<int> expected;
    for (int i = 0; i < kRounds; ++i)
        expected.push_back(i);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(capture.Count(), 0u);
}

TEST(ThreadsSemaphore, CountsSignalsGivenBeforeTheWait)
{
    Semaphore semaphore;
    std::atomic<int> passed{0};
    for (int i = 0; i < 3; ++i)
        semaphore.Signal();
    RunOnThreads(3,
                 [&](int)
                 {
                     semaphore.WaitForSignal();
                     ++passed;
                 });
    EXPECT_EQ(passed.load(), 3);
}

TEST(ThreadsLightweightLock, ExcludesUnderContention)
{
    LightweightLock lock;
    long counter = 0; // guarded by lock only
    std::atomic<int> inside{0};
    std::atomic<int> maxInside{0};
    const int kThreads = 4;
    const int kIterations = 20000;
    RunOnThreads(kThreads,
                 [&](int)
                 {
                     for (int i = 0; i < kIterations; ++i)
                     {
                         lock.Lock();
                         int now = ++inside;
                         int seenMax = maxInside.load();
                         while (now > seenMax && !maxInside.compare_exchange_weak(seenMax, now))
                         {
                         }
                         ++counter;
                         --inside;
                         lock.Unlock();
                     }
                 });
    EXPECT_EQ(counter, (long)kThreads * kIterations);
    EXPECT_EQ(maxInside.load(), 1);

    // Free again afterwards: an uncontended lock and unlock returns at once.
    lock.Lock();
    lock.Unlock();
}
