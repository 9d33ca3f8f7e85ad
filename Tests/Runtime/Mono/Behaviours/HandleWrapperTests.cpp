/*
 * Checks that Scripting::GetOrCreateHandleWrapper gives a native record one managed object that
 * stores the record's address in its first field. The call keeps a GC handle to that object in the
 * slot the record exposes through GetScriptingHandle, and later calls find the wrapper through it.
 * The tests start from an empty slot, a handle whose target is gone, and classes that cannot hold
 * the pointer, and read the wrapper's fields back from raw memory.
 */
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Tests/Runtime/Mono/Behaviours/ScriptBehaviourFixture.h"

#include <cstring>

namespace
{
using namespace ScriptBehaviourTesting;

// A native record that is no engine object, as the animation states are.
struct FakeRecord
{
    // Zero means no wrapper yet. The getter returns a reference so that the call can write the new
    // handle into the record.
    uint32_t handle = 0;
    uint32_t& GetScriptingHandle() { return handle; }
};

class HandleWrappers : public ::testing::Test
{
  protected:
    void SetUp() override { MonoTestRuntime::Get(); }
    void TearDown() override
    {
        // A test whose calls were all refused leaves the slot at 0, and then there is nothing to
        // free.
        if (record.handle)
            Scripting::FreeGCHandle(record.handle);
    }
    static ScriptingClass* Class(const char* name)
    {
        return MonoTestRuntime::Get().FindClass("Assembly-CSharp.dll", "Game", name);
    }
    // Copies sizeof(T) bytes from the field's offset, so T must have the field's size. A missing
    // field fails the test and gives a zero value instead of a read at an unknown offset.
    template <class T> static T FieldValue(ScriptingObject* object, const char* name)
    {
        ScriptingField* field = Scripting::GetFieldByName(Scripting::GetObjectClass(object), name);
        EXPECT_NE(field, nullptr) << name;
        T value{};
        if (field)
            std::memcpy(&value, reinterpret_cast<char*>(object) + Scripting::GetFieldOffset(field), sizeof(T));
        return value;
    }
    FakeRecord record;
};

TEST_F(HandleWrappers, OneWrapperPerRecordHoldingTheRecordsAddress)
{
    EXPECT_EQ(Scripting::GetOrCreateHandleWrapper(static_cast<FakeRecord*>(nullptr), Class("HandleWrapped")), nullptr);

    // The first field comes from the base class even when the derived class adds fields of its own.
    for (const char* name : {"HandleWrapped", "HandleWrappedDerived"})
    {
        // A fresh record starts with an empty slot, so the second class gets a wrapper of its own.
        // TearDown does not know this record, hence the FreeGCHandle at the end of the pass.
        FakeRecord local;
        ScriptingObject* wrapper = Scripting::GetOrCreateHandleWrapper(&local, Class(name));
        ASSERT_NE(wrapper, nullptr) << name;
        EXPECT_EQ(Scripting::GetObjectClass(wrapper), Class(name));
        EXPECT_EQ(FieldValue<void*>(wrapper, "m_Ptr"), &local) << name;
        EXPECT_EQ(FieldValue<int>(wrapper, "other"), 0) << "no constructor runs";
        ASSERT_NE(local.handle, 0u);
        EXPECT_EQ(Scripting::GetGCHandleTarget(local.handle), wrapper) << "the slot keeps the wrapper alive";
        EXPECT_EQ(Scripting::GetOrCreateHandleWrapper(&local, Class(name)), wrapper) << "made once per record";
        Scripting::FreeGCHandle(local.handle);
    }
}

TEST_F(HandleWrappers, AHandleWithoutTargetIsReplaced)
{
    ScriptingObject* gone = Scripting::NewObject(Class("HandleWrapped"));
    // Making and freeing a handle gives a number that is not 0 yet leads to no object, which an
    // empty slot would not test.
    uint32_t stale = Scripting::NewGCHandle(gone);
    Scripting::FreeGCHandle(stale);
    ASSERT_EQ(Scripting::GetGCHandleTarget(stale), nullptr);
    record.handle = stale;

    ScriptingObject* wrapper = Scripting::GetOrCreateHandleWrapper(&record, Class("HandleWrapped"));
    ASSERT_NE(wrapper, nullptr);
    EXPECT_NE(wrapper, gone);
    EXPECT_EQ(FieldValue<void*>(wrapper, "m_Ptr"), &record);
    EXPECT_EQ(Scripting::GetGCHandleTarget(record.handle), wrapper);
}

TEST_F(HandleWrappers, ClassesWithoutAPointerFirstAreRefused)
{
    for (const char* name : {"HandleWrappedIntOnly", "HandleWrappedNoFields"})
    {
        // A new capture per class, so the message for the first class cannot satisfy the check for
        // the second.
        LogCapture capture;
        EXPECT_EQ(Scripting::GetOrCreateHandleWrapper(&record, Class(name)), nullptr) << name;
        EXPECT_TRUE(capture.Contains("has no pointer field first to hold its native record")) << name;
        EXPECT_EQ(record.handle, 0u) << name;
    }
    EXPECT_EQ(Scripting::GetOrCreateHandleWrapper(&record, nullptr), nullptr);
}
} // namespace
