/*
 * Four threads queue fifty keyboards each while the test thread drains the queue; the drains must
 * add up to 4 * 50 = 200, since a lower sum means a lost object and a higher one an object counted
 * twice.
 */
#include "Runtime/Bindings/KeyboardOnScreen.h"

#include <thread>
#include <vector>

#include <gtest/gtest.h>

// Finalizers queue keyboard objects from their own thread while the main thread drains the queue.
TEST(KeyboardOnScreenQueue, ObjectsQueuedFromOtherThreadsAreDestroyedOnceByTheDrain)
{
    DestroyPendingKeyboards();
    const int kThreads = 4, kEach = 50;
    std::vector<std::thread> finalizers;
    int destroyed = 0;
    for (int t = 0; t < kThreads; ++t)
        finalizers.emplace_back(
            []
            {
                for (int i = 0; i < kEach; ++i)
                    QueueKeyboardForDestruction(new KeyboardOnScreen);
            });
    for (int pass = 0; pass < 20; ++pass)
        destroyed += DestroyPendingKeyboards();
    for (std::thread& finalizer : finalizers)
        finalizer.join();
    // Objects queued after the last pass are still waiting; with all threads joined, this drain
    // takes the rest.
    destroyed += DestroyPendingKeyboards();
    EXPECT_EQ(destroyed, kThreads * kEach);
    QueueKeyboardForDestruction(nullptr);
    EXPECT_EQ(DestroyPendingKeyboards(), 0);
}
