// Fields set through the index of an object's field spans give the bytes and the answers the old walk
// over the whole type tree gave (kept beside the field-setting benchmark): texts that change length,
// arrays grown element by element, fixed-size arrays found by arithmetic, a text that starts on an odd
// byte, bad paths and bytes that end early.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "OldFieldWalk.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TypeTree.h"
#include "tools/SceneBuilder/SerializedFieldEditor.h"

namespace
{
TypeTree& AddNode(TypeTree& parent, const char* name, const char* type, int size, uint32_t flags = 0)
{
    parent.m_Children.emplace_back();
    TypeTree& node = parent.m_Children.back();
    node.m_Father = &parent;
    node.m_Name = name;
    node.m_Type = type;
    node.m_ByteSize = size;
    node.m_MetaFlag = flags;
    return node;
}

// An array as the transfer makes it: "Array" holding "size" and one "data" element, under its field.
TypeTree& AddArray(TypeTree& field, uint32_t flags = 0)
{
    TypeTree& array = AddNode(field, "Array", "Array", -1, flags);
    array.m_IsArray = 1;
    AddNode(array, "size", "int", 4);
    return array;
}

void AddString(TypeTree& parent, const char* name)
{
    TypeTree& text = AddNode(parent, name, "string", -1);
    AddNode(AddArray(text, kAlignBytesFlag), "data", "char", 1);
}

void AddReference(TypeTree& parent, const char* name)
{
    TypeTree& reference = AddNode(parent, name, "PPtr<Object>", 8);
    AddNode(reference, "m_FileID", "int", 4);
    AddNode(reference, "m_PathID", "int", 4);
}

// A byte with no padding after it, so that the text after it starts on an odd byte; a padded flag; an
// array of vectors (fixed size); an array of items (each a text, a number and a reference); a list of
// references; a number last.
struct Sample
{
    Sample()
    {
        tree.m_Name = "Base";
        tree.m_Type = "Sample";
        AddNode(tree, "m_Flag", "UInt8", 1);
        AddString(tree, "m_Name");
        AddNode(tree, "m_Enabled", "UInt8", 1, kAlignBytesFlag);
        TypeTree& points = AddNode(AddArray(AddNode(tree, "m_Points", "vector", -1)), "data", "Vector3f", 12);
        for (const char* axis : {"x", "y", "z"})
            AddNode(points, axis, "float", 4);
        TypeTree& item = AddNode(AddArray(AddNode(tree, "m_Items", "vector", -1)), "data", "Item", -1);
        AddString(item, "name");
        AddNode(item, "count", "int", 4);
        AddReference(item, "target");
        AddReference(AddArray(AddNode(tree, "m_Targets", "vector", -1)), "data");
        AddNode(tree, "m_Last", "int", 4);
    }
    TypeTree tree;
    // Flag 1, the empty name's count 4 and padding 3, enabled 1 and padding 3, three counts, the number.
    std::vector<uint8_t> bytes = std::vector<uint8_t>(28, 0);
};

struct Set
{
    char kind; // 'n' numbers, 's' a text, 'r' references
    std::string path;
    std::vector<std::string> values;
};

template <class Editor>
std::string Play(const Sample& sample, const std::vector<uint8_t>& bytes, const std::vector<Set>& sets,
                 std::vector<uint8_t>& out)
{
    Editor editor(sample.tree, bytes, "Sample");
    std::string answers;
    for (const Set& set : sets)
    {
        std::string error;
        bool done = false;
        if (set.kind == 'n')
            done = editor.SetNumbers(set.path, set.values, error);
        else if (set.kind == 's')
            done = editor.SetString(set.path, set.values.front(), error);
        else
        {
            std::vector<int> targets;
            for (const std::string& value : set.values)
                targets.push_back(std::stoi(value));
            done = editor.SetReferences(set.path, targets, error);
        }
        answers += set.path + (done ? ": set" : ": " + error) + "\n";
    }
    out = editor.GetBytes();
    return answers;
}

struct Case
{
    const char* name;
    std::vector<Set> sets;
    size_t keep = 28; // the bytes the editor starts with
};

std::vector<Set> FillInOrder()
{
    std::vector<Set> sets;
    for (int i = 0; i < 40; ++i)
    {
        sets.push_back({'s', "m_Items." + std::to_string(i) + ".name", {std::string(size_t(i % 7), 'a' + i % 26)}});
        sets.push_back({'n', "m_Points." + std::to_string(i) + ".z", {std::to_string(i)}});
    }
    sets.push_back({'n', "m_Items.17.count", {"17"}});
    sets.push_back({'r', "m_Items.39.target", {"99"}});
    sets.push_back({'n', "m_Last", {"5"}});
    return sets;
}

const Case kCases[] = {
    {"values after the arrays grow",
     {{'s', "m_Items.2.name", {"abc"}},
      {'n', "m_Items.0.count", {"5"}},
      {'n', "m_Points.3.y", {"1.5"}},
      {'n', "m_Points.1", {"1", "2", "3"}},
      {'r', "m_Targets", {"4", "0", "6"}},
      {'r', "m_Items.1.target", {"12"}},
      {'n', "m_Enabled", {"true"}},
      {'n', "m_Last", {"7"}}}},
    {"a text on an odd byte changes length",
     {{'s', "m_Name", {"hello"}},
      {'n', "m_Enabled", {"1"}},
      {'s', "m_Name", {"hi"}},
      {'s', "m_Items.0.name", {"x"}},
      {'s', "m_Name", {"a longer name"}},
      {'n', "m_Last", {"3"}}}},
    {"an item's text set again and again",
     {{'s', "m_Items.1.name", {"a"}},
      {'s', "m_Items.0.name", {"abcde"}},
      {'s', "m_Items.1.name", {"ab"}},
      {'s', "m_Items.0.name", {""}},
      {'n', "m_Items.1.count", {"2"}},
      {'r', "m_Targets", {"1"}},
      {'n', "m_Last", {"-1"}}}},
    {"arrays filled in order", FillInOrder()},
    {"a text grown by its characters", {{'n', "m_Name.5", {"65"}}, {'n', "m_Name.1", {"66"}}, {'n', "m_Last", {"9"}}}},
    {"paths that name nothing",
     {{'n', "m_Nope", {"1"}},
      {'n', "m_Items.03.count", {"1"}},
      {'n', "m_Points.0.w", {"1"}},
      {'n', "m_Points.#", {"1"}},
      {'n', "m_Name", {"1"}},
      {'s', "m_Last", {"x"}},
      {'r', "m_Last", {"1"}},
      {'r', "m_Items.0.target", {"1", "2"}},
      {'n', "m_Flag.0", {"1"}},
      {'n', "m_Items.200000.count", {"1"}},
      {'n', "m_Last", {"x"}},
      {'n', "m_Last.", {"1"}},
      {'n', "m_Last", {"4"}}}},
    {"bytes that end inside the arrays",
     {{'n', "m_Enabled", {"1"}}, {'n', "m_Points.0.x", {"1"}}, {'n', "m_Last", {"1"}}, {'s', "m_Name", {"abc"}}},
     18},
};

void PrintTo(const Case& test, std::ostream* out)
{
    *out << test.name;
}

class SerializedFieldIndexCases : public ::testing::TestWithParam<Case>
{
};

TEST_P(SerializedFieldIndexCases, GivesTheOldWalksBytesAndAnswers)
{
    const Case& test = GetParam();
    Sample sample;
    sample.bytes.resize(test.keep);
    std::vector<uint8_t> indexed, walked;
    const std::string indexAnswers = Play<SerializedFieldEditor>(sample, sample.bytes, test.sets, indexed);
    const std::string walkAnswers = Play<OldFieldEditor>(sample, sample.bytes, test.sets, walked);
    EXPECT_EQ(indexAnswers, walkAnswers);
    EXPECT_EQ(indexed, walked);
}

INSTANTIATE_TEST_SUITE_P(Sets, SerializedFieldIndexCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info)
                         {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

// The layout worked out by hand: the grown arrays, an element's text and its padding, what follows.
TEST(SerializedFieldIndex, SetsWhereTheLayoutPutsTheField)
{
    Sample sample;
    SerializedFieldEditor editor(sample.tree, sample.bytes, "Sample");
    std::string error;
    ASSERT_TRUE(editor.SetString("m_Items.0.name", "ab", error)) << error;
    ASSERT_TRUE(editor.SetNumbers("m_Points.1.y", {"2"}, error)) << error;
    ASSERT_TRUE(editor.SetNumbers("m_Last", {"258"}, error)) << error;
    const std::vector<uint8_t>& bytes = editor.GetBytes();
    // The points' count at 12 and two points from 16; the items' count at 40, the item's text at 44
    // ("ab" at 48, padded to 52), its number at 52 and reference at 56; the targets' count at 64, the
    // number last at 68.
    ASSERT_EQ(bytes.size(), 72u);
    EXPECT_EQ(bytes[12], 2);
    float y = 0;
    std::memcpy(&y, &bytes[16 + 12 + 4], 4);
    EXPECT_EQ(y, 2.0f);
    EXPECT_EQ(bytes[40], 1);
    EXPECT_EQ(bytes[44], 2);
    EXPECT_EQ(bytes[48], 'a');
    EXPECT_EQ(bytes[49], 'b');
    EXPECT_EQ(bytes[68], 2);
    EXPECT_EQ(bytes[69], 1);
}
} // namespace
