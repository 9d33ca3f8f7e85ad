// Stopping one coroutine by its record, and destroying a behaviour whose coroutines still wait.
#include "Runtime/Player/Async/AsyncOperation.h"
#include "Tests/Runtime/Mono/Behaviours/ScriptBehaviourFixture.h"

namespace
{
using namespace ScriptBehaviourTesting;

class CoroutineStopByRecord : public ScriptBehaviourFixture
{
  protected:
    // Advances the frame counter before the dynamic update, so a wait set in the frame before is
    // due, then returns what the scripts logged. After loop0, two calls give loop1 and then loop2.
    static std::string NextFrame()
    {
        ++s_Frame;
        GetDelayedCallManager().Update(kRunDynamicFrameRate);
        return Drain();
    }
};

// Stays unfinished for good, so a coroutine that awaits it remains parked until the test ends the
// wait.
class PendingOperation : public AsyncOperation
{
  public:
    bool IsDone() override { return false; }
    float GetProgress() override { return 0.0f; }
};

TEST_F(CoroutineStopByRecord, CancelsTheRecordsWaitAndLeavesTheOthersRunning)
{
    MonoBehaviour* script = AddScript("CoroutineHost");
    Drain();
    const int base = Coroutine::GetLiveCount();
    ScriptingObject* first = script->StartCoroutineManaged("Looping", nullptr);
    ScriptingObject* second = script->StartCoroutineManaged("Looping", nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The handles keep both managed objects from being collected while the test still reaches the
    // records through them.
    uint32_t keep[2] = {Scripting::NewGCHandle(first), Scripting::NewGCHandle(second)};
    EXPECT_EQ(Drain(), "loop0,loop0");
    // Both coroutines run the same method, so the name could not single out the second one; its
    // record can.
    Coroutine* record = Coroutine::FromManaged(second);
    ASSERT_NE(record, nullptr);

    LogCapture capture;
    script->StopCoroutine(record);
    // The record can still be read after the stop because its managed object holds a reference to
    // it.
    EXPECT_TRUE(record->doneRunning) << "its pending wait was cancelled with the stop";
    EXPECT_EQ(NextFrame(), "loop1") << "only the other coroutine steps";
    EXPECT_FALSE(capture.Contains("Coroutine continue failure")) << capture.All();

    // A finished record (still held by its managed object) and null stop nothing.
    script->StopCoroutine(record);
    script->StopCoroutine(static_cast<Coroutine*>(nullptr));
    EXPECT_EQ(NextFrame(), "loop2");
    EXPECT_EQ(capture.Count(), 0u) << capture.All();

    script->StopAllCoroutines();
    Scripting::FreeGCHandle(keep[0]);
    Scripting::FreeGCHandle(keep[1]);
    FinalizeManagedObject(first);
    FinalizeManagedObject(second);
    EXPECT_EQ(Coroutine::GetLiveCount(), base);
}

TEST_F(CoroutineStopByRecord, DestroyingTheBehaviourLetsGoOfAnAwaitedOperation)
{
    MonoBehaviour* script = AddScript("CoroutineHost");
    Drain();
    auto* operation = new PendingOperation();
    ScriptingClass* klass = MonoTestRuntime::Get().GetWellKnown().AsyncOperation;
    ScriptingObject* managed = Scripting::NewObject(klass);
    // The wrapper is tied to the native operation by writing the address straight into its m_Ptr
    // field.
    ScriptingField* field = Scripting::GetFieldByName(klass, "m_Ptr");
    *reinterpret_cast<AsyncOperation**>(reinterpret_cast<char*>(managed) + Scripting::GetFieldOffset(field)) =
        operation;
    uint32_t keep = Scripting::NewGCHandle(managed);

    script->StartCoroutineManaged("AwaitOperation", managed);
    EXPECT_EQ(Drain(), "waiting");
    // Without this check the EXPECT_FALSE after the destruction would also pass if no callback had
    // ever been set.
    ASSERT_TRUE(operation->HasObjectCallback());

    LogCapture capture;
    DestroySingleObject(script);
    EXPECT_FALSE(operation->HasObjectCallback()) << "no callback may keep the destroyed behaviour's address";
    // The one reference left is the test's own, given up by Release at the end.
    EXPECT_EQ(operation->GetRefCount(), 1);
    operation->InvokeObjectCallback();
    EXPECT_EQ(Drain(), "");
    EXPECT_FALSE(capture.Contains("Coroutine continue failure")) << capture.All();

    Scripting::FreeGCHandle(keep);
    operation->Release();
}
} // namespace
