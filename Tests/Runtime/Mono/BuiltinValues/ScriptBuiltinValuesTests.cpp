#include "Runtime/Mono/Serialization/BuiltinValues/ScriptBuiltinValues.h"

#include <gtest/gtest.h>

#include "Runtime/Foundation/Math/Gradient.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/RectOffset.h"
#include "Runtime/Mono/Embedding/ScriptingInvocation.h"
#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Tests/Runtime/Mono/MonoTestRuntime.h"
#include "Tests/Support/LogCapture.h"

#include <cstdlib>
#include <vector>

namespace
{
class BuiltinValuesTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        MonoTestRuntime::Get();
        RegisterBuiltinValueInternalCalls();
    }

    static ScriptingObject* Construct(const char* nameSpace, const char* name)
    {
        ScriptingClass* klass = MonoTestRuntime::FixtureClass(nameSpace, name);
        EXPECT_NE(nullptr, klass) << name;
        if (!klass)
            return nullptr;
        ScriptingObject* instance = Scripting::NewObject(klass);
        Scripting::RunDefaultConstructorLogged(instance);
        return instance;
    }

    static void CallCleanup(ScriptingObject* instance)
    {
        ScriptingMethod cleanup =
            Scripting::FindMethod(Scripting::GetObjectClass(instance), "Cleanup", 0, Scripting::kFilterRejectStatic);
        ASSERT_FALSE(cleanup.IsNull());
        ScriptingInvocationNoArgs call(cleanup);
        call.object = instance;
        ScriptingObject* exception = nullptr;
        call.Invoke(&exception);
        EXPECT_EQ(nullptr, exception);
    }

    static int AfterDeserializeCount(ScriptingObject* style)
    {
        ScriptingField* field = Scripting::GetFieldByName(Scripting::GetObjectClass(style), "m_AfterDeserializeCount");
        EXPECT_NE(nullptr, field);
        return field ? *reinterpret_cast<int*>(reinterpret_cast<char*>(style) + Scripting::GetFieldOffset(field)) : -1;
    }
};

// One row per managed class: its accessor, as an untyped pointer.
struct BuiltinClass
{
    const char* name;
    void* (*getNative)(ScriptingObject*);
};
const BuiltinClass kBuiltinClasses[] = {
    {"AnimationCurve", [](ScriptingObject* o) -> void* { return GetNativeAnimationCurve(o); }},
    {"Gradient", [](ScriptingObject* o) -> void* { return GetNativeGradient(o); }},
    {"RectOffset", [](ScriptingObject* o) -> void* { return GetNativeRectOffset(o); }},
    {"GUIStyle", [](ScriptingObject* o) -> void* { return GetNativeGUIStyle(o); }},
};

TEST_F(BuiltinValuesTest, ConstructorCreatesADistinctNativeValueThatCleanupFrees)
{
    RegisterBuiltinValueInternalCalls(); // a second registration changes nothing
    for (const BuiltinClass& c : kBuiltinClasses)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        ScriptingObject* first = Construct("NorvoEngine", c.name);
        ScriptingObject* second = Construct("NorvoEngine", c.name);
        ASSERT_NE(nullptr, first);
        EXPECT_EQ(0u, log.Count()) << log.All();
        void* value = c.getNative(first);
        EXPECT_NE(nullptr, value);
        EXPECT_NE(value, c.getNative(second));
        EXPECT_EQ(value, c.getNative(first));

        // Without its constructor an instance has no value; neither has a null instance.
        EXPECT_EQ(nullptr, c.getNative(Scripting::NewObject(Scripting::GetObjectClass(first))));
        EXPECT_EQ(nullptr, c.getNative(nullptr));

        // The finaliser's call frees the value and leaves nothing dangling; a second call is harmless.
        CallCleanup(first);
        EXPECT_EQ(nullptr, c.getNative(first));
        CallCleanup(first);
        CallCleanup(second);
    }
}

TEST_F(BuiltinValuesTest, NativeValuesStartAsTheirDefaults)
{
    ScriptingObject* curve = Construct("NorvoEngine", "AnimationCurve");
    ASSERT_NE(nullptr, GetNativeAnimationCurve(curve));
    EXPECT_EQ(0, GetNativeAnimationCurve(curve)->GetKeyCount());
    EXPECT_EQ(2, GetNativeAnimationCurve(curve)->GetInternalPreInfinity());
    EXPECT_EQ(2, GetNativeAnimationCurve(curve)->GetInternalPostInfinity());

    ScriptingObject* gradient = Construct("NorvoEngine", "Gradient");
    ASSERT_NE(nullptr, GetNativeGradient(gradient));
    EXPECT_EQ(2, GetNativeGradient(gradient)->m_NumColorKeys);

    // The value behind an instance is the one every later access sees.
    ScriptingObject* offset = Construct("NorvoEngine", "RectOffset");
    ASSERT_NE(nullptr, GetNativeRectOffset(offset));
    GetNativeRectOffset(offset)->top = 12;
    EXPECT_EQ(12, GetNativeRectOffset(offset)->top);

    ScriptingObject* style = Construct("NorvoTests", "DerivedStyle");
    ASSERT_NE(nullptr, GetNativeGUIStyle(style));
    EXPECT_TRUE(GetNativeGUIStyle(style)->m_Name.empty());
}

