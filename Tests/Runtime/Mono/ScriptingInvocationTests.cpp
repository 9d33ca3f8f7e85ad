/*
 * Calls managed fixture methods through ScriptingInvocation and the Scripting helpers, then checks
 * the results, the refusal of mismatched calls and the reporting of escaping exceptions. The tests
 * start with MonoTestRuntime::Get() before they touch a fixture. Exception reports are watched on
 * two channels: RecordedEmitter points the emitLogMessage hook at RecordEmit, which fills the
 * shared g_Records, while LogCapture sees printed log text. Only the RecordedEmitter constructor
 * empties g_Records, so a test that reads it needs its own emitter, built before the call that
 * throws.
 */
#include "Runtime/Mono/Embedding/ScriptingInvocation.h"

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Tests/Runtime/Mono/MonoTestRuntime.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Holds copies of the strings, so a test can inspect a report after the emitting call has
// returned.
struct EmittedRecord
{
    // RecordEmit fills the members by position. Swapping two strings or two ints here would still
    // compile but put values under the wrong name.
    std::string message, processed, raw, file;
    int line, mode, instanceID;
};
std::vector<EmittedRecord> g_Records;

// The signature has to match the emitLogMessage hook, as the function's address is assigned to it.
// The two unnamed ints are accepted and dropped.
void RecordEmit(const std::string& message, const std::string& processed, const std::string& raw, int,
                const std::string& file, int line, int mode, int instanceID, int)
{
    g_Records.push_back({message, processed, raw, file, line, mode, instanceID});
}

// Routes managed-exception records to g_Records while alive.
class RecordedEmitter
{
  public:
    RecordedEmitter()
    {
        // Emptying the list before the hook is set makes size checks count only reports made
        // during this emitter's life.
        g_Records.clear();
        GetScriptingHooks().emitLogMessage = &RecordEmit;
    }
    // Sets the hook to null instead of restoring an earlier one, so emitters must not be nested:
    // the inner one's end would stop the outer one from recording.
    ~RecordedEmitter() { GetScriptingHooks().emitLogMessage = nullptr; }
};

// The cast is unchecked, so pass only results of methods that return a managed string.
std::string ResultString(ScriptingObject* result)
{
    return Scripting::ManagedStringToStdString(reinterpret_cast<ScriptingString*>(result));
}

// Flips a switch held on the managed side, which stays set until the opposite call. The ASSERT
// leaves only this helper, so the calling test carries on after a failure here.
void SetPostprocessingBroken(bool broken)
{
    ScriptingInvocation set(MonoTestRuntime::FixtureMethod("StackTraceProbe", "BreakPostprocessing"));
    set.arguments.AddBoolean(broken);
    ScriptingObject* exception = nullptr;
    set.Invoke(&exception);
    ASSERT_EQ(nullptr, exception);
}
} // namespace

TEST(ScriptingInvocation, PassesArgumentsOfEveryKindAndReturnsTheResult)
{
    MonoTestRuntime::Get();
    ScriptingObject* exception = nullptr;

    ScriptingInvocation add(MonoTestRuntime::FixtureMethod("Calculator", "Add"));
    add.arguments.AddInt(40);
    add.arguments.AddInt(2);
    EXPECT_TRUE(add.Check());
    EXPECT_EQ(42, MonoTestRuntime::UnboxInt(add.Invoke(&exception)));

    ScriptingInvocation addLong(MonoTestRuntime::FixtureMethod("Calculator", "AddLong"));
    // 1 << 40 needs more than 32 bits. An argument cut to an int would arrive as 0 and the sum
    // would be 1 instead of 1099511627777.
    addLong.arguments.AddInt64(int64_t(1) << 40);
    addLong.arguments.AddInt64(1);
    // Unboxing gives a raw pointer to the value inside the object, so the type in the cast must be
    // exactly the method's return type.
    EXPECT_EQ((int64_t(1) << 40) + 1, *static_cast<int64_t*>(mono_object_unbox(addLong.Invoke(&exception))));

    ScriptingInvocation half(MonoTestRuntime::FixtureMethod("Calculator", "Half"));
    half.arguments.AddFloat(3.0f);
    EXPECT_NEAR(1.5f, *static_cast<float*>(mono_object_unbox(half.Invoke(&exception))), 1e-6f);

    ScriptingInvocation negate(MonoTestRuntime::FixtureMethod("Calculator", "Negate"));
    negate.arguments.AddBoolean(false);
    EXPECT_TRUE(negate.InvokeBool());

    // Finds the method by assembly, namespace, class and method name instead of through the
    // fixture helper.
    ScriptingInvocation concat(ScriptingInvocation("NorvoEngine.dll", "NorvoTests", "Calculator", "Concat"));
    concat.arguments.AddString("ab");
    // The two escaped bytes are one character in UTF-8, so the comparison below also covers
    // non-ASCII text on its way into managed code and back.
    concat.arguments.AddString("c\xC3\xA9");
    EXPECT_EQ("ab"
              "c\xC3\xA9",
              ResultString(concat.Invoke(&exception)));

    ScriptingInvocation instance(MonoTestRuntime::FixtureClass("NorvoTests", "Calculator"), "AddOffset");
    ScriptingObject* calculator = Scripting::NewObject(MonoTestRuntime::FixtureClass("NorvoTests", "Calculator"));
    // Running the constructor is a step of its own after the allocation. The result expected below
    // for the argument 5 is 105, so AddOffset has to add 100.
    Scripting::RunDefaultConstructorLogged(calculator);
    instance.object = calculator;
    instance.arguments.AddInt(5);
    EXPECT_TRUE(instance.Check());
    EXPECT_EQ(105, MonoTestRuntime::UnboxInt(instance.Invoke(&exception)));
    EXPECT_EQ(nullptr, exception);
}

