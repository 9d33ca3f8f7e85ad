/*
 * Checks script fields whose values live in native objects, such as curves, gradients, offsets and
 * GUI styles, through writing, reading, type trees and reference remapping. Each test drives a
 * managed BuiltinHolder through the fixture's Write, Read and Remap, then looks at it from two
 * sides: the native values behind the fields, and the text its Describe method returns. In that
 * text, the number after a style counts the after-deserialize calls it received, which is how the
 * tests see when the callback runs.
 */
#include <gtest/gtest.h>

#include "Runtime/Foundation/Math/Gradient.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/RectOffset.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Serialization/BuiltinValues/ScriptBuiltinValues.h"
#include "Runtime/Objects/Serialize/GenerateIDFunctor.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Tests/Runtime/Mono/Serialization/ScriptSerializationFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Gives direct access to the reference stored inside the managed object, found by the field's
// offset from the object's start. The name must be that of a field holding an object reference,
// since the memory is reinterpreted without a check.
ScriptingObject*& ObjectField(ScriptingObject* instance, const char* name)
{
    ScriptingField* field = Scripting::GetFieldByName(Scripting::GetObjectClass(instance), name);
    return *reinterpret_cast<ScriptingObject**>(reinterpret_cast<char*>(instance) + Scripting::GetFieldOffset(field));
}

// Null references stay 0 but are still counted, so calls is the number of references visited and
// not of those that are set. The flags are those of the last call.
class AddThousand : public GenerateIDFunctor
{
  public:
    int GenerateInstanceID(int instanceID, TransferMetaFlags metaFlags) override
    {
        flags = metaFlags;
        ++calls;
        return instanceID ? instanceID + 1000 : 0;
    }
    int calls = 0;
    TransferMetaFlags flags = 0;
};
} // namespace

TEST_F(ScriptSerializationTest, ScriptFieldsBuiltinValuesTravelAsTheirNativeValue)
{
    ScriptingClass* klass = ScriptClass("BuiltinHolder");
    ScriptingObject* source = NewInstance(klass);
    CallVoid(source, "MakeEmptyStyles");
    LogCapture capture;

    // A write fills null fields with default instances and writes their values.
    std::vector<uint8_t> defaults = Write(source);
    // Writing changes the source object: the null curve, gradient, offset and style now exist. The
    // two array fields shown as null stay null, and the style's count stays 0 because writing is
    // not a deserialize.
    EXPECT_EQ(CallString(source, "Describe"), "curve|gradient|offset|style:0|0:|null|null|-1");

    // The native object exists only because the write above created the managed instance, so this
    // can't move ahead of it.
    RectOffset* offset = GetNativeRectOffset(ObjectField(source, "offset"));
    ASSERT_NE(offset, nullptr);
    *offset = RectOffset{1, 2, 3, 4};
    GUIStyle* style = GetNativeGUIStyle(ObjectField(source, "style"));
    ASSERT_NE(style, nullptr);
    style->m_Name = "button";
    // The ids need no real objects behind them, as the references are stored and compared by id.
    style->m_Hover.m_Background.SetInstanceID(17);
    style->m_Font.SetInstanceID(21);
    style->m_FontSize = 12;
    AnimationCurve* curve = GetNativeAnimationCurve(ObjectField(source, "curve"));
    ASSERT_NE(curve, nullptr);
    curve->AddKey(KeyframeTpl<float>(0.5f, 2.0f));

    ScriptingObject* copy = NewInstance(klass);
    Read(Write(source), copy);
    EXPECT_EQ(capture.Count(), 0u) << capture.All();
    // Compared with the source, the null arrays come back as empty ones, and the style has had one
    // callback.
    EXPECT_EQ(CallString(copy, "Describe"), "curve|gradient|offset|style:1|0:|0|0|-1")
        << "a read creates the instances and the style hears after its read";
    const RectOffset* readOffset = GetNativeRectOffset(ObjectField(copy, "offset"));
    // Gives each side its own decimal digit: 1 + 20 + 300 + 4000 = 4321. Two swapped sides would
    // change the sum.
    EXPECT_EQ(readOffset->left + readOffset->right * 10 + readOffset->top * 100 + readOffset->bottom * 1000, 4321);
    const GUIStyle* readStyle = GetNativeGUIStyle(ObjectField(copy, "style"));
    EXPECT_EQ(readStyle->m_Name, "button");
    EXPECT_EQ(readStyle->m_Hover.m_Background.GetInstanceID(), 17);
    EXPECT_EQ(readStyle->m_FontSize, 12);
    ASSERT_EQ(GetNativeAnimationCurve(ObjectField(copy, "curve"))->GetKeyCount(), 1);
    EXPECT_FLOAT_EQ(GetNativeAnimationCurve(ObjectField(copy, "curve"))->GetKey(0).value, 2.0f);

    // The type tree declares what was written.
    TypeTree tree = MakeTypeTree(copy);
    struct Case
    {
        const char* path;
        const char* type;
    };
    const Case cases[] = {
        {"curve", "AnimationCurve"},
        {"curve.m_Curve.Array.data", "Keyframe"},
        {"gradient", "GradientNEW"},
        {"offset.m_Bottom", "int"},
        {"style.m_Normal.m_Background", "PPtr<Texture2D>"},
        {"style.m_Font", "PPtr<Font>"},
        {"styles", "vector"},
        {"styles.Array.data", "GUIStyle"},
        {"curves.Array.data", "AnimationCurve"},
    };
    for (const Case& c : cases)
    {
        const TypeTree* node = FindTypeTreeChild(tree, c.path);
        ASSERT_NE(node, nullptr) << c.path;
        EXPECT_STREQ(node->m_Type.c_str(), c.type) << c.path;
    }
    EXPECT_EQ(FindTypeTreeChild(tree, "curve")->m_Version, 2);

    // A remap passes the style's nine references; only write-back stores the new ids.
    AddThousand functor;
    Remap(copy, functor, false);
    // The style arrays of the copy are empty, so the single style accounts for all the calls, null
    // references included.
    EXPECT_EQ(functor.calls, 9);
    EXPECT_EQ(functor.flags, 0x800u);
    EXPECT_EQ(GetNativeGUIStyle(ObjectField(copy, "style"))->m_Hover.m_Background.GetInstanceID(), 17);
    Remap(copy, functor, true);
    // 17 + 1000. Had the first pass stored its result in spite of the false argument, this would
    // be 2017.
    EXPECT_EQ(GetNativeGUIStyle(ObjectField(copy, "style"))->m_Hover.m_Background.GetInstanceID(), 1017);
    EXPECT_EQ(GetNativeGUIStyle(ObjectField(copy, "style"))->m_Font.GetInstanceID(), 1021);
    // One call from the read and one from each remap. The remap without write-back counts too.
    EXPECT_EQ(CallString(copy, "Describe"), "curve|gradient|offset|style:3|0:|0|0|-1");
}

