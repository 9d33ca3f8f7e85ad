// Native records of managed wrappers freed by the wrappers' finalisers. The runtime runs finalisers on a
// thread of its own while the main thread may still be inside a binding on the record, so a finaliser's
// call there frees nothing: the main thread frees the record between frames.
#include "Runtime/Mono/Embedding/FinalizedRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Runtime/Mono/Embedding/ScriptingInvocation.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Tests/Runtime/Mono/MonoTestRuntime.h"

namespace
{
// A wrapper class of the engine assembly, the method its finaliser calls and the field holding its
// record (the text generator's goes the same way; the tests' engine assembly has none).
struct Wrapper
{
    const char* name;
    const char* finaliserCall;
    const char* recordField;
};
const Wrapper kWrappers[] = {
    {"Event", "Cleanup", "m_Ptr"},
    {"GUIStyle", "Cleanup", "m_Ptr"},
    {"GUIStyleState", "Cleanup", "m_Ptr"},
    {"RectOffset", "Cleanup", "m_Ptr"},
    {"AnimationCurve", "Cleanup", "m_Ptr"},
    {"Gradient", "Cleanup", "m_Ptr"},
    {"MaterialPropertyBlock", "DestroyBlock", "m_Ptr"},
    {"LocalNotification", "Destroy", "m_Ptr"},
};

class FinalizedRecords : public testing::Test
{
  protected:
    void SetUp() override
    {
        MonoTestRuntime::Get();
        FreeFinalizedRecords();
    }

    static ScriptingObject* Construct(const Wrapper& wrapper)
    {
        ScriptingClass* klass = MonoTestRuntime::FixtureClass("NorvoEngine", wrapper.name);
        EXPECT_NE(nullptr, klass) << wrapper.name;
        if (!klass)
            return nullptr;
        ScriptingObject* instance = Scripting::NewObject(klass);
        Scripting::RunDefaultConstructorLogged(instance);
        return instance;
    }

    static void* Record(ScriptingObject* instance, const Wrapper& wrapper)
    {
        ScriptingField* field = Scripting::GetFieldByName(Scripting::GetObjectClass(instance), wrapper.recordField);
        EXPECT_NE(nullptr, field) << wrapper.name;
        return field ? *reinterpret_cast<void**>(reinterpret_cast<char*>(instance) + Scripting::GetFieldOffset(field))
                     : nullptr;
    }

    static void Finalise(ScriptingObject* instance, const Wrapper& wrapper)
    {
        ScriptingMethod call = Scripting::FindMethod(Scripting::GetObjectClass(instance), wrapper.finaliserCall, 0,
                                                     Scripting::kFilterRejectStatic);
        ASSERT_FALSE(call.IsNull()) << wrapper.name;
        ScriptingInvocationNoArgs invocation(call);
        invocation.object = instance;
        ScriptingObject* exception = nullptr;
        invocation.Invoke(&exception);
        EXPECT_EQ(nullptr, exception) << wrapper.name;
    }
};

TEST_F(FinalizedRecords, AFinaliserOffTheMainThreadLeavesItsRecordToTheMainThread)
{
    std::vector<ScriptingObject*> owners;
    for (const Wrapper& wrapper : kWrappers)
    {
        owners.push_back(Construct(wrapper));
        ASSERT_NE(nullptr, owners.back());
        ASSERT_NE(nullptr, Record(owners.back(), wrapper)) << wrapper.name;
    }
    ScriptingDomain* domain = Scripting::GetCurrentDomain();
    std::thread finaliser(
        [&]
        {
            ScriptingThread* attached = Scripting::AttachCurrentThread(domain);
            for (size_t i = 0; i < owners.size(); ++i)
                Finalise(owners[i], kWrappers[i]);
            Scripting::DetachThread(attached);
        });
    finaliser.join();

    std::string handedOver;
    for (size_t i = 0; i < owners.size(); ++i)
        EXPECT_EQ(nullptr, Record(owners[i], kWrappers[i])) << kWrappers[i].name << ": the slot is cleared";
    EXPECT_EQ(owners.size(), QueuedFinalizedRecordCount()) << "each record waits for the main thread";
    EXPECT_EQ(owners.size(), FreeFinalizedRecords());
    EXPECT_EQ(0u, QueuedFinalizedRecordCount());

    // A second call has nothing to hand over; on the main thread a wrapper's record goes at once.
    for (size_t i = 0; i < owners.size(); ++i)
        Finalise(owners[i], kWrappers[i]);
    for (const Wrapper& wrapper : kWrappers)
        Finalise(Construct(wrapper), wrapper);
    EXPECT_EQ(0u, QueuedFinalizedRecordCount());
}

// The queue itself: what other threads hand over is freed in order by the main thread's next call, and a
// record handed over while that call frees waits for the one after.
std::vector<int> s_Freed;
void FreeNumber(void* number)
{
    s_Freed.push_back(*static_cast<int*>(number));
}
int s_Late = 9;
void FreeNumberAndHandOverAnother(void* number)
{
    FreeNumber(number);
    std::thread([] { FreeRecordOnMainThread(&s_Late, &FreeNumber); }).join();
}

TEST_F(FinalizedRecords, RecordsHandedOverAreFreedInOrderByTheMainThreadsNextCall)
{
    s_Freed.clear();
    int numbers[] = {1, 2, 3};
    FreeRecordOnMainThread(&numbers[0], &FreeNumber);
    EXPECT_EQ(std::vector<int>{1}, s_Freed) << "the main thread frees at once";
    std::thread(
        [&]
        {
            FreeRecordOnMainThread(&numbers[1], &FreeNumberAndHandOverAnother);
            FreeRecordOnMainThread(&numbers[2], &FreeNumber);
            FreeRecordOnMainThread(nullptr, &FreeNumber);
            FreeRecordOnMainThread(&numbers[0], nullptr);
        })
        .join();
    EXPECT_EQ(std::vector<int>{1}, s_Freed);
    EXPECT_EQ(2u, FreeFinalizedRecords());
    EXPECT_EQ((std::vector<int>{1, 2, 3}), s_Freed);
    EXPECT_EQ(1u, QueuedFinalizedRecordCount());
    EXPECT_EQ(1u, FreeFinalizedRecords());
    EXPECT_EQ((std::vector<int>{1, 2, 3, 9}), s_Freed);
}
} // namespace