// InvokeBool folds several outcomes into false: a real false, a method without a bool result and a
// thrown exception. A caller that must tell the last one apart has to pass an exception slot, as
// the final case does.
TEST(ScriptingInvocation, BoolResultIsFalseUnlessABoxedTrue)
{
    MonoTestRuntime::Get();
    ScriptingInvocation positive(MonoTestRuntime::FixtureMethod("Calculator", "IsPositive"));
    positive.arguments.AddInt(3);
    EXPECT_TRUE(positive.InvokeBool());
    ScriptingInvocation negative(MonoTestRuntime::FixtureMethod("Calculator", "IsPositive"));
    negative.arguments.AddInt(-3);
    EXPECT_FALSE(negative.InvokeBool());
    ScriptingInvocation voidCall(MonoTestRuntime::FixtureMethod("Calculator", "Touch"));
    EXPECT_FALSE(voidCall.InvokeBool());

    // Takes the report of the exception thrown below. The records themselves are not examined in
    // this test.
    RecordedEmitter emitter;
    ScriptingInvocationNoArgs throws(MonoTestRuntime::FixtureMethod("Calculator", "ThrowPlain"));
    ScriptingObject* exception = nullptr;
    EXPECT_FALSE(throws.InvokeBool(&exception));
    EXPECT_NE(nullptr, exception);
}

TEST(ScriptingInvocation, EscapingExceptionIsLoggedOnceWithFileLineAndContext)
{
    MonoTestRuntime::Get();
    RecordedEmitter emitter;
    std::string trace = "Game.Player:Update () (at " + MonoTestRuntime::DataFolder() +
                        "/Assets/Scripts/Player.cs:12)\nGame.Loop:Run () (at Assets/Loop.cs:3)\n";
    ScriptingInvocation invocation(MonoTestRuntime::FixtureMethod("Calculator", "ThrowTraced"));
    invocation.arguments.AddString("broken");
    invocation.arguments.AddString(trace.c_str());
    // Comes back as the record's instanceID, which ties the report to an object.
    invocation.logObject = 1234;
    ScriptingObject* exception = nullptr;
    EXPECT_EQ(nullptr, invocation.Invoke(&exception));
    ASSERT_NE(nullptr, exception);
    // The caller's slot and the invocation's own member must name the same exception object.
    EXPECT_EQ(exception, invocation.exception);

    // An ASSERT is needed because indexing an empty vector below would be undefined behaviour.
    ASSERT_EQ(1u, g_Records.size());
    const EmittedRecord& record = g_Records[0];
    EXPECT_EQ("TracedException: broken", record.message);
    // The exception's own stack text comes first, then the frames of the code that reported it.
    EXPECT_EQ(0u, record.raw.find(trace + "\n"));
    // The project folder is stripped by the managed post-processing.
    EXPECT_EQ("Assets/Scripts/Player.cs", record.file);
    EXPECT_EQ(12, record.line);
    EXPECT_EQ(kLogModeManagedException, record.mode);
    EXPECT_EQ(1234, record.instanceID);
}

