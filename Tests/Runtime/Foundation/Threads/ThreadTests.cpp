#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Foundation/Threads/Semaphore.h"
#include "Runtime/Foundation/Threads/Thread.h"
#include "Tests/Support/LogCapture.h"

namespace
{
struct NamedRun
{
    Thread* thread = nullptr;
    Semaphore started;
    Semaphore proceed;
    Semaphore renamed;
    std::string nameAtStart;
    std::string nameAfterRename;
    bool runningInside = false;
};

std::string SystemName()
{
    char name[64] = {};
    pthread_getname_np(pthread_self(), name, sizeof(name));
    return name;
}

void* NamedEntry(void* data)
{
    NamedRun* run = static_cast<NamedRun*>(data);
    run->nameAtStart = SystemName();
    run->runningInside = run->thread->IsRunning();
    run->started.Signal();
    run->proceed.WaitForSignal();
    run->nameAfterRename = SystemName();
    return nullptr;
}
} // namespace

TEST(ThreadsThread, RunsWithItsSystemNameAndCanBeRenamed)
{
    NamedRun run;
    Thread thread;
    run.thread = &thread;
    thread.SetName("NorvoWorkerWithALongName");
    thread.Run(&NamedEntry, &run, 256 * 1024);
    run.started.WaitForSignal();
    EXPECT_TRUE(thread.IsRunning());
    thread.SetName("Renamed");
    run.proceed.Signal();
    thread.WaitForExit(false);

    EXPECT_EQ(run.nameAtStart, "NorvoWorkerWith"); // cut to 15 characters
    EXPECT_EQ(run.nameAfterRename, "Renamed");
    EXPECT_TRUE(run.runningInside);
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_STREQ(thread.GetName(), "Renamed");
}

namespace
{
struct QuitRun
{
    Thread* thread = nullptr;
    Semaphore finish;
    bool waitForQuit = false;
    bool sawQuit = false;
    int runs = 0;
};

void* QuitEntry(void* data)
{
    QuitRun* run = static_cast<QuitRun*>(data);
    ++run->runs;
    if (run->waitForQuit)
    {
        while (!run->thread->IsQuitSignaled())
            Thread::Sleep(0.001);
        run->sawQuit = true;
    }
    else
        run->finish.WaitForSignal();
    return nullptr;
}
} // namespace

TEST(ThreadsThread, WaitForExitSetsQuitOnlyWhenAsked)
{
    for (bool signalQuit : {false, true})
    {
        SCOPED_TRACE(signalQuit ? "signal quit" : "no quit");
        QuitRun run;
        Thread thread;
        run.thread = &thread;
        run.waitForQuit = signalQuit;
        thread.Run(&QuitEntry, &run);
        if (!signalQuit)
            run.finish.Signal();
        thread.WaitForExit(signalQuit);
        EXPECT_EQ(thread.IsQuitSignaled(), signalQuit);
        EXPECT_EQ(run.sawQuit, signalQuit);
        EXPECT_FALSE(thread.IsRunning());
    }
}

TEST(ThreadsThread, RunsAgainAfterJoinWithQuitCleared)
{
    QuitRun run;
    Thread thread;
    run.thread = &thread;
    run.waitForQuit = true;
    thread.Run(&QuitEntry, &run);
    thread.WaitForExit(true);
    ASSERT_TRUE(thread.IsQuitSignaled());

    run.waitForQuit = false;
    thread.Run(&QuitEntry, &run);
    EXPECT_FALSE(thread.IsQuitSignaled());
    run.finish.Signal();
    thread.WaitForExit(false);
    EXPECT_EQ(run.runs, 2);

    // Joining a finished, already joined thread is quiet and does not raise quit.
    LogCapture capture;
    thread.WaitForExit(true);
    EXPECT_EQ(capture.Count(), 0u);
    EXPECT_FALSE(thread.IsQuitSignaled());
}

