/*
 * Drives the delayed call queue with a fake clock and records which callbacks and cleanups ran,
 * and in what order. Calls are queued through the free function CallDelayed, which reaches the
 * manager through the manager context, and run when Update is given a mask for their phase at or
 * after their due time. The tests cover phases, frame waits, repeats, changes to the queue from
 * inside a callback, and the rule that user data gets its cleanup once its call is finished,
 * cancelled or dropped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Managers/DelayedCallManager.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Tests/Runtime/Objects/Managers/ManagerTestFixture.h"

namespace
{
std::vector<std::string> s_Calls;
std::vector<std::string> s_Cleanups;

// The user data is the call's name, so the order of runs can be read from s_Calls; a call without
// user data is recorded as "-".
void Record(Object*, void* userData)
{
    s_Calls.push_back(userData ? static_cast<const char*>(userData) : "-");
}

void RecordCleanup(void* userData)
{
    s_Cleanups.push_back(static_cast<const char*>(userData));
}

class ManagersDelayedCalls : public ManagerTest
{
  protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        s_Calls.clear();
        s_Cleanups.clear();
        m_Manager = static_cast<DelayedCallManager*>(Make(DelayedCallManager::kClassID));
        // CallDelayed takes no manager argument, so the one under test has to be set in the
        // context before anything is scheduled.
        SetManagerPtrInContext(ManagerContext::kDelayedCallManager, m_Manager);
        m_Target = Make(5);
    }

    void Schedule(const char* name, float delay, int mode, float repeatRate = 0.0f, bool withCleanup = false)
    {
        // Only the pointer to the name is handed over, so the name must outlive the queued call;
        // the tests pass string literals.
        CallDelayed(Record, m_Target->GetInstanceID(), delay, const_cast<char*>(name), repeatRate,
                    withCleanup ? RecordCleanup : nullptr, mode);
    }

    DelayedCallManager* m_Manager = nullptr;
    Object* m_Target = nullptr;
};

TEST_F(ManagersDelayedCalls, CallsRunOnlyInTheirPhasesAndWhenDue)
{
    SetFakeTime(10.0, 1);
    Schedule("fixed", 1.0f, kRunFixedFrameRate);
    Schedule("dynamic", 1.0f, kRunDynamicFrameRate);
    Schedule("endOfFrame", 1.0f, kEndOfFrame);
    Schedule("afterLoad", 1.0f, kAfterLoadingCompleted);
    Schedule("startup", 1.0f, kRunStartupFrame);

    // The calls are due at 10.0 + 1.0 = 11.0, so at 10.9 no phase may run any of them.
    SetFakeTime(10.9, 2);
    for (int mask : {1, 2, 4, 16, 32})
        m_Manager->Update(mask);
    EXPECT_TRUE(s_Calls.empty());

    // Exactly the due time already counts as due. Each mask must then run its own call and leave
    // the rest queued, whatever the order of the phases.
    SetFakeTime(11.0, 3);
    const struct
    {
        int mask;
        const char* ran;
    } phases[] = {{4, "startup"}, {1, "fixed"}, {2, "dynamic"}, {16, "afterLoad"}, {32, "endOfFrame"}};
    for (const auto& phase : phases)
    {
        s_Calls.clear();
        m_Manager->Update(phase.mask);
        EXPECT_EQ(s_Calls, (std::vector<std::string>{phase.ran})) << "mask " << phase.mask;
    }
    EXPECT_EQ(m_Manager->GetCallCount(), 0u);
}

void ScheduleFromCallback(Object* object, void*)
{
    s_Calls.push_back("outer");
    // A delay of 0 makes the inner call due at once, in the phase being updated; only the rule
    // about calls added during a walk holds it back. Without that rule a callback that reschedules
    // itself could keep one Update running forever.
    CallDelayed(Record, object->GetInstanceID(), 0.0f, const_cast<char*>("inner"), 0.0f, nullptr, kRunDynamicFrameRate);
}

TEST_F(ManagersDelayedCalls, ACallScheduledDuringAnUpdateWaitsForTheNextOne)
{
    CallDelayed(ScheduleFromCallback, m_Target->GetInstanceID(), 0.0f, nullptr, 0.0f, nullptr, kRunDynamicFrameRate);
    m_Manager->Update(kRunDynamicFrameRate);
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"outer"}));
    m_Manager->Update(kRunFixedFrameRate);
    EXPECT_EQ(s_Calls.size(), 1u);
    // Later in the same frame, after LateUpdate.
    m_Manager->Update(kRunDynamicFrameRate);
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(ManagersDelayedCalls, NextFrameCallsWaitForTheFrameToChange)
{
    SetFakeTime(1.0, 5);
    // Scheduled in frame 5 and due at once, but held until the frame number differs, however many
    // updates frame 5 has.
    Schedule("coroutine", 0.0f, kRunDynamicFrameRate | kWaitForNextFrame);
    m_Manager->Update(kRunDynamicFrameRate);
    m_Manager->Update(kRunDynamicFrameRate);
    EXPECT_TRUE(s_Calls.empty());
    SetFakeTime(1.02, 6);
    m_Manager->Update(kRunDynamicFrameRate);
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"coroutine"}));
}

TEST_F(ManagersDelayedCalls, PollingCallRunsOncePerFrame)
{
    // The negative repeat rate together with the frame wait makes a call that comes back every
    // frame: two updates in each of three frames give three runs, not six.
    Schedule("poll", 0.0f, kRunDynamicFrameRate | kWaitForNextFrame, -1.0f, true);
    for (int frame = 1; frame <= 3; ++frame)
    {
        SetFakeTime(frame * 0.02, frame);
        m_Manager->Update(kRunDynamicFrameRate);
        m_Manager->Update(kRunDynamicFrameRate);
    }
    EXPECT_EQ(s_Calls.size(), 3u);
    // The user data is still in use by the queued repeat, so its cleanup must not have run.
    EXPECT_TRUE(s_Cleanups.empty());
    EXPECT_EQ(m_Manager->GetCallCount(), 1u);
}

TEST_F(ManagersDelayedCalls, RepeatingCallRunsOncePerUpdateUnlessItsCopySortsAfterAnotherDueCall)
{
    SetFakeTime(0.0, 0);
    Schedule("repeat", 1.0f, kRunDynamicFrameRate, 0.1f);
    // The clock jumps far past the due time of 1.0. The next copy, at 1.1, is overdue too, yet one
    // update runs the call just once instead of catching up on every missed interval.
    SetFakeTime(5.0, 1);
    m_Manager->Update(kRunDynamicFrameRate);
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"repeat"}));
    m_Manager->Update(kRunDynamicFrameRate);
    EXPECT_EQ(s_Calls.size(), 2u);

    // The repeating call is now due at 1.2; one more due at 1.25 comes between it and its next copy.
    m_Manager->ClearAll();
    s_Calls.clear();
    SetFakeTime(0.0, 2);
    Schedule("repeat", 1.2f, kRunDynamicFrameRate, 0.1f);
    Schedule("other", 1.25f, kRunDynamicFrameRate);
    SetFakeTime(5.0, 3);
    m_Manager->Update(kRunDynamicFrameRate);
    // The copy is due at 1.2 + 0.1 = 1.3 and sorts behind "other" at 1.25, so the walk still
    // reaches it. The copy after that, at 1.4, has no other call in front of it and waits for the
    // next update.
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"repeat", "other", "repeat"}));
}

TEST_F(ManagersDelayedCalls, DelayedDestructionHappensInTheFirstMatchingUpdateWhenDue)
{
    // Kept because the pointer must not be used once the object is destroyed; the id can still be
    // looked up.
    const int id = m_Target->GetInstanceID();
    SetFakeTime(3.0, 1);
    DestroyObjectDelayed(m_Target, 2.0f);
    SetFakeTime(4.9, 2);
    m_Manager->Update(kRunFixedFrameRate | kRunDynamicFrameRate);
    SetFakeTime(5.0, 3);
    // The destruction is due at 3.0 + 2.0 = 5.0, but the startup and end-of-frame phases do not
    // match it. The fixed update does, and it need not wait for the dynamic one.
    m_Manager->Update(kRunStartupFrame);
    m_Manager->Update(kEndOfFrame);
    ASSERT_NE(Object::IDToPointer(id), nullptr);
    m_Manager->Update(kRunFixedFrameRate);
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
}

TEST_F(ManagersDelayedCalls, CallOfADestroyedObjectIsDroppedAndOnlyCleansUp)
{
    Schedule("gone", 1.0f, kRunDynamicFrameRate, 0.0f, true);
    DestroySingleObject(m_Target);
    SetFakeTime(0.5, 1);
    m_Manager->Update(kRunDynamicFrameRate);
    // Destroying the target does not touch the queue: the record stays, with its user data, until
    // it falls due.
    EXPECT_TRUE(s_Cleanups.empty());
    SetFakeTime(1.0, 2);
    m_Manager->Update(kRunDynamicFrameRate);
    EXPECT_TRUE(s_Calls.empty());
    EXPECT_EQ(s_Cleanups, (std::vector<std::string>{"gone"}));
    EXPECT_EQ(m_Manager->GetCallCount(), 0u);
}

// A callback receives just the object and its user data, so the manager it cancels on is passed
// through this variable.
DelayedCallManager* s_CancelManager = nullptr;

bool MatchName(void* userData, void* matchData)
{
    // Compares the text, not the pointers, so a match does not depend on equal literals sharing an
    // address.
    return std::string(static_cast<const char*>(userData)) == static_cast<const char*>(matchData);
}

void CancelTheNext(Object* object, void* userData)
{
    Record(object, userData);
    // Removes the record directly behind the running one, the one the walk would visit next. An
    // Update that had stored its position there would go on from a removed record.
    s_CancelManager->CancelDelayedCalls(object->GetInstanceID(), Record, MatchName, const_cast<char*>("second"));
}

TEST_F(ManagersDelayedCalls, CancellingTheNextRecordFromACallbackKeepsTheWalkIntact)
{
    s_CancelManager = m_Manager;
    const int id = m_Target->GetInstanceID();
    CallDelayed(CancelTheNext, id, 1.0f, const_cast<char*>("first"), 0.0f, nullptr, kRunDynamicFrameRate);
    Schedule("second", 1.1f, kRunDynamicFrameRate, 0.0f, true);
    Schedule("third", 1.2f, kRunDynamicFrameRate);
    EXPECT_TRUE(m_Manager->HasDelayedCall(id, Record, MatchName, const_cast<char*>("second")));

    SetFakeTime(2.0, 1);
    m_Manager->Update(kRunDynamicFrameRate);
    // "third" still runs, and "second" gets its cleanup from the cancel without having been
    // called.
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(s_Cleanups, (std::vector<std::string>{"second"}));
    EXPECT_FALSE(m_Manager->HasDelayedCall(id, Record));
}

TEST_F(ManagersDelayedCalls, CancelOfEitherAndClearAllRunCleanupsOnlyWithUserData)
{
    const int id = m_Target->GetInstanceID();
    Schedule("a", 1.0f, kRunDynamicFrameRate, 0.0f, true);
    CallDelayed(ScheduleFromCallback, id, 1.0f, const_cast<char*>("b"), 0.0f, RecordCleanup, kRunDynamicFrameRate);
    // Without user data there is nothing to clean up, so the cleanup must not be called;
    // RecordCleanup could not build a string from null either.
    CallDelayed(Record, id, 1.0f, nullptr, 0.0f, RecordCleanup, kRunDynamicFrameRate);
    Schedule("kept", 1.0f, kRunDynamicFrameRate, 0.0f, true);
    Object* other = Make(5);
    CallDelayed(Record, other->GetInstanceID(), 1.0f, const_cast<char*>("other"), 0.0f, RecordCleanup,
                kRunDynamicFrameRate);

    // Cancels the calls of this object that use either function, here all four. The call of the
    // other object uses Record too but stays, as the id has to match as well.
    m_Manager->CancelDelayedCallsOfEither(id, ScheduleFromCallback, Record);
    EXPECT_EQ(s_Cleanups, (std::vector<std::string>{"a", "b", "kept"}));
    EXPECT_EQ(m_Manager->GetCallCount(), 1u);

    s_Cleanups.clear();
    CallDelayed(Record, id, 1.0f, nullptr, 0.0f, RecordCleanup, kRunDynamicFrameRate);
    m_Manager->ClearAll();
    // ClearAll follows the same rule: the call with null user data goes without a cleanup.
    EXPECT_EQ(s_Cleanups, (std::vector<std::string>{"other"}));
    EXPECT_EQ(m_Manager->GetCallCount(), 0u);
    EXPECT_TRUE(s_Calls.empty());
}

TEST_F(ManagersDelayedCalls, WithoutAManagerTheCallIsCleanedUpAtOnce)
{
    SetManagerPtrInContext(ManagerContext::kDelayedCallManager, nullptr);
    Schedule("lost", 1.0f, kRunDynamicFrameRate, 0.0f, true);
    // With no queue to hold the call, CallDelayed still takes charge of the user data and cleans
    // it up before returning, so the caller must not use it afterwards.
    EXPECT_EQ(s_Cleanups, (std::vector<std::string>{"lost"}));
}
} // namespace
