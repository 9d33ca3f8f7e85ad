#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Objects/Serialize/RemapPPtrTransfer.h"
#include "Tests/Runtime/Objects/Serialize/SerializeTestTypes.h"
#include "Tests/Runtime/Objects/Serialize/TypeTreeLayout.h"
#include "Tests/Support/LogCapture.h"

namespace
{
GUIStyleState GUIStyle::*const kStates[8] = {&GUIStyle::m_Normal,   &GUIStyle::m_Hover,    &GUIStyle::m_Active,
                                             &GUIStyle::m_Focused,  &GUIStyle::m_OnNormal, &GUIStyle::m_OnHover,
                                             &GUIStyle::m_OnActive, &GUIStyle::m_OnFocused};
const char* const kStateNames[8] = {"m_Normal",   "m_Hover",   "m_Active",   "m_Focused",
                                    "m_OnNormal", "m_OnHover", "m_OnActive", "m_OnFocused"};

// Every field different from its default and from the others; backgrounds 1..8, font 9.
GUIStyle MakeFilledStyle()
{
    GUIStyle style;
    style.m_Name = "Button";
    for (int i = 0; i < 8; ++i)
    {
        GUIStyleState& state = style.*kStates[i];
        state.m_Background.SetInstanceID(i + 1);
        state.m_TextColor = ColorRGBAf(0.1f * i, 0.2f, 0.3f, 0.5f + 0.01f * i);
    }
    int value = 10;
    for (RectOffset* offset : {&style.m_Border, &style.m_Margin, &style.m_Padding, &style.m_Overflow})
    {
        offset->left = value++;
        offset->right = value++;
        offset->top = value++;
        offset->bottom = -(value++);
    }
    style.m_Font.SetInstanceID(9);
    style.m_FontSize = 14;
    style.m_FontStyle = 2;
    style.m_Alignment = 4;
    style.m_WordWrap = true;
    style.m_RichText = true;
    style.m_TextClipping = 1;
    style.m_ImagePosition = 3;
    style.m_ContentOffset = Vector2f(1.5f, -2.5f);
    style.m_FixedWidth = 120.0f;
    style.m_FixedHeight = 24.0f;
    style.m_StretchWidth = true;
    style.m_StretchHeight = true;
    return style;
}

void ExpectSameRectOffset(const RectOffset& a, const RectOffset& b)
{
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);
    EXPECT_EQ(a.top, b.top);
    EXPECT_EQ(a.bottom, b.bottom);
}

void ExpectSameStyle(const GUIStyle& a, const GUIStyle& b)
{
    EXPECT_EQ(a.m_Name, b.m_Name);
    for (int i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(kStateNames[i]);
        EXPECT_EQ((a.*kStates[i]).m_Background, (b.*kStates[i]).m_Background);
        EXPECT_EQ((a.*kStates[i]).m_TextColor, (b.*kStates[i]).m_TextColor);
    }
    ExpectSameRectOffset(a.m_Border, b.m_Border);
    ExpectSameRectOffset(a.m_Margin, b.m_Margin);
    ExpectSameRectOffset(a.m_Padding, b.m_Padding);
    ExpectSameRectOffset(a.m_Overflow, b.m_Overflow);
    EXPECT_EQ(a.m_Font, b.m_Font);
    EXPECT_EQ(a.m_FontSize, b.m_FontSize);
    EXPECT_EQ(a.m_FontStyle, b.m_FontStyle);
    EXPECT_EQ(a.m_Alignment, b.m_Alignment);
    EXPECT_EQ(a.m_WordWrap, b.m_WordWrap);
    EXPECT_EQ(a.m_RichText, b.m_RichText);
    EXPECT_EQ(a.m_TextClipping, b.m_TextClipping);
    EXPECT_EQ(a.m_ImagePosition, b.m_ImagePosition);
    EXPECT_EQ(a.m_ContentOffset.x, b.m_ContentOffset.x);
    EXPECT_EQ(a.m_ContentOffset.y, b.m_ContentOffset.y);
    EXPECT_EQ(a.m_FixedWidth, b.m_FixedWidth);
    EXPECT_EQ(a.m_FixedHeight, b.m_FixedHeight);
    EXPECT_EQ(a.m_StretchWidth, b.m_StretchWidth);
    EXPECT_EQ(a.m_StretchHeight, b.m_StretchHeight);
}

