/*
 * Runs the Scripting helpers against the live managed runtime and its fixture assemblies, from
 * strings and arrays to method lookup, constructors, boxing and raised exceptions. Tests that
 * touch managed objects call MonoTestRuntime::Get first, which starts the shared runtime if
 * needed; the file-and-line test only parses text and does without it. Several checks look from
 * both sides: native code writes a value, then a managed method reports what it sees. For
 * exceptions a managed method catches what native code raised and returns it as type and message
 * in one string.
 */
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingInvocation.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Tests/Runtime/Mono/MonoTestRuntime.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
std::string RoundTrip(const std::string& text)
{
    // The length is passed along, so a null inside the text survives: "nul\0inside" is 10 bytes,
    // where a scan for the end would stop after 3.
    return Scripting::ManagedStringToStdString(Scripting::StringToManagedWithLength(text.data(), text.size()));
}

// Has the managed method raise the exception chosen by kind, catch it and return "type|message".
std::string DescribeRaise(int kind, const std::string& message)
{
    ScriptingInvocation invocation(MonoTestRuntime::FixtureMethod("Calculator", "DescribeRaise"));
    invocation.arguments.AddInt(kind);
    // Passed as a null-terminated string, so a message must not contain a null of its own.
    invocation.arguments.AddString(message.c_str());
    ScriptingObject* exception = nullptr;
    ScriptingObject* result = invocation.Invoke(&exception);
    // The exception is meant to be caught on the managed side; one that arrives here escaped it.
    EXPECT_EQ(nullptr, exception);
    // The cast holds because the managed method returns a string.
    return Scripting::ManagedStringToStdString(reinterpret_cast<ScriptingString*>(result));
}
} // namespace

TEST(ScriptingStrings, ConvertBothWaysThroughEitherPath)
{
    MonoTestRuntime::Get();
    // 256 ASCII units take the direct copy, 257 or any unit >= 128 the runtime's conversion.
    const std::string cases[] = {
        "",
        "plain",
        std::string(256, 'a'),
        std::string(257, 'b'),
        "caf\xC3\xA9",
        "\xE2\x82\xAC" + std::string(300, 'x'),
        std::string("nul\0inside", 10),
    };
    for (const std::string& text : cases)
        EXPECT_EQ(text, RoundTrip(text)) << text.size();

    EXPECT_EQ("", Scripting::ManagedStringToStdString(nullptr));
    // Ends with 0 because no length is passed. The three units before it take 1, 2 and 3 bytes in
    // UTF-8, 6 in all.
    const uint16_t utf16[] = {'h', 0xE9, 0x20AC, 0};
    EXPECT_EQ("h\xC3\xA9\xE2\x82\xAC", Scripting::ManagedStringToStdString(Scripting::StringToManagedUtf16(utf16)));
}

