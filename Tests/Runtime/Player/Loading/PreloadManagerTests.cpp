/*
 * Drives the preload manager with scripted operations and checks the order of work, held-back
 * integration, forced finishing, stopping and the per-step settings. Tests queue TestOperation
 * objects whose Perform, on the loading thread, and IntegrateMainThread both write to one shared
 * Journal. The main thread then advances the manager with IntegrateStep, UpdateFrame, WaitForAll
 * or StopPreloadManager and compares the journal with the expected order. Atomic flags let a test
 * keep the thread inside Perform or hold an integration back. The fixture keeps its own reference
 * to each operation until TearDown, so results stay readable after the manager has let go.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Foundation/Threads/Thread.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Player/Loading/PreloadManager.h"
#include "Runtime/Player/Loading/PreloadManagerOperation.h"
#include "Runtime/Player/Services/ShellServices.h"
#include "Tests/Runtime/Player/Startup/PlayerEngineFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// What the operations did, in order, from either thread.
struct Journal
{
    std::mutex mutex;
    std::vector<std::string> entries;

    void Add(const std::string& entry)
    {
        std::lock_guard<std::mutex> lock(mutex);
        entries.push_back(entry);
    }
    // Returns a copy made under the lock, so a test can compare it while the loading thread is
    // still adding entries.
    std::vector<std::string> Get()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return entries;
    }
};

class TestOperation : public PreloadManagerOperation
{
  public:
    TestOperation(Journal& journal, std::string name, int priority, bool integrates)
        : m_Journal(journal), m_Name(std::move(name)), m_Integrates(integrates)
    {
        SetPriority(priority);
    }

    void Perform() override
    {
        // Set before the waiting loop: a test that sees it knows the thread has already picked
        // this operation and that whatever is queued next waits for the following pick.
        m_Started.store(true);
        while (m_Block.load())
            Thread::Sleep(0.001);
        m_Journal.Add("perform " + m_Name);
        // Without a main-thread part the operation is done here. Otherwise Finish is left to
        // IntegrateMainThread, or IsDone would turn true before the integration had run.
        if (!m_Integrates)
            Finish();
    }
    void IntegrateMainThread() override
    {
        m_Journal.Add("integrate " + m_Name);
        Finish();
    }
    bool IsReadyToIntegrate() override { return m_Integrates; }
    bool GetAllowSceneActivation() override { return m_Allow.load(); }
    void SetAllowSceneActivation(bool allow) override { m_Allow.store(allow); }
    bool MustCompleteThisFrame() override { return m_MustComplete; }

    std::atomic<bool> m_Started{false};
    std::atomic<bool> m_Block{false};
    std::atomic<bool> m_Allow{true};
    bool m_MustComplete = false;

  private:
    // Private, so a test can neither put an operation on the stack nor delete it; it goes away
    // through Release.
    ~TestOperation() override = default;
    // The journal must outlive the operation. It is a fixture member, and TearDown releases the
    // operations before the fixture itself is destroyed.
    Journal& m_Journal;
    std::string m_Name;
    bool m_Integrates;
};

class PreloadManagerTest : public PlayerEngineTest
{
  protected:
    void SetUp() override
    {
        PlayerEngineTest::SetUp();
        // A failed assertion here skips the test body, but TearDown still runs, then with an empty
        // m_Operations.
        ASSERT_TRUE(WriteMainData());
        ASSERT_TRUE(StartEngine());
    }

    // blocked: its Perform waits until m_Block is cleared (set before the thread can take it).
    TestOperation* Queue(const std::string& name, int priority, bool integrates = false, bool blocked = false)
    {
        auto* operation = new TestOperation(m_Journal, name, priority, integrates);
        operation->m_Block = blocked;
        GetPreloadManager().QueueOperation(operation);
        // The reference from `new` stays with the fixture, apart from those the queue takes, so
        // the raw pointer remains valid after the operation has finished.
        m_Operations.push_back(operation);
        return operation;
    }

    void TearDown() override
    {
        // The manager goes first, while all operations it may still hold are alive. Then the
        // fixture drops its references, and the base fixture is torn down last.
        DestroyPreloadManager();
        for (TestOperation* operation : m_Operations)
            operation->Release();
        PlayerEngineTest::TearDown();
    }

    // Steps until the condition holds; false after about five seconds.
    template <class Condition> bool StepUntil(Condition condition)
    {
        // The condition is tested before each step, so one that already holds costs no step. It is
        // evaluated once more for the result and must therefore be repeatable.
        for (int i = 0; i < 5000 && !condition(); ++i)
        {
            GetPreloadManager().IntegrateStep(false);
            Thread::Sleep(0.001);
        }
        return condition();
    }

    Journal m_Journal;
    std::vector<TestOperation*> m_Operations;
};

TEST_F(PreloadManagerTest, HighestPriorityFirstAndTiesInQueueOrder)
{
    // The gate keeps the thread busy while the other five are queued, so all of them compete at
    // the next pick. Without it "low" could run before "high-a" was even queued. The priorities 0,
    // 5, 1, 5 and 3 then give high-a, high-b, raised, mid, low.
    TestOperation* gate = Queue("gate", 0, false, true);
    GetPreloadManager().IntegrateStep(false); // starts the thread when idle; it takes the gate and waits
    ASSERT_TRUE(StepUntil([&] { return gate->m_Started.load(); }));
    Queue("low", 0);
    Queue("high-a", 5);
    Queue("mid", 1);
    Queue("high-b", 5);
    TestOperation* changed = Queue("raised", 0);
    changed->SetPriority(3); // still queued: counts at the next pick
    gate->m_Block = false;
    GetPreloadManager().WaitForAll();

    const std::vector<std::string> expected = {"perform gate",   "perform high-a", "perform high-b",
                                               "perform raised", "perform mid",    "perform low"};
    EXPECT_EQ(m_Journal.Get(), expected);
    for (TestOperation* operation : m_Operations)
        EXPECT_TRUE(operation->IsDone());
}

TEST_F(PreloadManagerTest, HeldBackOperationWaitsUntilActivationIsAllowed)
{
    TestOperation* held = Queue("held", 0, true);
    // Early enough after queueing, because integration belongs to a main-thread step and the test
    // has not made one yet.
    held->m_Allow = false;
    Queue("later", 0);
    ASSERT_TRUE(StepUntil([&] { return m_Journal.Get().size() == 1; }));
    // Twenty more steps give a wrong integration of "held", or a start of "later", time to show up
    // in the journal.
    for (int i = 0; i < 20; ++i)
    {
        GetPreloadManager().IntegrateStep(false);
        Thread::Sleep(0.001);
    }
    // The loading thread waits for the held operation, so the later one has not started.
    EXPECT_EQ(m_Journal.Get(), std::vector<std::string>{"perform held"});
    EXPECT_FALSE(held->IsDone());
    EXPECT_TRUE(GetPreloadManager().HasPendingWork());

    held->SetAllowSceneActivation(true);
    GetPreloadManager().WaitForAll();
    const std::vector<std::string> expected = {"perform held", "integrate held", "perform later"};
    EXPECT_EQ(m_Journal.Get(), expected);
    EXPECT_FALSE(GetPreloadManager().HasPendingWork());
}

TEST_F(PreloadManagerTest, AWaitThatMustFinishActivatesAHeldBackOperationAndSaysSo)
{
    TestOperation* held = Queue("held", 0, true);
    held->m_Allow = false;
    // Activation is never allowed in this test; this flag alone makes the single UpdateFrame wait
    // for Perform and integrate in spite of that.
    held->m_MustComplete = true;
    LogCapture log;
    GetPreloadManager().UpdateFrame();
    EXPECT_TRUE(held->IsDone());
    EXPECT_EQ(log.CountContaining("scene activation is not allowed"), 1u);
}

// Globals, so that the callbacks can count without capturing anything. The test using them resets
// them first.
int s_Completed = 0;
int s_CleanedUp = 0;

// Ends the test program with a failure when `work` has not returned after `seconds`: a stop that would
// wait forever fails the run instead of hanging it.
template <class Work> void WithinSeconds(double seconds, const char* what, Work work)
{
    std::mutex mutex;
    std::condition_variable doneSignal;
    bool done = false;
    std::thread watchdog(
        [&]
        {
            std::unique_lock<std::mutex> lock(mutex);
            // The predicate covers spurious wake-ups and also work that returns before the
            // watchdog starts waiting: `done` is then already true and the wait ends at once.
            if (!doneSignal.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return done; }))
            {
                std::fprintf(stderr, "FAILED: %s did not return within %.0f s\n", what, seconds);
                // The main thread is stuck in `work`, so an ordinary test failure could not be
                // reported. _Exit ends the process without running destructors or exit handlers.
                std::_Exit(1);
            }
        });
    work();
    {
        // Changed under the lock, so the notification cannot fall between the watchdog's check of
        // `done` and its going to sleep.
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    doneSignal.notify_all();
    // The watchdog uses the mutex, the signal and `done` by reference, so it must end before they
    // leave scope. Destroying a thread that was not joined would also terminate the program.
    watchdog.join();
}

TEST_F(PreloadManagerTest, StopCancelsQueuedOperationsAndIntegratesTheWaitingOne)
{
    s_Completed = 0;
    s_CleanedUp = 0;
    Object* target = GetManagerPtrFromContext(ManagerContext::kTimeManager);
    TestOperation* held = Queue("held", 0, true);
    held->m_Allow = false;
    held->SetObjectCallback([](Object*, void*) { ++s_Completed; }, target, nullptr, [](void*) { ++s_CleanedUp; });
    for (const char* name : {"queued-a", "queued-b"})
        Queue(name, 0)->SetObjectCallback([](Object*, void*) { ++s_Completed; }, target, nullptr,
                                          [](void*) { ++s_CleanedUp; });
    // One journal entry means "held" has been performed and waits for integration, so the stop
    // meets one waiting operation and two that never started.
    ASSERT_TRUE(StepUntil([&] { return m_Journal.Get().size() == 1; }));

    // The held operation never gets its activation: only a forced integration lets the stop end.
    WithinSeconds(10, "StopPreloadManager", [] { StopPreloadManager(); });
    const std::vector<std::string> expected = {"perform held", "integrate held"};
    EXPECT_EQ(m_Journal.Get(), expected);
    EXPECT_EQ(s_Completed, 1); // the held one, integrated by force
    EXPECT_EQ(s_CleanedUp, 3); // its clean-up and both cancellations
    EXPECT_FALSE(GetPreloadManager().HasPendingWork());
    for (TestOperation* operation : m_Operations)
        EXPECT_EQ(operation->GetRefCount(), 1); // the queue gave its references back
}

TEST_F(PreloadManagerTest, StopWithAnIdleThreadEndsIt)
{
    Queue("one", 0);
    GetPreloadManager().WaitForAll();
    StopPreloadManager();
    EXPECT_EQ(m_Journal.Get(), std::vector<std::string>{"perform one"});
    // A later request starts the thread again.
    Queue("two", 0);
    GetPreloadManager().WaitForAll();
    EXPECT_EQ(m_Journal.Get().back(), "perform two");
}

TEST_F(PreloadManagerTest, LockLoadingKeepsTheThreadFromStartingWork)
{
    // Locked before queueing, so the thread has no moment in which it could take the operation.
    GetPreloadManager().LockLoading();
    Queue("blocked", 0);
    for (int i = 0; i < 20; ++i)
    {
        GetPreloadManager().IntegrateStep(false);
        Thread::Sleep(0.001);
    }
    EXPECT_TRUE(m_Journal.Get().empty());
    GetPreloadManager().UnlockLoading();
    // Finishing now shows that the lock only delayed the operation and left it in the queue.
    GetPreloadManager().WaitForAll();
    EXPECT_EQ(m_Journal.Get(), std::vector<std::string>{"perform blocked"});
}

TEST_F(PreloadManagerTest, PriorityIsKeptOnlyWhileTheThreadRunsAndSetsTheBudget)
{
    DestroyPreloadManager(); // the first scene's load ran the thread of the old one
    GetPreloadManager().SetThreadPriority(4);
    // With no thread running, the 4 is not kept and the priority reads 2.
    EXPECT_EQ(GetPreloadManager().GetThreadPriority(), 2);

    // Priorities 0, 2 and 4 have budgets of their own. The values 3, 7 and -1 get the same 4 ms as
    // 1, so numbers out of range are accepted too.
    const struct
    {
        int priority;
        float milliseconds;
    } cases[] = {{0, 2.0f}, {1, 4.0f}, {2, 10.0f}, {3, 4.0f}, {4, 50.0f}, {7, 4.0f}, {-1, 4.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(PreloadManager::IntegrationBudgetMilliseconds(c.priority), c.milliseconds) << c.priority;

    // Blocked inside Perform, the gate keeps the thread running, so the same call as above now
    // takes effect.
    TestOperation* gate = Queue("gate", 0, false, true);
    GetPreloadManager().IntegrateStep(false);
    ASSERT_TRUE(StepUntil([&] { return gate->m_Started.load(); }));
    GetPreloadManager().SetThreadPriority(4);
    EXPECT_EQ(GetPreloadManager().GetThreadPriority(), 4);
    // Must come before the wait, which could not end while Perform is blocked.
    gate->m_Block = false;
    GetPreloadManager().WaitForAll();
}
int s_GenerationAsked = 0;

// The iPhone 3GS (generation 3) and 4 (8) pause before each main-thread step; each step asks the shell.
TEST_F(PreloadManagerTest, TwoDeviceGenerationsPauseBeforeEachStep)
{
    for (int generation = 0; generation <= 12; ++generation)
        EXPECT_EQ(PreloadManager::PausesBeforeIntegrating(generation), generation == 3 || generation == 8)
            << generation;

    s_GenerationAsked = 0;
    GetShellServices().deviceGeneration = []
    {
        ++s_GenerationAsked;
        return 8;
    };
    // The test has queued nothing, so the two questions counted below come from the steps
    // themselves, whichever argument they get.
    GetPreloadManager().IntegrateStep(false);
    GetPreloadManager().IntegrateStep(true);
    EXPECT_EQ(s_GenerationAsked, 2);
}
} // namespace