std::vector<std::string> ExpectedStyleTree()
{
    std::vector<std::string> lines = {
        "m_Name string size=-1 v1 flags=0xc000",
        "m_Name.Array Array size=-1 v1 flags=0x4001",
        "m_Name.Array.size int size=4 v1 flags=0x1",
        "m_Name.Array.data char size=1 v1 flags=0x1",
    };
    for (const char* state : kStateNames)
    {
        const std::string s = state;
        lines.push_back(s + " GUIStyleState size=24 v1 flags=0x0");
        lines.push_back(s + ".m_Background PPtr<Texture2D> size=8 v1 flags=0x0");
        lines.push_back(s + ".m_Background.m_FileID int size=4 v1 flags=0x1");
        lines.push_back(s + ".m_Background.m_PathID int size=4 v1 flags=0x1");
        lines.push_back(s + ".m_TextColor ColorRGBA size=16 v1 flags=0x200000");
        for (const char* channel : {"r", "g", "b", "a"})
            lines.push_back(s + ".m_TextColor." + channel + " float size=4 v1 flags=0x200001");
    }
    for (const char* offset : {"m_Border", "m_Margin", "m_Padding", "m_Overflow"})
    {
        const std::string s = offset;
        lines.push_back(s + " RectOffset size=16 v1 flags=0x0");
        for (const char* edge : {"m_Left", "m_Right", "m_Top", "m_Bottom"})
            lines.push_back(s + "." + edge + " int size=4 v1 flags=0x0");
    }
    const char* const rest[] = {
        "m_Font PPtr<Font> size=8 v1 flags=0x0",
        "m_Font.m_FileID int size=4 v1 flags=0x1",
        "m_Font.m_PathID int size=4 v1 flags=0x1",
        "m_FontSize int size=4 v1 flags=0x0",
        "m_FontStyle int size=4 v1 flags=0x0",
        "m_Alignment int size=4 v1 flags=0x0",
        "m_WordWrap bool size=1 v1 flags=0x0",
        "m_RichText bool size=1 v1 flags=0x4000",
        "m_TextClipping int size=4 v1 flags=0x0",
        "m_ImagePosition int size=4 v1 flags=0x0",
        "m_ContentOffset Vector2f size=8 v1 flags=0x200000",
        "m_ContentOffset.x float size=4 v1 flags=0x200000",
        "m_ContentOffset.y float size=4 v1 flags=0x200000",
        "m_FixedWidth float size=4 v1 flags=0x0",
        "m_FixedHeight float size=4 v1 flags=0x0",
        "m_StretchWidth bool size=1 v1 flags=0x0",
        "m_StretchHeight bool size=1 v1 flags=0x4000",
    };
    lines.insert(lines.end(), std::begin(rest), std::end(rest));
    return lines;
}

TEST(IMGUIStyleTransfer, TypeTreeListsTheStyleFieldsInSerializedOrder)
{
    GUIStyle style;
    TypeTree tree;
    BuildTypeTree(style, tree);
    EXPECT_STREQ("GUIStyle", tree.m_Type.c_str());
    EXPECT_TRUE(tree.m_MetaFlag & kAnyChildUsesAlignBytesFlag);
    EXPECT_EQ(ExpectedStyleTree(), FlattenTypeTree(tree));
}

TEST(IMGUIStyleTransfer, WritesTheBytesItsTreeDeclaresAndReadsThemBack)
{
    // Names of lengths 0 to 3 mod 4 exercise the padding after the name.
    for (const char* name : {"", "a", "Box", "Button", "Toggle+"})
    {
        for (uint32_t flags : {0u, static_cast<uint32_t>(kSwapEndianess)})
        {
            SCOPED_TRACE(name);
            SCOPED_TRACE(flags);
            GUIStyle source = MakeFilledStyle();
            source.m_Name = name;
            TypeTree tree;
            BuildTypeTree(source, tree);
            std::vector<uint8_t> bytes = WriteToBuffer(source, flags);
            EXPECT_EQ(StreamBytesOfTypeTree(tree, source.m_Name.size()), bytes.size());

            GUIStyle copy;
            LogCapture log;
            EXPECT_EQ(bytes.size(), ReadFromBuffer(copy, bytes, flags));
            EXPECT_EQ(0u, log.Count()) << log.All();
            ExpectSameStyle(source, copy);
        }
    }
}