TEST_F(BuiltinValuesTest, InvokeInternalOnAfterDeserializeRunsTheManagedHookEveryTime)
{
    for (const char* className : {"GUIStyle", "DerivedStyle"})
    {
        SCOPED_TRACE(className);
        ScriptingObject* style = Construct(className[0] == 'G' ? "NorvoEngine" : "NorvoTests", className);
        ASSERT_NE(nullptr, style);
        EXPECT_EQ(0, AfterDeserializeCount(style));
        InvokeInternalOnAfterDeserialize(style);
        EXPECT_EQ(1, AfterDeserializeCount(style));
        InvokeInternalOnAfterDeserialize(style);
        EXPECT_EQ(2, AfterDeserializeCount(style));
    }

    // A class without the hook and a null style: nothing happens, nothing is logged.
    LogCapture log;
    InvokeInternalOnAfterDeserialize(Construct("NorvoEngine", "RectOffset"));
    InvokeInternalOnAfterDeserialize(nullptr);
    EXPECT_EQ(0u, log.Count()) << log.All();
}

// In a child process: values whose managed owners are alive when the runtime ends (it runs no finaliser
// for them) are freed then, each once; a finaliser's call afterwards frees nothing again. Leak-checking
// builds also fail the child's exit if any is left.
int FreeTheValuesOfOwnersAliveAtTheEnd()
{
    MonoTestRuntime::Get();
    RegisterBuiltinValueInternalCalls();
    std::vector<ScriptingObject*> owners;
    for (const BuiltinClass& c : kBuiltinClasses)
    {
        ScriptingClass* klass = MonoTestRuntime::FixtureClass("NorvoEngine", c.name);
        if (!klass)
            return 2;
        ScriptingObject* owner = Scripting::NewObject(klass);
        Scripting::NewGCHandle(owner); // alive to the end
        Scripting::RunDefaultConstructorLogged(owner);
        if (!c.getNative(owner))
            return 3;
        owners.push_back(owner);
    }
    CleanupScriptingRuntime();
    if (FreeBuiltinValuesOfEndedRuntime() < owners.size())
        return 4;
    if (FreeBuiltinValuesOfEndedRuntime() != 0)
        return 5;
    // A finaliser that still comes: nothing is freed twice, the slot is cleared.
    for (size_t i = 0; i < owners.size(); ++i)
    {
        ScriptingMethod cleanup =
            Scripting::FindMethod(Scripting::GetObjectClass(owners[i]), "Cleanup", 0, Scripting::kFilterRejectStatic);
        ScriptingInvocationNoArgs call(cleanup);
        call.object = owners[i];
        ScriptingObject* exception = nullptr;
        call.Invoke(&exception);
        if (exception || kBuiltinClasses[i].getNative(owners[i]))
            return 6;
    }
    return 0;
}

TEST(BuiltinValuesAtTheRuntimesEnd, TheValuesOfOwnersStillAliveAreFreedOnce)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(std::exit(FreeTheValuesOfOwnersAliveAtTheEnd()), ::testing::ExitedWithCode(0), "");
}

// In a child process, as the runtime's end frees every recorded value: another class's value (a text
// generator's record, a keyboard's settings) whose finaliser ran is the finaliser's to free, one whose
// owner is still alive is freed by the end, each exactly once.
int s_Freed[2];
int FreeTheRecordedValuesOfOtherClasses()
{
    int values[2] = {0, 1};
    for (int& value : values)
        RecordManagedNativeValue(&value, [](void* freed) { ++s_Freed[*static_cast<int*>(freed)]; });
    if (!ForgetManagedNativeValue(&values[0]) || ForgetManagedNativeValue(&values[0]))
        return 2;
    if (FreeBuiltinValuesOfEndedRuntime() != 1 || s_Freed[0] != 0 || s_Freed[1] != 1)
        return 3;
    // The finaliser that comes after the end finds nothing left to free.
    if (ForgetManagedNativeValue(&values[1]) || FreeBuiltinValuesOfEndedRuntime() != 0)
        return 4;
    return 0;
}

TEST(BuiltinValuesAtTheRuntimesEnd, AnotherClassesValueIsFreedByItsFinaliserOrByTheEndOnce)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(std::exit(FreeTheRecordedValuesOfOtherClasses()), ::testing::ExitedWithCode(0), "");
}
} // namespace
