/*
 * Checks the reference counting, completion callback and cross-thread publication of
 * AsyncOperation through a small subclass whose work is finished by hand. A test creates an
 * operation, registers OnDone and OnCleanup with a Seen record as user data, finishes or cancels
 * it, and reads the counters afterwards. The operation starts with one reference and deletes
 * itself at the last release, so the tests observe its end through a flag outside the object.
 * Worker threads may finish and release an operation, while the callback is invoked from the main
 * thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Runtime/Foundation/Threads/AtomicOps.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Core/NamedObject.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Core/PersistentManagerHooks.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Player/Async/AsyncOperation.h"

namespace
{
// Work that publishes its result, then a barrier, then its done flag.
class ResultOperation : public AsyncOperation
{
  public:
    // The flag may be null when a test does not care about deletion; otherwise it must outlive the
    // operation, since the destructor writes to it.
    explicit ResultOperation(bool* deleted) : m_Deleted(deleted) {}

    // The acquire load pairs with the release store in Finish: a thread that reads 1 here also
    // sees the m_Result written before it.
    bool IsDone() override { return m_Done.load(std::memory_order_acquire) != 0; }
    float GetProgress() override { return IsDone() ? 1.0f : 0.0f; }

    // On the working thread.
    void Finish(int result)
    {
        m_Result = result;
        OSMemoryBarrier();
        // Must come after the result is stored. If the flag went up first, a thread that saw the
        // operation done could still read the old m_Result of 0.
        m_Done.store(1, std::memory_order_release);
    }
    int GetResult() const { return m_Result; }

  private:
    // Private, so code outside the class can neither delete an operation nor put one on the stack;
    // its life ends through Release.
    ~ResultOperation() override
    {
        if (m_Deleted)
            *m_Deleted = true;
    }

    bool* m_Deleted;
    int m_Result = 0;
    std::atomic<int32_t> m_Done{0};
};

// User data shared by both callbacks. The operation has to be filled in before OnDone can run,
// because OnDone reads the result through it. The -1 in resultSeen tells a callback that never ran
// from one that saw the initial result 0.
struct Seen
{
    ResultOperation* operation = nullptr;
    int callbacks = 0;
    int cleanups = 0;
    int resultSeen = -1;
    Object* objectSeen = nullptr;
};

void OnDone(Object* object, void* userData)
{
    Seen* seen = static_cast<Seen*>(userData);
    ++seen->callbacks;
    seen->objectSeen = object;
    // Reads the result at the moment of the callback, so a completion that ran before the result
    // was published would show up as a wrong value.
    seen->resultSeen = seen->operation->GetResult();
}

void OnCleanup(void* userData)
{
    ++static_cast<Seen*>(userData)->cleanups;
}

// Starts an engine host with the classes registered, because the callbacks are tied to real
// objects made by Object::Produce.
class AsyncOperationTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        EngineHostOptions hostOptions;
        hostOptions.resetServices = false;
        hostOptions.messages = false;
        hostOptions.managerContext = false;
        hostOptions.prepare = [&] { SetPersistentManagerHooks(PersistentManagerHooks()); };
        hostOptions.registerClasses = [&] { RegisterAllClasses(); };
        StartEngineHost(hostOptions);
    }
    void TearDown() override
    {
        std::vector<Object*> remaining;
        // Leftover objects, such as the waiters the tests never destroy, are deleted while their
        // classes are still registered; class cleanup and the host's shutdown follow.
        Object::FindObjectsOfType(0, &remaining, false);
        DeleteObjectBatch(remaining);
        Object::CleanupAllClasses();
        StopEngineHost();
    }
    Object* MakeObject() { return Object::Produce(18, 0, kMemBaseObject, kCreateObjectDefault); }
};

TEST_F(AsyncOperationTest, LastReleaseDeletesTheOperation)
{
    bool deleted = false;
    ResultOperation* operation = new ResultOperation(&deleted);
    // The creator owns the first reference without calling Retain.
    EXPECT_EQ(operation->GetRefCount(), 1);
    operation->Retain(); // queued on the loading thread
    EXPECT_EQ(operation->GetRefCount(), 2);
    operation->Release(); // integrated
    EXPECT_FALSE(deleted);
    EXPECT_EQ(operation->GetRefCount(), 1);
    operation->Release(); // the managed wrapper's finalizer
    EXPECT_TRUE(deleted);
}

TEST_F(AsyncOperationTest, CompletionRunsOnceOnItsObjectAndSeesTheResult)
{
    ResultOperation* operation = new ResultOperation(nullptr);
    Object* waiter = MakeObject();
    Seen seen;
    seen.operation = operation;
    operation->SetObjectCallback(OnDone, waiter, &seen, OnCleanup);
    operation->Finish(42);

    operation->InvokeObjectCallback();
    // The first invocation used up the callback and its cleanup, so this second one and the cancel
    // after it find nothing to run and both counters stay at 1.
    operation->InvokeObjectCallback();
    operation->CancelObjectCallback();
    EXPECT_EQ(seen.callbacks, 1);
    EXPECT_EQ(seen.cleanups, 1);
    EXPECT_EQ(seen.resultSeen, 42);
    EXPECT_EQ(seen.objectSeen, waiter);
    EXPECT_FALSE(operation->HasObjectCallback());
    operation->Release();
}

TEST_F(AsyncOperationTest, GoneObjectOrCancelRunsOnlyTheCleanup)
{
    // Two ways to lose the callback, by cancelling it or by destroying its object before
    // completion, must end with the same counts.
    for (bool cancel : {false, true})
    {
        ResultOperation* operation = new ResultOperation(nullptr);
        Object* waiter = MakeObject();
        Seen seen;
        seen.operation = operation;
        operation->SetObjectCallback(OnDone, waiter, &seen, OnCleanup);
        if (cancel)
            operation->CancelObjectCallback();
        else
        {
            DestroySingleObject(waiter);
            operation->InvokeObjectCallback();
        }
        // An extra completion after either path shows that the cleanup is not run a second time.
        operation->InvokeObjectCallback();
        EXPECT_EQ(seen.callbacks, 0) << cancel;
        EXPECT_EQ(seen.cleanups, 1) << cancel;
        operation->Release();
    }

    // All nulls clear the callback: nothing runs at completion.
    ResultOperation* operation = new ResultOperation(nullptr);
    Seen seen;
    operation->SetObjectCallback(OnDone, MakeObject(), &seen, OnCleanup);
    // Clearing also drops the earlier cleanup without running it, which is why the sum below is 0
    // and not 1.
    operation->SetObjectCallback(nullptr, nullptr, nullptr, nullptr);
    operation->InvokeObjectCallback();
    EXPECT_EQ(seen.callbacks + seen.cleanups, 0);
    operation->Release();
}

TEST_F(AsyncOperationTest, BaseAnswersForPriorityAndSceneActivation)
{
    ResultOperation* operation = new ResultOperation(nullptr);
    operation->SetPriority(7);
    operation->SetAllowSceneActivation(false);
    // The base class ignores both setters: the priority stays 0 after 7 was set, and scene
    // activation stays allowed after false.
    EXPECT_EQ(operation->GetPriority(), 0);
    EXPECT_TRUE(operation->GetAllowSceneActivation());
    operation->Release();
}

TEST_F(AsyncOperationTest, WorkerPublishesTheResultBeforeTheMainThreadSeesItDone)
{
    // Repeated because one run may happen to miss a bad interleaving of the two threads.
    for (int round = 0; round < 20; ++round)
    {
        bool deleted = false;
        ResultOperation* operation = new ResultOperation(&deleted);
        Object* waiter = MakeObject();
        Seen seen;
        seen.operation = operation;
        operation->SetObjectCallback(OnDone, waiter, &seen, OnCleanup);

        // Taken before the thread starts, so the operation cannot disappear under the worker
        // whatever the main thread releases meanwhile.
        operation->Retain(); // the worker's reference
        std::thread worker(
            [operation, round]
            {
                // Balanced pairs run here and on the main thread at the same time. A count that
                // was not atomic could lose an update and end up different from 1, or delete the
                // operation early.
                for (int i = 0; i < 100; ++i)
                {
                    operation->Retain();
                    operation->Release();
                }
                // Finish comes before the release because the worker may not touch the operation
                // once its own reference is gone.
                operation->Finish(1000 + round);
                operation->Release();
            });
        for (int i = 0; i < 100; ++i)
        {
            operation->Retain();
            operation->Release();
        }
        while (!operation->IsDone())
            std::this_thread::yield();
        operation->InvokeObjectCallback();
        // Done can be seen before the worker's last Release has run, so the count is exact only
        // after the join.
        worker.join();

        EXPECT_EQ(seen.resultSeen, 1000 + round);
        EXPECT_EQ(seen.callbacks, 1);
        EXPECT_EQ(operation->GetRefCount(), 1);
        operation->Release();
        EXPECT_TRUE(deleted);
    }
}
} // namespace

// Uses a plain test without the engine host, since this operation has no callback and needs no
// object.
TEST(AsyncOperationTests, AReleaseFromAnotherThreadWaitsForTheMainThread)
{
    bool deleted = false;
    ResultOperation* operation = new ResultOperation(&deleted);
    std::thread finaliser([operation] { operation->ReleaseOnMainThread(); });
    // Joining first proves that the releasing thread has finished, so a flag that is still false
    // means the deletion was really put off.
    finaliser.join();
    EXPECT_FALSE(deleted) << "queued, not destroyed on the releasing thread";
    // Carries out the queued releases on the calling thread, here the main one.
    ReleaseDeferredAsyncOperations();
    EXPECT_TRUE(deleted);

    deleted = false;
    (new ResultOperation(&deleted))->ReleaseOnMainThread();
    EXPECT_TRUE(deleted) << "on the main thread the release happens at once";
}