TEST(IMGUIStyleTransfer, StreamPlacesFieldsAtTheirAlignedOffsets)
{
    GUIStyle style = MakeFilledStyle(); // name "Button": 4 + 6 bytes, padded to 12
    std::vector<uint8_t> bytes = WriteToBuffer(style);
    ASSERT_EQ(320u, bytes.size());
    auto intAt = [&](size_t offset)
    {
        int32_t value;
        std::memcpy(&value, &bytes[offset], 4);
        return value;
    };
    EXPECT_EQ(6, intAt(0));
    EXPECT_EQ(0, std::memcmp("Button\0\0", &bytes[4], 8));
    EXPECT_EQ(1, intAt(12));          // m_Normal background id
    EXPECT_EQ(0, intAt(16));          // second word of the reference
    EXPECT_EQ(8, intAt(12 + 7 * 24)); // m_OnFocused background id
    EXPECT_EQ(10, intAt(204));        // m_Border.m_Left
    EXPECT_EQ(9, intAt(268));         // m_Font
    EXPECT_EQ(14, intAt(276));        // m_FontSize
    EXPECT_EQ(1, bytes[288]);         // m_WordWrap
    EXPECT_EQ(1, bytes[289]);         // m_RichText
    EXPECT_EQ(0, bytes[290] | bytes[291]);
    EXPECT_EQ(1, intAt(292)); // m_TextClipping
    EXPECT_EQ(1, bytes[316]); // m_StretchWidth
    EXPECT_EQ(0, bytes[318] | bytes[319]);
}

TEST(IMGUIStyleTransfer, TruncatedStreamReadsZerosWithoutPassingItsEnd)
{
    GUIStyle source = MakeFilledStyle();
    std::vector<uint8_t> full = WriteToBuffer(source);
    struct Case
    {
        size_t length;
        const char* name;
        int hoverBackground;
    };
    // 2: the name's length is cut; 8: its characters do not fit; 40: inside m_Hover's colour.
    const Case cases[] = {{2, "", 0}, {8, "", 0}, {40, "Button", 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.length);
        // A buffer of exactly the truncated length, so any read past it is a memory error.
        std::vector<uint8_t> bytes(full.begin(), full.begin() + c.length);
        GUIStyle copy = MakeFilledStyle();
        LogCapture log;
        ReadFromBuffer(copy, bytes);
        EXPECT_TRUE(log.Contains("is corrupted!")) << log.All();
        EXPECT_EQ(c.name, copy.m_Name);
        EXPECT_EQ(c.hoverBackground, copy.m_Hover.m_Background.GetInstanceID());
        EXPECT_EQ(0.0f, copy.m_Hover.m_TextColor.a);
        EXPECT_EQ(0, copy.m_Font.GetInstanceID());
        EXPECT_EQ(0, copy.m_Overflow.bottom);
        EXPECT_FALSE(copy.m_StretchHeight);
        EXPECT_EQ(0.0f, copy.m_FixedHeight);
    }
}

class RecordingIDFunctor : public GenerateIDFunctor
{
  public:
    int GenerateInstanceID(int instanceID, TransferMetaFlags metaFlags) override
    {
        seen.emplace_back(instanceID, metaFlags);
        return instanceID + 100;
    }
    std::vector<std::pair<int, TransferMetaFlags>> seen;
};

TEST(IMGUIStyleTransfer, RemapVisitsStateBackgroundsThenFontAndWritesBackOnlyWhenAsked)
{
    for (bool writeBack : {false, true})
    {
        SCOPED_TRACE(writeBack);
        GUIStyle style = MakeFilledStyle();
        RecordingIDFunctor functor;
        RemapPPtrTransfer transfer(0, writeBack);
        transfer.SetGenerateIDFunctor(&functor);
        transfer.PushMetaFlag(kStrongPPtrMask);
        RemapGUIStyleReferences(style, transfer);
        transfer.PopMetaFlag();

        std::vector<std::pair<int, TransferMetaFlags>> expected;
        for (int id = 1; id <= 9; ++id)
            expected.emplace_back(id, kStrongPPtrMask);
        EXPECT_EQ(expected, functor.seen);

        const int shift = writeBack ? 100 : 0;
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(i + 1 + shift, (style.*kStates[i]).m_Background.GetInstanceID()) << kStateNames[i];
        EXPECT_EQ(9 + shift, style.m_Font.GetInstanceID());
        // Nothing but the references changes.
        GUIStyle expectedStyle = MakeFilledStyle();
        for (int i = 0; i < 8; ++i)
            (expectedStyle.*kStates[i]).m_Background.SetInstanceID(i + 1 + shift);
        expectedStyle.m_Font.SetInstanceID(9 + shift);
        ExpectSameStyle(expectedStyle, style);
    }
}
} // namespace
