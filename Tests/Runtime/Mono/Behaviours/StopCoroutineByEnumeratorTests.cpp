/*
 * Checks that stopping by enumerator ends that one coroutine and frees its record, both when it
 * waits for the next frame and when it waits on another coroutine. The managed methods log a tag
 * at each step; NextFrame advances the frame, runs the delayed calls and returns what was logged
 * since the last Drain. Live records are compared with the count taken at the start of each test.
 */
#include "Tests/Runtime/Mono/Behaviours/ScriptBehaviourFixture.h"

namespace
{
using namespace ScriptBehaviourTesting;

class CoroutineStopByEnumerator : public ScriptBehaviourFixture
{
  protected:
    static std::string NextFrame()
    {
        ++s_Frame;
        GetDelayedCallManager().Update(kRunDynamicFrameRate);
        return Drain();
    }
};

ScriptingObject* Call(const char* method, void* argument)
{
    // The object pointer itself is the array entry, not the address of a variable that holds it.
    void* arguments[] = {argument};
    ScriptingClass* host = MonoTestRuntime::Get().FindClass("Assembly-CSharp.dll", "Game", "EnumeratorHost");
    return Scripting::CallStaticMethod(host, method, arguments);
}

ScriptingObject* Loop(const char* tag)
{
    return Call("Loop", Scripting::StringToManaged(tag));
}

TEST_F(CoroutineStopByEnumerator, StopsOnlyTheCoroutineOfThatEnumerator)
{
    MonoBehaviour* script = AddScript("EnumeratorHost");
    Drain();
    const int base = Coroutine::GetLiveCount();
    ScriptingObject* a = Loop("a");
    ScriptingObject* b = Loop("b");
    // The raw pointers are used again after managed code has run, so handles keep both enumerators
    // from being collected.
    uint32_t keepA = Scripting::NewGCHandle(a);
    uint32_t keepB = Scripting::NewGCHandle(b);
    // Records without a managed Coroutine object, so each goes with its last reference.
    ASSERT_NE(script->CreateCoroutine(a, nullptr), nullptr);
    ASSERT_NE(script->CreateCoroutine(b, nullptr), nullptr);
    EXPECT_EQ(Drain(), "a0,b0");

    script->StopCoroutineViaEnumerator(nullptr);
    // Comes from the same managed method as a and b, so a match by method instead of by object
    // would stop one of them.
    script->StopCoroutineViaEnumerator(Loop("never started"));
    EXPECT_EQ(NextFrame(), "a1,b1") << "null and an enumerator that no coroutine runs stop nothing";

    LogCapture capture;
    script->StopCoroutineViaEnumerator(a);
    EXPECT_EQ(Coroutine::GetLiveCount(), base + 1) << "the stopped record went with its cancelled wait";
    EXPECT_EQ(NextFrame(), "b2");
    EXPECT_FALSE(capture.Contains("Coroutine continue failure")) << "no wait of the stopped coroutine is left";
    ASSERT_NE(script->m_CoroutineHead, nullptr);
    // With a unlinked, b is both the head and the tail of the component's list.
    EXPECT_EQ(script->m_CoroutineHead->enumerator, b);
    EXPECT_EQ(script->m_CoroutineHead->next, nullptr);

    script->StopCoroutineViaEnumerator(b);
    EXPECT_EQ(NextFrame(), "");
    EXPECT_EQ(Coroutine::GetLiveCount(), base);
    Scripting::FreeGCHandle(keepA);
    Scripting::FreeGCHandle(keepB);
}

TEST_F(CoroutineStopByEnumerator, AWaiterOnAnotherCoroutineIsReleased)
{
    MonoBehaviour* script = AddScript("EnumeratorHost");
    Drain();
    const int base = Coroutine::GetLiveCount();
    Coroutine* awaited = script->CreateCoroutine(Call("Twice", Scripting::StringToManaged("a")), nullptr);
    ASSERT_NE(awaited, nullptr);
    // This managed object is what WaitOn waits for. It also keeps the awaited record alive, so the
    // count returns to base only after it is finalised below.
    ScriptingObject* awaitedObject = Coroutine::CreateManagedWrapper(awaited);
    uint32_t keep = Scripting::NewGCHandle(awaitedObject);
    ScriptingObject* waiter = Call("WaitOn", awaitedObject);
    ASSERT_NE(script->CreateCoroutine(waiter, nullptr), nullptr);
    EXPECT_EQ(Drain(), "a0,waiting");
    ASSERT_NE(awaited->waitingCoroutine, nullptr);

    // The wait on another coroutine is no delayed call: stopping drops the reference it held.
    script->StopCoroutineViaEnumerator(waiter);
    EXPECT_EQ(awaited->waitingCoroutine, nullptr);
    EXPECT_EQ(Coroutine::GetLiveCount(), base + 1) << "the stopped waiter is freed";
    EXPECT_EQ(NextFrame(), "a1") << "the awaited coroutine carries on and the waiter never resumes";

    FinalizeManagedObject(awaitedObject);
    Scripting::FreeGCHandle(keep);
    EXPECT_EQ(Coroutine::GetLiveCount(), base);
}
} // namespace