namespace
{
struct SelfJoin
{
    Thread thread;
    Semaphore handleReady;
    Semaphore joined;
};

void* SelfJoinEntry(void* data)
{
    SelfJoin* self = static_cast<SelfJoin*>(data);
    self->handleReady.WaitForSignal();
    self->thread.WaitForExit(false);
    self->joined.Signal();
    return nullptr;
}
} // namespace

TEST(ThreadsThread, JoiningItselfReportsBothErrorsAndClearsHandle)
{
    // Kept for the whole run: the thread is still finishing after it signals.
    static SelfJoin* self = new SelfJoin();
    self->thread.SetName("SelfJoiner");
    LogCapture capture;
    self->thread.Run(&SelfJoinEntry, self);
    self->handleReady.Signal();
    self->joined.WaitForSignal();

    EXPECT_EQ(capture.CountContaining("***Thread 'SelfJoiner' tried to join itself!***"), 1u);
    EXPECT_EQ(capture.CountContaining(Format("Error joining threads: %d", EDEADLK)), 1u);
    EXPECT_EQ(capture.Count(), 2u);
    EXPECT_FALSE(self->thread.IsRunning());

    // The handle is gone, so a join from outside has nothing to wait for and nothing to report.
    capture.Clear();
    self->thread.WaitForExit(false);
    EXPECT_EQ(capture.Count(), 0u);
}

static void* NeverRuns(void* data)
{
    static_cast<std::atomic<bool>*>(data)->store(true);
    return nullptr;
}

TEST(ThreadsThread, FailedCreationIsReportedAndNotRunning)
{
    std::atomic<bool> ran{false};
    Thread thread;
    thread.SetName("TooBig");
    LogCapture capture;
    thread.Run(&NeverRuns, &ran, (size_t)1 << 62);
    EXPECT_TRUE(capture.Contains("Failed to create thread 'TooBig'"));
    EXPECT_FALSE(thread.IsRunning());
    capture.Clear();
    thread.WaitForExit(true);
    EXPECT_EQ(capture.Count(), 0u);
    EXPECT_FALSE(ran.load());
}

TEST(ThreadsThread, SleepIntervalSplitsSecondsAndWholeMicroseconds)
{
    struct Case
    {
        double seconds;
        long sec;
        long nsec;
    };
    const Case cases[] = {
        {1.5, 1, 500000000}, {0.25, 0, 250000000}, {2.0, 2, 0}, {0.0000015, 0, 1000}, {3.0000009, 3, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.seconds);
        timespec interval = PlatformThread::SleepInterval(c.seconds);
        EXPECT_EQ((long)interval.tv_sec, c.sec);
        EXPECT_EQ(interval.tv_nsec, c.nsec);
    }
}

namespace
{
struct MainThreadProbe
{
    bool mainBefore = true;
    bool mainAfterSet = false;
    Semaphore recorded;
    Semaphore restored;
};

void* ProbeMainThread(void* data)
{
    MainThreadProbe* probe = static_cast<MainThreadProbe*>(data);
    probe->mainBefore = IsMainThread();
    SetMainThreadID();
    probe->mainAfterSet = IsMainThread();
    probe->recorded.Signal();
    // The thread must not end as the main thread: its clean-up would tear down the main thread's memory.
    probe->restored.WaitForSignal();
    return nullptr;
}
} // namespace

TEST(ThreadsMainThread, IdentifiesTheRecordedThread)
{
    EXPECT_TRUE(IsMainThread());
    MainThreadProbe probe;
    Thread thread;
    thread.Run(&ProbeMainThread, &probe);
    probe.recorded.WaitForSignal();
    const bool mainWhileMoved = IsMainThread();
    SetMainThreadID();
    probe.restored.Signal();
    thread.WaitForExit(false);

    EXPECT_FALSE(probe.mainBefore);
    EXPECT_TRUE(probe.mainAfterSet);
    EXPECT_FALSE(mainWhileMoved);
    EXPECT_TRUE(IsMainThread());
    EXPECT_TRUE(pthread_equal(GetMainThreadID(), Thread::GetCurrentThreadID()));
}
