#include "Tests/Runtime/Mono/Behaviours/ScriptBehaviourFixture.h"

namespace
{
using namespace ScriptBehaviourTesting;
using CoroutineRecords = ScriptBehaviourFixture;

TEST_F(CoroutineRecords, ARecordLivesAsLongAsItsReferencesAndItsManagedObject)
{
    MonoBehaviour* script = AddScript("CoroutineHost");
    Drain();
    // Records of earlier tests' collected objects would otherwise be freed by a step in the middle.
    Scripting::CallStaticMethod(ScriptClass("Collector"), "Collect", nullptr);
    Coroutine::ProcessFinalizedCoroutines();
    const int base = Coroutine::GetLiveCount();

    EXPECT_EQ(script->StartCoroutineManaged("Immediate", nullptr), nullptr);
    EXPECT_EQ(Coroutine::GetLiveCount(), base) << "a coroutine that ends in its first step leaves nothing";

    // Stopped first: the managed object still points to the record until it is finalised.
    ScriptingObject* stopped = script->StartCoroutineManaged("Looping", nullptr);
    ASSERT_NE(stopped, nullptr);
    uint32_t keepStopped = Scripting::NewGCHandle(stopped);
    EXPECT_EQ(Coroutine::FromManaged(stopped)->behaviour, script);
    script->StopCoroutine("Looping");
    EXPECT_EQ(Coroutine::GetLiveCount(), base + 1);
    FinalizeManagedObject(stopped);
    EXPECT_EQ(Coroutine::GetLiveCount(), base);
    EXPECT_EQ(Coroutine::FromManaged(stopped), nullptr) << "the object no longer points to the freed record";
    FinalizeManagedObject(stopped); // a second finalisation finds nothing to free
    EXPECT_EQ(Coroutine::GetLiveCount(), base);

    // Finalised while running: the last reference frees it.
    ScriptingObject* running = script->StartCoroutineManaged("Looping", nullptr);
    uint32_t keepRunning = Scripting::NewGCHandle(running);
    Drain();
    FinalizeManagedObject(running);
    EXPECT_EQ(Coroutine::GetLiveCount(), base + 1);
    ++s_Frame;
    GetDelayedCallManager().Update(kRunDynamicFrameRate);
    EXPECT_EQ(Drain(), "loop1") << "it keeps running";
    script->StopAllCoroutines();
    EXPECT_EQ(Coroutine::GetLiveCount(), base);

    Scripting::FreeGCHandle(keepStopped);
    Scripting::FreeGCHandle(keepRunning);
}

// Out of line, so no reference to the managed objects stays in this frame.
__attribute__((noinline)) void StartAndStop(MonoBehaviour* script, int count)
{
    for (int i = 0; i < count; ++i)
    {
        script->StartCoroutineManaged("Looping", nullptr);
        script->StopCoroutine("Looping");
    }
}

TEST_F(CoroutineRecords, CollectedManagedObjectsFreeTheirRecords)
{
    MonoBehaviour* script = AddScript("CoroutineHost");
    const int base = Coroutine::GetLiveCount();
    const int count = 64;
    StartAndStop(script, count);
    EXPECT_EQ(Coroutine::GetLiveCount(), base + count);
    // The finaliser thread hands the records over; the main thread frees them.
    Scripting::CallStaticMethod(ScriptClass("Collector"), "Collect", nullptr);
    EXPECT_GT(Coroutine::GetLiveCount(), base + 2) << "finalised off the main thread: only handed over";
    Coroutine::ProcessFinalizedCoroutines();
    // The collector scans conservatively: a stray word may keep an object or two alive.
    EXPECT_LE(Coroutine::GetLiveCount(), base + 2);
    Drain();
}
} // namespace
