#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Mono/Embedding/ScriptingInvocation.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Objects/Serialize/GenerateIDFunctor.h"
#include "Tests/Runtime/Mono/Serialization/ScriptSerializationFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
uint8_t* FieldMemory(ScriptingObject* instance, const char* name)
{
    ScriptingField* field = Scripting::GetFieldByName(Scripting::GetObjectClass(instance), name);
    EXPECT_NE(field, nullptr) << name;
    return reinterpret_cast<uint8_t*>(instance) + Scripting::GetFieldOffset(field);
}

std::vector<uint8_t> Words(std::initializer_list<int32_t> words)
{
    std::vector<uint8_t> bytes(words.size() * 4);
    std::memcpy(bytes.data(), words.begin(), bytes.size());
    return bytes;
}

class KeepIDs : public GenerateIDFunctor
{
  public:
    int GenerateInstanceID(int instanceID, TransferMetaFlags) override { return instanceID; }
};
} // namespace

TEST_F(ScriptSerializationTest, ScriptFieldsStringsAndBooleansKeepTheirStreamForm)
{
    ScriptingClass* text = ScriptClass("OnlyText");
    ScriptingObject* empty = NewInstance(text);
    EXPECT_EQ(Write(empty), Words({0})) << "a null string is written as length 0";
    ScriptingObject* copy = NewInstance(text);
    Read(Words({0}), copy);
    EXPECT_EQ(CallString(copy, "Get"), "") << "and reads back as an empty string, not null";

    *reinterpret_cast<ScriptingString**>(FieldMemory(empty, "text")) =
        Scripting::StringToManagedWithLength("ab\0cd", 5);
    EXPECT_EQ(Write(empty), (std::vector<uint8_t>{2, 0, 0, 0, 'a', 'b', 0, 0})) << "cut at the NUL, then aligned";

    ScriptingObject* flag = NewInstance(ScriptClass("OnlyFlag"));
    Read(std::vector<uint8_t>{2, 0, 0, 0, 7, 0, 0, 0}, flag);
    EXPECT_EQ(*FieldMemory(flag, "flag"), 2) << "a boolean byte is stored unchanged";
    EXPECT_EQ(*reinterpret_cast<int32_t*>(FieldMemory(flag, "after")), 7);

    ScriptingObject* matrix = NewInstance(ScriptClass("MatrixHolder"));
    CallVoid(matrix, "Set");
    std::vector<uint8_t> bytes = Write(matrix);
    ASSERT_EQ(bytes.size(), 64u);
    const float* floats = reinterpret_cast<const float*>(bytes.data());
    EXPECT_EQ(floats[1], 5.0f) << "e01 (row 0, column 1) is second: rows first";
    EXPECT_EQ(floats[4], 2.0f);
    EXPECT_EQ(floats[15], 16.0f);
}

TEST_F(ScriptSerializationTest, ScriptFieldsArraysAndListsFollowTheReadCount)
{
    ScriptingClass* klass = ScriptClass("CountProbe");
    ScriptingObject* probe = NewInstance(klass);
    EXPECT_EQ(Write(probe), Words({0, 0, -1})) << "null array and list are written as count 0";
    EXPECT_EQ(CallString(probe, "Describe"), "null|null|-1") << "and stay null after the write";

    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        bool presetNames;
        const char* describe;
        const char* namesShape;
    };
    std::vector<uint8_t> threeNames = Words({2, 10, 20, 3});
    for (const char* name : {"aa", "b", "cccc"})
    {
        std::vector<uint8_t> text = Words({static_cast<int32_t>(std::strlen(name))});
        text.insert(text.end(), name, name + std::strlen(name));
        text.resize((text.size() + 3) & ~size_t(3));
        threeNames.insert(threeNames.end(), text.begin(), text.end());
    }
    std::vector<uint8_t> withAfter = threeNames;
    std::vector<uint8_t> after = Words({5});
    withAfter.insert(withAfter.end(), after.begin(), after.end());
    const Case cases[] = {
        {"empty sequences", Words({0, 0, 9}), false, "[]|[]|9", "0/0"},
        {"new list of the read count", withAfter, false, "[10,20]|[aa,b,cccc]|5", "3/3"},
        {"a list of the same count keeps its item array", withAfter, true, "[10,20]|[aa,b,cccc]|5", "8/3"},
    };
    for (const Case& c : cases)
    {
        ScriptingObject* target = NewInstance(klass);
        if (c.presetNames)
            CallVoid(target, "PresetNames");
        LogCapture capture;
        Read(c.bytes, target);
        EXPECT_EQ(capture.Count(), 0u) << c.name << capture.All();
        EXPECT_EQ(CallString(target, "Describe"), c.describe) << c.name;
        EXPECT_EQ(CallString(target, "NamesShape"), c.namesShape) << c.name;
    }
}

