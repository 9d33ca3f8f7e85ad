/*
 * Checks the serialized form of an InputManager: the exact bytes written, the way back into a
 * manager, and the type tree that describes the layout. Key codes travel as key names, so writing
 * and reading both go through the name table, and a code or name without a match becomes no
 * button. Expected streams are put together by hand with a small byte builder, which pins field
 * order and padding apart from the code that writes them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Serialize/TypeTree.h"
#include "Runtime/Objects/Serialize/TypeTreeTransfer.h"
#include "Tests/Runtime/Player/Input/InputTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class InputManagerTransfer : public InputManagerTest
{
};

// Little-endian byte builder for the expected stream.
struct Bytes
{
    std::vector<uint8_t> data;
    // Copies the number as it lies in memory, so the stream is little-endian because the host is.
    void Int(int32_t value) { Raw(&value, 4); }
    void Float(float value) { Raw(&value, 4); }
    void Byte(uint8_t value) { data.push_back(value); }
    // A 4-byte length, the characters without a terminator, then padding: "Steer" takes 4 + 5 + 3
    // = 12 bytes, and an empty string just the 4 of its length.
    void String(const std::string& text)
    {
        Int(static_cast<int32_t>(text.size()));
        Raw(text.data(), text.size());
        Align();
    }
    // Pads with zeros to a multiple of four counted from the start of the stream, and adds nothing
    // if it is already there.
    void Align()
    {
        while (data.size() % 4)
            data.push_back(0);
    }
    void Raw(const void* source, size_t size)
    {
        const uint8_t* bytes = static_cast<const uint8_t*>(source);
        data.insert(data.end(), bytes, bytes + size);
    }
};

TEST_F(InputManagerTransfer, AxisIsWrittenInItsSerializedOrderWithKeyNames)
{
    InputAxis axis("Steer");
    axis.descriptiveName = "d";
    axis.positiveButton = KeyNameToKeyCode("right");
    axis.negativeButton = KeyNameToKeyCode("left");
    axis.altPositiveButton = 37; // no name: written as ""
    axis.altNegativeButton = KeyNameToKeyCode("joystick 2 button 5");
    axis.gravity = 2.5f;
    axis.dead = 0.25f;
    axis.sensitivity = 4.0f;
    axis.snap = true;
    axis.invert = false;
    axis.type = kJoystickAxis;
    axis.axis = 7;
    axis.joyNum = 3;
    axis.value = 0.5f; // run time only
    UseSingleAxis(axis);

    std::vector<uint8_t> written;
    WriteObjectToVector(*m_Input, written);

    Bytes expected;
    // The number of axes comes before the first axis.
    expected.Int(1);
    expected.String("Steer");
    expected.String("d");
    expected.String("");
    // Negative keys come before positive ones, for the main and the alternative pair alike.
    // Swapping them would still give a readable stream, but with left and right exchanged.
    expected.String("left");
    expected.String("right");
    expected.String("joystick 2 button 5");
    expected.String("");
    expected.Float(2.5f);
    expected.Float(0.25f);
    expected.Float(4.0f);
    // The two flags take one byte each and share one padding, so they fill 4 bytes together: 1, 0
    // and two zeros.
    expected.Byte(1);
    expected.Byte(0);
    expected.Align();
    expected.Int(kJoystickAxis);
    expected.Int(7);
    expected.Int(3);
    EXPECT_EQ(expected.data, written);
}

TEST_F(InputManagerTransfer, ReadReplacesTheAxesAndMapsNamesBackToCodes)
{
    InputManager source(kMemManager);
    source.GetAxes()[0].altPositiveButton = 37; // no name
    // This and the next change depart from the defaults, so a reader that kept or rebuilt the
    // default axes would not pass.
    source.GetAxes()[5].snap = true;
    source.GetAxes()[9].dead = 0.3f;
    std::vector<uint8_t> bytes;
    WriteObjectToVector(source, bytes);

    // More axes than the 18 in the stream, so the list has to shrink and no old axis may remain.
    m_Input->GetAxes().assign(40, InputAxis("Old"));
    LogCapture log;
    ReadObjectFromVector(*m_Input, bytes);
    EXPECT_EQ(0u, log.Count()) << log.All();
    const std::vector<InputAxis>& read = m_Input->GetAxes();
    ASSERT_EQ(source.GetAxes().size(), read.size());
    for (size_t i = 0; i < read.size(); ++i)
    {
        const InputAxis& a = source.GetAxes()[i];
        const InputAxis& b = read[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(a.m_Name, b.m_Name);
        // Code 37 was written as an empty name and comes back as 0; the other axes get their codes
        // back unchanged.
        EXPECT_EQ(i == 0 ? 0 : a.altPositiveButton, b.altPositiveButton);
        EXPECT_EQ(a.positiveButton, b.positiveButton);
        EXPECT_EQ(a.negativeButton, b.negativeButton);
        EXPECT_EQ(a.altNegativeButton, b.altNegativeButton);
        EXPECT_EQ(a.gravity, b.gravity);
        EXPECT_EQ(a.dead, b.dead);
        EXPECT_EQ(a.sensitivity, b.sensitivity);
        EXPECT_EQ(a.snap, b.snap);
        EXPECT_EQ(a.invert, b.invert);
        EXPECT_EQ(a.type, b.type);
        EXPECT_EQ(a.axis, b.axis);
        EXPECT_EQ(a.joyNum, b.joyNum);
    }
}

TEST_F(InputManagerTransfer, UnknownKeyNamesLoadAsNoButtonSilently)
{
    Bytes stream;
    stream.Int(1);
    stream.String("Odd");
    stream.String("");
    stream.String("");
    // The key names follow the stream order: negative, positive, alternative negative, alternative
    // positive. The first three match no key, each for its own reason, and the fourth is valid.
    stream.String("Left");   // wrong case
    stream.String("space "); // trailing blank
    stream.String("joystick 12 button 0");
    stream.String("escape");
    stream.Float(1.0f);
    stream.Float(0.1f);
    stream.Float(2.0f);
    stream.Byte(0);
    stream.Byte(1);
    stream.Align();
    stream.Int(0);
    stream.Int(0);
    stream.Int(0);

    LogCapture log;
    ReadObjectFromVector(*m_Input, stream.data);
    // A key name that cannot be matched is no error and leaves no message, so the caller learns of
    // it only from the 0 code.
    EXPECT_EQ(0u, log.Count()) << log.All();
    ASSERT_EQ(1u, m_Input->GetAxes().size());
    const InputAxis& axis = m_Input->GetAxes()[0];
    EXPECT_EQ("Odd", axis.m_Name);
    EXPECT_EQ(0, axis.negativeButton);
    EXPECT_EQ(0, axis.positiveButton);
    EXPECT_EQ(0, axis.altNegativeButton);
    // The valid name after three unknown ones is still read correctly, so a failed lookup does not
    // shift the position in the stream.
    EXPECT_EQ(27, axis.altPositiveButton);
    EXPECT_TRUE(axis.invert);
}

TEST_F(InputManagerTransfer, TypeTreeListsTheAxesAsVersionedInputAxisRecords)
{
    UseSingleAxis(InputAxis("One"));
    TypeTree tree;
    GenerateTypeTree(*m_Input, tree);
    // The manager's record is version 2 and the axis record below is version 3; the two are
    // numbered apart from each other.
    EXPECT_EQ(2, tree.m_Version);
    const TypeTree* axes = FindTypeTreeChild(tree, "m_Axes");
    ASSERT_NE(nullptr, axes);
    EXPECT_EQ("vector", std::string(axes->m_Type.c_str()));
    // Masked, so that other flag bits may be set without failing the test.
    EXPECT_EQ(0x800u, axes->m_MetaFlag & 0x800u);
    // The path leads from the list through its Array node to the description of a single element.
    const TypeTree* data = FindTypeTreeChild(tree, "m_Axes.Array.data");
    ASSERT_NE(nullptr, data);
    EXPECT_EQ("InputAxis", std::string(data->m_Type.c_str()));
    EXPECT_EQ(3, data->m_Version);
}

TEST_F(InputManagerTransfer, AxisTypeTreeMarksButtonsSensitivityAndType)
{
    InputAxis axis("One");
    TypeTree tree;
    TypeTreeTransfer transfer(0, tree, &axis, sizeof(axis));
    transfer.Transfer(axis, "Base");

    // The same order in which the byte test above expects the fields, so a reordering fails in
    // both places.
    const char* fields[] = {"m_Name",
                            "descriptiveName",
                            "descriptiveNegativeName",
                            "negativeButton",
                            "positiveButton",
                            "altNegativeButton",
                            "altPositiveButton",
                            "gravity",
                            "dead",
                            "sensitivity",
                            "snap",
                            "invert",
                            "type",
                            "axis",
                            "joyNum"};
    const TypeTree* root = FindTypeTreeChild(tree, "Base");
    // Covers both shapes of the result: "Base" as a child of the tree, or the tree itself as the
    // root of the axis.
    if (!root)
        root = &tree;
    // Stops the test on a mismatch, so that index cannot run past the 15 names in the loop.
    ASSERT_EQ(sizeof(fields) / sizeof(fields[0]), root->m_Children.size());
    size_t index = 0;
    for (const auto& child : root->m_Children)
    {
        std::string name = child.m_Name.c_str();
        EXPECT_EQ(fields[index], name);
        // The four button fields, sensitivity and type carry the bit. Comparing for equality
        // catches a flag that is missing as well as one on a field that should not have it.
        bool flagged = name.find("Button") != std::string::npos || name == "sensitivity" || name == "type";
        EXPECT_EQ(flagged, (child.m_MetaFlag & 0x800u) != 0) << name;
        ++index;
    }
}
} // namespace