// Uses the trace of an exception really thrown in the fixture, not a made-up text. Only part of
// the file path and a positive line are required, so moving code within Fixtures.cs does not break
// the test.
TEST(ScriptingInvocation, RealStackTraceGivesTheThrowingSourceLine)
{
    MonoTestRuntime::Get();
    RecordedEmitter emitter;
    ScriptingInvocationNoArgs invocation(MonoTestRuntime::FixtureMethod("Calculator", "ThrowPlain"));
    // Takes no exception slot, yet the exception is still reported once.
    invocation.InvokeDiscardingException();
    ASSERT_EQ(1u, g_Records.size());
    EXPECT_EQ("InvalidOperationException: plain failure", g_Records[0].message);
    EXPECT_NE(std::string::npos, g_Records[0].file.find("Fixtures.cs")) << g_Records[0].processed;
    EXPECT_GT(g_Records[0].line, 0);
}

TEST(ScriptingInvocation, ExceptionWithoutLoggingIsKeptForTheCaller)
{
    MonoTestRuntime::Get();
    RecordedEmitter emitter;
    ScriptingInvocationNoArgs invocation(MonoTestRuntime::FixtureMethod("Calculator", "ThrowPlain"));
    // Turns off only the report. The exception is still stored in the invocation, where the caller
    // can pick it up.
    invocation.logException = false;
    ScriptingObject* exception = nullptr;
    invocation.Invoke(&exception);
    EXPECT_NE(nullptr, invocation.exception);
    EXPECT_TRUE(g_Records.empty());

    // Reports the kept exception later. The prefix goes straight in front of the message, with its
    // own trailing space, and 7 becomes the instanceID.
    Scripting::LogException(invocation.exception, 7, "In Awake: ");
    ASSERT_EQ(1u, g_Records.size());
    EXPECT_EQ("In Awake: InvalidOperationException: plain failure", g_Records[0].message);
    EXPECT_EQ(7, g_Records[0].instanceID);
}

// Builds no RecordedEmitter, so the report must show up in the log itself, and exactly once.
TEST(ScriptingInvocation, DefaultEmitterReportsTheExceptionOnce)
{
    MonoTestRuntime::Get();
    LogCapture capture;
    ScriptingInvocationNoArgs invocation(MonoTestRuntime::FixtureMethod("Calculator", "ThrowPlain"));
    invocation.InvokeDiscardingException();
    EXPECT_EQ(1u, capture.CountContaining("InvalidOperationException: plain failure"));
}

TEST(ScriptingInvocation, FailedPostprocessingKeepsTheMessage)
{
    MonoTestRuntime::Get();
    RecordedEmitter emitter;
    LogCapture capture;
    ScriptingInvocation invocation(MonoTestRuntime::FixtureMethod("Calculator", "ThrowTraced"));
    invocation.arguments.AddString("late");
    invocation.arguments.AddString("X:Y () (at Broken.cs:1)\n");
    SetPostprocessingBroken(true);
    invocation.InvokeDiscardingException();
    // Has to come before the ASSERT below: a failing ASSERT leaves the test and would keep
    // post-processing broken for later tests.
    SetPostprocessingBroken(false);
    EXPECT_TRUE(capture.Contains("Failed to postprocess stacktrace"));
    ASSERT_EQ(1u, g_Records.size());
    EXPECT_EQ("TracedException: late", g_Records[0].message);
    // The trace names Broken.cs:1, but without post-processing no place is taken from it: the file
    // stays empty and the line is -1.
    EXPECT_EQ("", g_Records[0].file);
    EXPECT_EQ(-1, g_Records[0].line);
}

