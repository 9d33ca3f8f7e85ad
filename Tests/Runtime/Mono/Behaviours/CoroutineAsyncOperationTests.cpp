// Coroutines that yield an asynchronous operation: resumed by its completion, once per operation.
#include "Runtime/Player/Async/AsyncOperation.h"
#include "Tests/Runtime/Mono/Behaviours/ScriptBehaviourFixture.h"

namespace
{
using namespace ScriptBehaviourTesting;
// Drives coroutines of a CoroutineHost script by hand. Drain returns what the script has traced
// since the last call, so each expected string covers just the step before it.
class CoroutineAsyncOperations : public ScriptBehaviourFixture
{
  protected:
    static std::string NextFrame()
    {
        // The frame number moves on before the delayed calls are run, so a coroutine put off to
        // the next frame is due in this update.
        ++s_Frame;
        GetDelayedCallManager().Update(kRunDynamicFrameRate);
        return Drain();
    }
};

// An operation whose completion the test decides through `done`. Setting it resumes nobody by
// itself; the waiter goes on when InvokeObjectCallback is called.
class TestOperation : public AsyncOperation
{
  public:
    explicit TestOperation(bool* deleted) : m_Deleted(deleted) {}
    bool IsDone() override { return done; }
    float GetProgress() override { return done ? 1.0f : 0.0f; }
    bool done = false;

  private:
    // Being private, the destructor keeps the test from deleting the operation directly or placing
    // it on the stack: it ends through Release, and the flag records when.
    ~TestOperation() override { *m_Deleted = true; }
    bool* m_Deleted;
};

// Finds the native pointer's place inside the managed object, as the object's address plus the
// offset of m_Ptr. The result points into that object, so it is used at once and not kept.
AsyncOperation** OperationSlot(ScriptingObject* managed)
{
    ScriptingField* field = Scripting::GetFieldByName(Scripting::GetObjectClass(managed), "m_Ptr");
    return reinterpret_cast<AsyncOperation**>(reinterpret_cast<char*>(managed) + Scripting::GetFieldOffset(field));
}

// A managed AsyncOperation whose native operation is `operation`. The test keeps the reference, so it
// takes the pointer back (ForgetOperation) before the managed object may be finalised.
ScriptingObject* ManagedOperation(AsyncOperation* operation)
{
    ScriptingObject* managed = Scripting::NewObject(MonoTestRuntime::Get().GetWellKnown().AsyncOperation);
    *OperationSlot(managed) = operation;
    return managed;
}

void ForgetOperation(ScriptingObject* managed)
{
    *OperationSlot(managed) = nullptr;
}

TEST_F(CoroutineAsyncOperations, CompletionResumesTheWaiterAndASecondWaiterIsRefused)
{
    MonoBehaviour* script = AddScript("CoroutineHost");
    bool deleted = false;
    TestOperation* operation = new TestOperation(&deleted);
    ScriptingObject* managed = ManagedOperation(operation);
    // The handle keeps the managed object from being collected while the test holds it only
    // through a native pointer.
    uint32_t keep = Scripting::NewGCHandle(managed);

    script->StartCoroutineManaged("AwaitOperation", managed);
    EXPECT_EQ(Drain(), "waiting");
    EXPECT_TRUE(operation->HasObjectCallback());
    // One reference is the test's own from creation, the other belongs to the waiting coroutine.
    EXPECT_EQ(operation->GetRefCount(), 2) << "retained while waited on";
    EXPECT_EQ(NextFrame(), "") << "no step until the operation completes";

    {
        LogCapture log;
        script->StartCoroutineManaged("AwaitOperation", managed);
        EXPECT_TRUE(log.Contains("This asynchronous operation is already being yielded from another coroutine. An "
                                 "asynchronous operation can only be yielded once."))
            << log.All();
        EXPECT_EQ(Drain(), "waiting");
        // A single "resumed" comes from the second coroutine; the first is still waiting, as the
        // operation is not done.
        EXPECT_EQ(NextFrame(), "resumed") << "the refused waiter goes on in the next frame";
    }

    operation->done = true;
    operation->InvokeObjectCallback(); // the operation's main-thread completion
    // No frame is advanced here: the callback itself runs the rest of the coroutine.
    EXPECT_EQ(Drain(), "resumed");
    EXPECT_FALSE(operation->HasObjectCallback());
    EXPECT_EQ(operation->GetRefCount(), 1) << "released once the wait is over";

    // Done before it is yielded: resumed in the next frame.
    script->StartCoroutineManaged("AwaitOperation", managed);
    EXPECT_EQ(Drain(), "waiting");
    EXPECT_FALSE(operation->HasObjectCallback());
    EXPECT_EQ(NextFrame(), "resumed");
    EXPECT_EQ(operation->GetRefCount(), 1);

    // The slot is cleared while the handle still holds the object; once the handle is freed, the
    // object may be finalised at any collection.
    ForgetOperation(managed);
    Scripting::FreeGCHandle(keep);
    // The coroutines gave back only what they had taken, so the test's Release is the one that
    // destroys the operation.
    EXPECT_FALSE(deleted);
    operation->Release();
    EXPECT_TRUE(deleted);
}

TEST_F(CoroutineAsyncOperations, StoppingTheWaiterDropsTheOperationsCallbackAndReference)
{
    MonoBehaviour* script = AddScript("CoroutineHost");
    bool deleted = false;
    TestOperation* operation = new TestOperation(&deleted);
    ScriptingObject* managed = ManagedOperation(operation);
    uint32_t keep = Scripting::NewGCHandle(managed);

    script->StartCoroutineManaged("AwaitOperation", managed);
    EXPECT_EQ(Drain(), "waiting");
    script->StopCoroutine("AwaitOperation");
    // Stopping takes the count from 2 back to 1 at once, without waiting for a completion or
    // another frame.
    EXPECT_FALSE(operation->HasObjectCallback());
    EXPECT_EQ(operation->GetRefCount(), 1);

    // A completion after the stop continues and releases nothing.
    LogCapture log;
    operation->done = true;
    operation->InvokeObjectCallback();
    EXPECT_EQ(Drain(), "");
    EXPECT_EQ(log.Count(), 0u) << log.All();

    // Destroying the behaviour while it waits also lets go of the operation.
    operation->done = false;
    // With `done` back to false the coroutine really waits again; a finished operation would take
    // the next-frame path and set no callback.
    script->StartCoroutineManaged("AwaitOperation", managed);
    EXPECT_EQ(Drain(), "waiting");
    script->StopAllCoroutines();
    EXPECT_FALSE(operation->HasObjectCallback());
    EXPECT_EQ(operation->GetRefCount(), 1);

    ForgetOperation(managed);
    Scripting::FreeGCHandle(keep);
    operation->Release();
    EXPECT_TRUE(deleted);
}
} // namespace