TEST_F(ScriptSerializationTest, ScriptFieldsCorruptCountsAndTruncationAreReportedOnce)
{
    ScriptingClass* klass = ScriptClass("CountProbe");
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"negative count", Words({-1, 1, 2})},
        {"count beyond the data", Words({0x40000000, 1, 2})},
        {"string list count beyond the data", Words({0, 3, 2, 0})},
    };
    for (const Case& c : cases)
    {
        ScriptingObject* target = NewInstance(klass);
        LogCapture capture;
        Read(c.bytes, target);
        EXPECT_EQ(capture.CountContaining("is corrupted"), 1u) << c.name << capture.All();
        EXPECT_EQ(CallString(target, "Describe"), "[]|[]|0") << c.name << ": empty sequences, zeros after";
    }

    ScriptingObject* full = NewInstance(ScriptClass("AllKinds"));
    CallVoid(full, "Fill", WrapperOf(NewGameObject("target")));
    std::vector<uint8_t> bytes = Write(full);
    bytes.resize(bytes.size() / 2);
    LogCapture capture;
    Read(bytes, NewInstance(ScriptClass("AllKinds")));
    EXPECT_EQ(capture.CountContaining("is corrupted"), 1u) << capture.All();
}

// Elements without serialized fields take no bytes, so their counts may exceed the bytes that follow.
TEST_F(ScriptSerializationTest, ScriptFieldsArraysOfBytelessElementsKeepTheirCount)
{
    ScriptingClass* klass = ScriptClass("HollowArrays");
    ScriptingObject* source = NewInstance(klass);
    CallVoid(source, "Fill");
    std::vector<uint8_t> written = Write(source);
    EXPECT_EQ(written, Words({5, 6, 3}));

    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        size_t corruptReports;
        const char* describe;
    };
    const Case cases[] = {
        {"written counts", written, 0, "5/5|6|3/3"},
        {"negative count", Words({-1, 2, 1}), 1, "0/0|0|0/0"},
        {"count beyond any use", Words({0x40000000, 2, 1}), 1, "0/0|0|0/0"},
    };
    for (const Case& c : cases)
    {
        ScriptingObject* copy = NewInstance(klass);
        LogCapture capture;
        Read(c.bytes, copy);
        EXPECT_EQ(capture.CountContaining("is corrupted"), c.corruptReports) << c.name << capture.All();
        EXPECT_EQ(CallString(copy, "Describe"), c.describe) << c.name;
    }
}

TEST_F(ScriptSerializationTest, ScriptFieldsNullNestedObjectsAreCreatedByEveryKind)
{
    ScriptingClass* klass = ScriptClass("AllKinds");
    ScriptingObject* written = NewInstance(klass);
    Write(written);
    EXPECT_NE(CallString(written, "Describe").find("inner=7:inner:null"), std::string::npos);

    ScriptingObject* read = NewInstance(klass);
    Read(Write(written), read);
    EXPECT_NE(CallString(read, "Describe").find("inner=7:inner:null"), std::string::npos);

    ScriptingObject* remapped = NewInstance(ScriptClass("References"));
    KeepIDs keep;
    Remap(remapped, keep, false);
    EXPECT_EQ(CallString(remapped, "Describe").find("nullholder"), std::string::npos);
}

TEST_F(ScriptSerializationTest, ScriptFieldsSerializationCallbacksRunPerKind)
{
    ScriptingClass* klass = ScriptClass("CallbackScript");
    ScriptingObject* instance = NewInstance(klass);
    auto drain = [&]
    {
        return Scripting::ManagedStringToStdString(
            reinterpret_cast<ScriptingString*>(Scripting::CallStaticMethod(klass, "Drain", nullptr)));
    };
    KeepIDs keep;
    std::vector<uint8_t> bytes = Write(instance);
    EXPECT_EQ(drain(), "before;");
    Read(bytes, instance);
    EXPECT_EQ(drain(), "after;");
    MakeTypeTree(instance);
    EXPECT_EQ(drain(), "");
    Remap(instance, keep, true);
    EXPECT_EQ(drain(), "before;after;");
    Remap(instance, keep, false);
    EXPECT_EQ(drain(), "before;");
}

// Nested objects and array elements hear their own callbacks, inside the script's pair.
TEST_F(ScriptSerializationTest, ScriptFieldsNestedSerializationCallbacksRunOnTheNestedObjects)
{
    ScriptingClass* log = ScriptClass("CallbackScript");
    auto drain = [&]
    {
        return Scripting::ManagedStringToStdString(
            reinterpret_cast<ScriptingString*>(Scripting::CallStaticMethod(log, "Drain", nullptr)));
    };
    ScriptingObject* instance = NewInstance(ScriptClass("NestedCallbackScript"));
    KeepIDs keep;
    std::vector<uint8_t> bytes = Write(instance);
    EXPECT_EQ(drain(), "before;inner1-before;inner2-before;");
    Read(bytes, NewInstance(ScriptClass("NestedCallbackScript")));
    EXPECT_EQ(drain(), "inner1-after;inner2-after;after;");
    Remap(instance, keep, true);
    EXPECT_EQ(drain(), "before;inner1-before;inner1-after;inner2-before;inner2-after;after;");
    Remap(instance, keep, false);
    EXPECT_EQ(drain(), "before;inner1-before;inner2-before;");
}