// Managed strings need not be well-formed UTF-16 (a text cut between the halves of a pair, a lone half typed or
// set by a script): each unpaired surrogate becomes U+FFFD, and the rest of the text is kept, nulls included.
TEST(ScriptingStrings, TextThatIsNotWellFormedUtf16ArrivesWholeWithReplacements)
{
    MonoTestRuntime::Get();
    struct Case
    {
        std::vector<uint16_t> units;
        std::string utf8;
    };
    // The first row is a proper pair and stays one character, U+1F600; the same kind of halves in
    // the wrong order give two replacements. The last row sits on the edges of the encoding: 0x7FF
    // is the last value in two bytes, 0x800 the first in three and 0xFFFF the last in three.
    const Case cases[] = {
        {{0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
        {{'7', 0xD83D, '!'}, "7\xEF\xBF\xBD!"},
        {{0xDE00, 0xD83D}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {{0x627, 0xD83D}, "\xD8\xA7\xEF\xBF\xBD"},
        {{0x627, 0, 'b'}, std::string("\xD8\xA7\0b", 4)},
        {{0x10, 0x7FF, 0x800, 0xFFFF}, "\x10\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
    };
    for (const Case& c : cases)
    {
        // Made by the runtime's own function from a unit count, so lone halves and inner nulls
        // enter the string as they are, without passing through the conversion under test.
        ScriptingString* managed =
            mono_string_new_utf16(mono_domain_get(), c.units.data(), static_cast<int32_t>(c.units.size()));
        EXPECT_EQ(c.utf8, Scripting::ManagedStringToStdString(managed)) << c.units.size() << " units";
    }
}

// Callers can rely on getting a string object back: null input gives one of length 0, and bytes
// that are not valid UTF-8 still do not give null.
TEST(ScriptingStrings, FailedCreationGivesTheEmptyString)
{
    MonoTestRuntime::Get();
    ScriptingString* fromNull = Scripting::StringToManaged(nullptr);
    ASSERT_NE(nullptr, fromNull);
    EXPECT_EQ(0, mono_string_length(fromNull));
    ScriptingString* invalid = Scripting::StringToManaged("\xFF\xFE bad");
    ASSERT_NE(nullptr, invalid);
    ScriptingString* invalidUtf16 = Scripting::StringToManagedUtf16(nullptr);
    ASSERT_NE(nullptr, invalidUtf16);
    EXPECT_EQ(0, mono_string_length(invalidUtf16));
}

TEST(ScriptingArrays, CreateAccessAndMeasure)
{
    MonoTestRuntime::Get();
    ScriptingClass* intClass = MonoTestRuntime::Get().GetWellKnown().System_Int32;
    // The element size comes before the count; swapped, the array would have 4 elements and not 3.
    ScriptingArray* values = Scripting::CreateArray(intClass, 4, 3);
    ASSERT_EQ(3u, Scripting::GetArrayLength(values));
    // The size passed has to match the array's element type, as it sets the distance between
    // elements: with 4, element 2 lies 8 bytes after element 0.
    for (int i = 0; i < 3; ++i)
        *static_cast<int*>(Scripting::GetArrayElementPtr(values, i, 4)) = 10 * i;
    EXPECT_EQ(20, *static_cast<int*>(Scripting::GetArrayElementPtr(values, 2, 4)));
    EXPECT_EQ(0u, Scripting::GetArrayLength(nullptr));
    // Asks the array's own class, not the class of its elements.
    EXPECT_EQ(4, Scripting::GetArrayElementSize(Scripting::GetObjectClass(reinterpret_cast<ScriptingObject*>(values))));

    ScriptingInvocation length(MonoTestRuntime::FixtureMethod("Calculator", "Length"));
    length.arguments.AddArray(values);
    ScriptingObject* exception = nullptr;
    EXPECT_EQ(3, MonoTestRuntime::UnboxInt(length.Invoke(&exception)));

    ScriptingClass* stringClass = MonoTestRuntime::Get().GetWellKnown().System_String;
    ScriptingArray* strings = Scripting::CreateArray(stringClass, sizeof(void*), 2);
    Scripting::SetArrayObjectElement(strings, 1, reinterpret_cast<ScriptingObject*>(Scripting::StringToManaged("two")));
    // An element that was not set reads as null.
    EXPECT_EQ(nullptr, Scripting::GetArrayObjectElement(strings, 0));
    EXPECT_EQ("two", Scripting::ManagedStringToStdString(
                         reinterpret_cast<ScriptingString*>(Scripting::GetArrayObjectElement(strings, 1))));

    // The length counts the elements of all dimensions together: 2 * 3 = 6 here and 2 * 2 * 2 = 8
    // for the cube.
    ScriptingArray* grid = Scripting::CreateArray2D(intClass, 2, 3);
    EXPECT_EQ(6u, Scripting::GetArrayLength(grid));
    ScriptingArray* cube = Scripting::CreateArray3D(intClass, 2, 2, 2);
    EXPECT_EQ(8u, Scripting::GetArrayLength(cube));
}

TEST(ScriptingWrappers, InstanceIDAndCachedPointerUseTheManagedFields)
{
    MonoTestRuntime::Get();
    ScriptingObject* wrapper = Scripting::NewObject(MonoTestRuntime::FixtureClass("NorvoEngine", "Transform"));
    // Only its address is used, as a value to store and compare.
    int marker = 0;
    Scripting::SetInstanceIDInWrapper(wrapper, -42);
    Scripting::SetCachedPtrInWrapper(wrapper, &marker);
    EXPECT_EQ(-42, Scripting::GetManagedInstanceID(wrapper));
    EXPECT_EQ(&marker, Scripting::GetCachedPtrFromWrapper(wrapper));
    EXPECT_EQ(0, Scripting::GetManagedInstanceID(nullptr));

    // Managed code sees the same value through its own field.
    ScriptingInvocationNoArgs getID(
        Scripting::FindMethodInHierarchy(Scripting::GetObjectClass(wrapper), "GetInstanceID", 0));
    getID.object = wrapper;
    ScriptingObject* exception = nullptr;
    EXPECT_EQ(-42, MonoTestRuntime::UnboxInt(getID.Invoke(&exception)));
    // Were the two offsets equal, the pointer would have overwritten the id written before it.
    EXPECT_NE(Scripting::GetWrapperInstanceIDOffset(), Scripting::GetWrapperCachedPtrOffset());
}

TEST(ScriptingHandles, PinnedHandleKeepsItsTarget)
{
    MonoTestRuntime::Get();
    ScriptingObject* object = reinterpret_cast<ScriptingObject*>(Scripting::StringToManaged("kept"));
    uint32_t handle = Scripting::NewGCHandle(object);
    EXPECT_EQ(object, Scripting::GetGCHandleTarget(handle));
    // A handle is not released by the collector; left alone it would hold the string for the rest
    // of the process.
    Scripting::FreeGCHandle(handle);
}

TEST(ScriptingMethodLookup, FindMethodHonoursCountAndFilters)
{
    MonoTestRuntime::Get();
    ScriptingClass* shape = MonoTestRuntime::FixtureClass("NorvoTests", "Shape");
    ScriptingClass* square = MonoTestRuntime::FixtureClass("NorvoTests", "Square");
    using namespace Scripting;
    struct Case
    {
        ScriptingClass* klass;
        const char* name;
        int count;
        int flags;
        bool found;
        bool isInstance;
    };
    // A count of -1 accepts any number of parameters, while other values must match exactly:
    // Shape's Count does not take one parameter, Square's does. The flags reject a method that was
    // found by name, so the same Instance is refused by two filters and accepted by the third.
    const Case cases[] = {
        {shape, "Corners", -1, 0, false, false}, // abstract: skipped
        {square, "Corners", -1, 0, true, true},
        {shape, "Count", -1, 0, true, false},
        {shape, "Count", 1, 0, false, false},
        {square, "Count", 1, 0, true, false},
        {shape, "Instance", -1, kFilterRejectInstance, false, false},
        {shape, "Instance", -1, kFilterRejectStatic, true, true},
        {shape, "Instance", -1, kFilterRejectWithParameters, false, false},
        {shape, "Count", -1, kFilterRejectStatic, false, false},
        {shape, "Nothing", -1, 0, false, false},
    };
    for (const Case& c : cases)
    {
        ScriptingMethod method = FindMethod(c.klass, c.name, c.count, c.flags);
        EXPECT_EQ(c.found, !method.IsNull()) << c.name << " " << c.count << " " << c.flags;
        // Whether a method is an instance method is only asked when there is one.
        if (c.found)
        {
            EXPECT_EQ(c.isInstance, method.isInstance != 0) << c.name;
        }
    }

    // The hierarchy search climbs to the base unless told to stay in the class.
    EXPECT_FALSE(FindMethodInHierarchy(square, "Instance", 0).IsNull());
    EXPECT_TRUE(FindMethodInHierarchy(square, "Instance", kFilterThisClassOnly).IsNull());
    EXPECT_TRUE(FindMethodInHierarchy(nullptr, "Instance", 0).IsNull());

    std::vector<ScriptingMethod> own;
    // Both lists use the same static filter, so the difference in size comes from the base classes
    // alone.
    GetMethodsInHierarchy(square, own, kFilterThisClassOnly | kFilterRejectStatic);
    std::vector<ScriptingMethod> all;
    GetMethodsInHierarchy(square, all, kFilterRejectStatic);
    EXPECT_LT(own.size(), all.size());

    ScriptingObject* squareObject = NewObject(square);
    ScriptingMethod baseName = FindMethod(shape, "Name", 0, 0);
    // Starts from the base's method and goes by the object's actual class, so Shape's Name
    // resolves to the one Square declares.
    ScriptingMethod resolved = GetVirtualMethod(squareObject, baseName.method);
    EXPECT_EQ(square, GetMethodClass(resolved.method));

    EXPECT_FALSE(GetMethodByNames("Assembly-CSharp.dll", "Game", "PlayerScript", "Greeting").IsNull());
    // An unknown class gives a null method, as an unknown method name does.
    EXPECT_TRUE(GetMethodByNames("Assembly-CSharp.dll", "Game", "Missing", "Greeting").IsNull());
}

TEST(ScriptingConstructors, OnlyTheParameterlessConstructorRuns)
{
    MonoTestRuntime::Get();
    ScriptingClass* probe = MonoTestRuntime::FixtureClass("NorvoTests", "ConstructorProbe");
    ScriptingObject* object = Scripting::NewObject(probe);
    ScriptingField* calls = Scripting::GetFieldByName(probe, "calls");
    // The offset counts from the start of the object, so it is added to the object's address
    // directly.
    auto callsOf = [&](ScriptingObject* o)
    { return *reinterpret_cast<int*>(reinterpret_cast<char*>(o) + Scripting::GetFieldOffset(calls)); };
    EXPECT_EQ(0, callsOf(object)) << "NewObject runs no constructor";
    ScriptingObject* exception = nullptr;
    Scripting::RunDefaultConstructor(object, &exception);
    EXPECT_EQ(nullptr, exception);
    EXPECT_EQ(1, callsOf(object));

    // With no parameterless constructor there is nothing to run. That is not an error, and neither
    // is a null object: both leave the log empty.
    ScriptingClass* noDefault = MonoTestRuntime::FixtureClass("NorvoTests", "NoDefaultConstructor");
    ScriptingObject* other = Scripting::NewObject(noDefault);
    LogCapture capture;
    Scripting::RunDefaultConstructorLogged(other);
    Scripting::RunDefaultConstructorLogged(nullptr);
    EXPECT_EQ(0u, capture.Count());
}

TEST(ScriptingBoxing, UnboxBooleanOnlyForTrueBooleans)
{
    MonoTestRuntime::Get();
    const WellKnownScriptingClasses& known = MonoTestRuntime::Get().GetWellKnown();
    // Boxing reads as many bytes as the class needs, so the variable's type must match:
    // MonoBoolean for a managed bool, int for Int32.
    MonoBoolean yes = 1;
    MonoBoolean no = 0;
    int one = 1;
    EXPECT_TRUE(Scripting::UnboxBoolean(Scripting::Box(known.System_Boolean, &yes)));
    EXPECT_FALSE(Scripting::UnboxBoolean(Scripting::Box(known.System_Boolean, &no)));
    // The value 1 is not enough: the class is checked too, so a boxed int does not count as true.
    EXPECT_FALSE(Scripting::UnboxBoolean(Scripting::Box(known.System_Int32, &one)));
    EXPECT_FALSE(Scripting::UnboxBoolean(nullptr));
}

TEST(ScriptingExceptions, RaiseHelpersGiveTheDocumentedTypesAndMessages)
{
    MonoTestRuntime::Get();
    struct Case
    {
        int kind;
        const char* expected;
    };
    // Kinds 0 to 6 carry the message passed in. Kinds 7 to 9 do not use it: they cover an empty
    // message, a null one, which arrives as "(null)", and a call that raises nothing.
    const Case cases[] = {
        {0, "System.NullReferenceException|boom"},   {1, "System.ArgumentException|boom"},
        {2, "System.IndexOutOfRangeException|boom"}, {3, "System.Security.SecurityException|boom"},
        {4, "NorvoEngine.NorvoException|boom"},      {5, "System.InvalidOperationException|boom"},
        {6, "System.IO.IOException|boom"},           {7, "System.NullReferenceException|"},
        {8, "System.NullReferenceException|(null)"}, {9, "no exception"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, DescribeRaise(c.kind, "boom")) << c.kind;

    // A long message is cut and still raised: of 6000 characters the first 5119 arrive and 881 are
    // lost.
    std::string cut = DescribeRaise(1, std::string(6000, 'm'));
    EXPECT_EQ(std::string("System.ArgumentException|") + std::string(5119, 'm'), cut);
}

TEST(ScriptingExceptions, UnknownExceptionClassIsReportedAndRaisedAsException)
{
    MonoTestRuntime::Get();
    LogCapture capture;
    // Kind 10 asks for a class that does not exist; the message still arrives, under the general
    // exception type.
    EXPECT_EQ("System.Exception|boom", DescribeRaise(10, "boom"));
    EXPECT_TRUE(capture.Contains("Unable to find type [mscorlib]NorvoTests.NoSuchException"));
}

TEST(ScriptingExceptions, FileAndLineComeFromTheFirstUsableFrame)
{
    struct Case
    {
        const char* trace;
        const char* base;
        const char* file;
        int line;
    };
    const Case cases[] = {
        {"Game.Player:Update () (at Assets/Scripts/Player.cs:12)\n", "", "Assets/Scripts/Player.cs", 12},
        {"Game.Player:Update ()\n", "", "", -1},
        {"A:B () (at Assets\\Sub\\File.cs:7)\n", "", "Assets/Sub/File.cs", 7},
        {"A:B () (at C:\\Build\\Engine.cs:3)\nC:D () (at Assets/Game.cs:44)\n", "", "Assets/Game.cs", 44},
        {"A:B () (at C:/Project/Game.cs:5)\n", "C:/Project", "C:/Project/Game.cs", 5},
        {"A:B () (at C:/Only/Drive.cs:9)\n", "", "C:/Only/Drive.cs", 9},
    };
    for (const Case& c : cases)
    {
        // Filled with wrong values, so that row 2, which finds no file, shows both outputs being
        // reset to "" and -1.
        std::string file = "stale";
        int line = 0;
        Scripting::ExtractFileAndLine(c.trace, c.base, file, line);
        EXPECT_EQ(c.file, file) << c.trace;
        EXPECT_EQ(c.line, line) << c.trace;
    }
}