// A read replaces whatever array the field held with one of the stored length. The source has one
// style and two nulls. The nulls are written as values, so the reader creates three real elements.
TEST_F(ScriptSerializationTest, ScriptFieldsBuiltinArraysTakeTheReadLength)
{
    ScriptingClass* klass = ScriptClass("BuiltinHolder");
    ScriptingObject* source = NewInstance(klass);
    CallVoid(source, "MakeThreeStyles");
    std::vector<uint8_t> bytes = Write(source);
    EXPECT_NE(CallString(source, "Describe").find("|3:0,null,null|"), std::string::npos)
        << CallString(source, "Describe") << ": null elements stay null on write";

    struct Case
    {
        const char* name;
        const char* preset; // method run before the read, or null
        const char* styles;
    };
    // Missing, too short or already of the right length, the array ends up the same: three
    // elements with one callback each.
    const Case cases[] = {
        {"null array", nullptr, "3:1,1,1"},
        {"shorter array", "MakeOneStyle", "3:1,1,1"},
        {"same length", "MakeThreeStyles", "3:1,1,1"},
    };
    for (const Case& c : cases)
    {
        ScriptingObject* copy = NewInstance(klass);
        if (c.preset)
            CallVoid(copy, c.preset);
        Read(bytes, copy);
        std::string described = CallString(copy, "Describe");
        EXPECT_NE(described.find(std::string("|") + c.styles + "|"), std::string::npos) << c.name << ": " << described;
    }

    // A remap gives every style element its after-deserialize call.
    ScriptingObject* copy = NewInstance(klass);
    Read(bytes, copy);
    AddThousand functor;
    Remap(copy, functor, false);
    // Each element now has two calls, one from the read and one from the remap.
    EXPECT_NE(CallString(copy, "Describe").find("|3:2,2,2|"), std::string::npos) << CallString(copy, "Describe");
    EXPECT_EQ(functor.calls, 9 * 4) << "the single style and three elements";
}
