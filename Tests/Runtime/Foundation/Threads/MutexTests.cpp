#include <gtest/gtest.h>

#include "Runtime/Foundation/Threads/Mutex.h"
#include "Tests/Runtime/Foundation/Threads/ThreadTestSupport.h"

TEST(ThreadsMutex, IsRecursiveAndLockedOnlyForOtherThreads)
{
    Mutex mutex;
    bool lockedSeenOutside = false;
    bool tryLockOutside = true;
    bool tryLockAfterRelease = false;

    EXPECT_FALSE(mutex.IsLocked());
    mutex.Lock();
    EXPECT_TRUE(mutex.TryLock());   // the owner takes it again
    EXPECT_FALSE(mutex.IsLocked()); // the owner can always take it
    RunOnThreads(1,
                 [&](int)
                 {
                     lockedSeenOutside = mutex.IsLocked();
                     tryLockOutside = mutex.TryLock();
                 });
    mutex.Unlock();
    RunOnThreads(1, [&](int) { EXPECT_TRUE(mutex.IsLocked()); }); // still held once
    mutex.Unlock();
    RunOnThreads(1,
                 [&](int)
                 {
                     tryLockAfterRelease = mutex.TryLock();
                     if (tryLockAfterRelease)
                         mutex.Unlock();
                 });

    EXPECT_TRUE(lockedSeenOutside);
    EXPECT_FALSE(tryLockOutside);
    EXPECT_TRUE(tryLockAfterRelease);
}

TEST(ThreadsMutex, AutoLockSerialisesWriters)
{
    Mutex mutex;
    long counter = 0;
    RunOnThreads(4,
                 [&](int)
                 {
                     for (int i = 0; i < 5000; ++i)
                     {
                         Mutex::AutoLock outer(mutex);
                         Mutex::AutoLock inner(mutex);
                         ++counter;
                     }
                 });
    EXPECT_EQ(counter, 4 * 5000);
}
