#include <gtest/gtest.h>

#include "Runtime/Foundation/Threads/Semaphore.h"
#include "Runtime/Foundation/Threads/Thread.h"
#include "Tests/Support/LogCapture.h"

TEST(ThreadsPriority, MapsIntoThePolicyRange)
{
    // A policy range of 15..47 with a default priority of 31.
    struct Case
    {
        int priority;
        int target;
    };
    const Case cases[] = {
        {kHighPriority, 47}, {kNormalPriority, 31}, {kBelowNormalPriority, 23}, {kLowPriority, 15}, {3, 15}, {7, 15},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.priority);
        EXPECT_EQ(PlatformThread::ComputeTargetPriority(c.priority, 31, 15, 47), c.target);
    }
    // Below normal rounds towards zero: 15 + (32 - 15) / 2.
    EXPECT_EQ(PlatformThread::ComputeTargetPriority(kBelowNormalPriority, 32, 15, 47), 23);
}

namespace
{
struct Gate
{
    Semaphore release;
};

void* WaitAtGate(void* data)
{
    static_cast<Gate*>(data)->release.WaitForSignal();
    return nullptr;
}
} // namespace

TEST(ThreadsPriority, ChangesApplyWhileRunningAndAreKeptOtherwise)
{
    Thread thread;
    thread.SetPriority(kLowPriority); // not running: kept for the next Run
    EXPECT_EQ(thread.GetPriority(), kLowPriority);

    LogCapture capture;
    Gate gate;
    thread.Run(&WaitAtGate, &gate);
    for (ThreadPriority p : {kHighPriority, kBelowNormalPriority, kNormalPriority, kLowPriority})
    {
        thread.SetPriority(p);
        EXPECT_EQ(thread.GetPriority(), p);
    }
    gate.release.Signal();
    thread.WaitForExit(false);
    // The default policy here accepts every mapped value: nothing is reported.
    EXPECT_EQ(capture.Count(), 0u) << capture.All();
}