// Separates two kinds of refusal. A null method, an object given to a static method and a missing
// object for an instance method each print a message; a wrong count or type of arguments only
// makes Check answer false.
TEST(ScriptingInvocation, CheckRefusesMismatchedCalls)
{
    MonoTestRuntime::Get();
    ScriptingObject* calculator = Scripting::NewObject(MonoTestRuntime::FixtureClass("NorvoTests", "Calculator"));
    int before = 0;
    {
        LogCapture capture;
        ScriptingInvocationNoArgs none;
        EXPECT_FALSE(none.Check());
        EXPECT_TRUE(capture.Contains("Failed to call function because it was null"));
    }
    {
        LogCapture capture;
        ScriptingInvocationNoArgs touch(MonoTestRuntime::FixtureMethod("Calculator", "Touch"));
        touch.object = calculator;
        // InvokeChecked answers null when the check refuses the call.
        EXPECT_EQ(nullptr, touch.InvokeChecked());
        EXPECT_TRUE(capture.Contains("Failed to call static function Touch because an object was provided"));
    }
    {
        LogCapture capture;
        ScriptingInvocation instance(MonoTestRuntime::FixtureMethod("Calculator", "AddOffset"));
        instance.arguments.AddInt(1);
        EXPECT_FALSE(instance.Check());
        EXPECT_TRUE(capture.Contains("Failed to call instance function AddOffset because the no object was provided"));
    }
    (void)before;

    // Lives to the end of the test, so the final count covers both the surplus argument and the
    // wrongly typed one.
    LogCapture silent;
    ScriptingInvocation twoForOne(MonoTestRuntime::FixtureMethod("Calculator", "Echo"));
    twoForOne.arguments.AddString("first");
    twoForOne.arguments.AddString("second");
    EXPECT_FALSE(twoForOne.Check());
    // Cuts the list from two arguments to the one Echo takes. The surplus is dropped from the end,
    // so "first" is what gets echoed.
    twoForOne.AdjustArgumentCount();
    EXPECT_EQ(1, twoForOne.arguments.count);
    EXPECT_TRUE(twoForOne.Check());
    ScriptingObject* exception = nullptr;
    EXPECT_EQ("first", ResultString(twoForOne.Invoke(&exception)));

    ScriptingInvocation wrongObject(MonoTestRuntime::FixtureMethod("Calculator", "DescribeComponent"));
    wrongObject.arguments.AddObject(Scripting::NewObject(MonoTestRuntime::FixtureClass("NorvoEngine", "GameObject")));
    EXPECT_FALSE(wrongObject.Check());
    // The same parameter that refused a GameObject accepts a Transform, so the check looks at the
    // class of the object passed.
    ScriptingInvocation derivedObject(MonoTestRuntime::FixtureMethod("Calculator", "DescribeComponent"));
    derivedObject.arguments.AddObject(Scripting::NewObject(MonoTestRuntime::FixtureClass("NorvoEngine", "Transform")));
    EXPECT_TRUE(derivedObject.Check());
    EXPECT_EQ("Transform", ResultString(derivedObject.InvokeChecked()));
    EXPECT_EQ(0u, silent.Count()) << "argument mismatches are silent";
}

TEST(ScriptingInvocation, StaticCallsByNameReportMissingMethods)
{
    MonoTestRuntime::Get();
    LogCapture capture;
    ScriptingClass* calculator = MonoTestRuntime::FixtureClass("NorvoTests", "Calculator");
    // The two lookups word their failure differently: with a class in hand only the method can be
    // missing, while the lookup by name cannot tell which of the two was not found.
    EXPECT_EQ(nullptr, Scripting::CallStaticMethod(calculator, "Nope", nullptr));
    EXPECT_TRUE(capture.Contains("Couldn't call method Nope in class Calculator because it wasn't found."));
    EXPECT_EQ(nullptr, Scripting::CallStaticMethodByName("Nowhere", "Nope", nullptr));
    EXPECT_TRUE(capture.Contains("Couldn't call method Nope because the class Nowhere or method couldn't be found."));

    int a = 20, b = 22;
    // Value types are passed as pointers to the values, so a and b must stay alive until the call
    // returns.
    void* arguments[] = {&a, &b};
    EXPECT_EQ(42, MonoTestRuntime::UnboxInt(Scripting::CallStaticMethod(calculator, "NativeAdd", arguments)));
}

TEST(ScriptingInvocation, ExceptionWhoseTextCannotBeExtractedIsReportedAndStillEmitted)
{
    MonoTestRuntime::Get();
    RecordedEmitter emitter;
    LogCapture capture;
    // The managed extraction throws for anything that is no exception.
    Scripting::LogException(reinterpret_cast<ScriptingObject*>(Scripting::StringToManaged("not an exception")), 5,
                            "Prefix: ");
    EXPECT_EQ(1u, capture.CountContaining("Couldn't extract exception string from exception (another exception of "
                                          "class 'ArgumentException' was thrown while processing the stack trace)"))
        << capture.All();
    ASSERT_EQ(1u, g_Records.size());
    // No text could be extracted, so the message is the bare prefix. The record is still emitted
    // and keeps the instance ID, while the place falls back to an empty file and line -1.
    EXPECT_EQ("Prefix: ", g_Records[0].message);
    EXPECT_EQ("", g_Records[0].file);
    EXPECT_EQ(-1, g_Records[0].line);
    EXPECT_EQ(5, g_Records[0].instanceID);
}
