#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Tests/Runtime/Mono/Serialization/ScriptSerializationFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
std::vector<std::pair<std::string, std::string>> Lines(const std::string& dump)
{
    std::vector<std::pair<std::string, std::string>> out;
    std::istringstream in(dump);
    std::string line;
    while (std::getline(in, line))
    {
        size_t equals = line.find('=');
        out.emplace_back(line.substr(0, equals), line.substr(equals + 1));
    }
    return out;
}

// Walks the bytes as the type tree declares them; false when they disagree.
bool WalkNode(const TypeTree& node, const std::vector<uint8_t>& bytes, size_t& position, std::string& error)
{
    size_t start = position;
    if (node.m_IsArray)
    {
        int32_t count = 0;
        if (position + 4 > bytes.size())
            return error = "count of " + std::string(node.m_Name.c_str()) + " past the end", false;
        std::memcpy(&count, &bytes[position], 4);
        position += 4;
        const TypeTree& element = *std::next(node.m_Children.begin());
        for (int32_t i = 0; i < count; ++i)
            if (!WalkNode(element, bytes, position, error))
                return false;
    }
    else if (node.m_Children.empty())
        position += static_cast<size_t>(node.m_ByteSize);
    else
    {
        for (const TypeTree& child : node.m_Children)
            if (!WalkNode(child, bytes, position, error))
                return false;
    }
    if (node.m_ByteSize != -1 && position - start != static_cast<size_t>(node.m_ByteSize))
        return error = std::string(node.m_Name.c_str()) + " declares " + std::to_string(node.m_ByteSize) +
                       " bytes but holds " + std::to_string(position - start),
               false;
    if (node.m_MetaFlag & kAlignBytesFlag)
        position = (position + 3) & ~static_cast<size_t>(3);
    return position <= bytes.size() || (error = "past the end at " + std::string(node.m_Name.c_str()), false);
}
} // namespace

// Every field kind, single and in arrays and lists, written and read back into a new instance; the
// type tree declares exactly the bytes written.
TEST_F(ScriptSerializationTest, ScriptFieldsEveryKindRoundTripsAndMatchesTypeTree)
{
    ScriptingClass* klass = ScriptClass("AllKinds");
    ASSERT_NE(klass, nullptr);
    Norvo::GameObject* target = NewGameObject("target");
    ScriptingObject* source = NewInstance(klass);
    CallVoid(source, "Fill", WrapperOf(target));

    ScopedScriptCache cached(klass);
    for (MonoScriptCache* cache : {static_cast<MonoScriptCache*>(nullptr), &cached.cache})
    {
        SCOPED_TRACE(cache ? "with a layout cache" : "list built per call");
        LogCapture capture;
        std::vector<uint8_t> bytes = Write(source, cache);
        ScriptingObject* copy = NewInstance(klass);
        Read(bytes, copy, cache);
        EXPECT_EQ(capture.Count(), 0u) << capture.All();

        auto expected = Lines(CallString(source, "Describe"));
        auto actual = Lines(CallString(copy, "Describe"));
        ASSERT_EQ(expected.size(), actual.size());
        for (size_t i = 0; i < expected.size(); ++i)
        {
            // A null string element is written as an empty string.
            std::string want = expected[i].first == "strings" ? "['a','','ccc']" : expected[i].second;
            EXPECT_EQ(want, actual[i].second) << "field " << expected[i].first;
        }

        // A second write of the copy gives the same bytes.
        EXPECT_EQ(Write(copy, cache), bytes);

        TypeTree tree = MakeTypeTree(source, cache);
        size_t position = 0;
        std::string error;
        EXPECT_TRUE(WalkNode(tree, bytes, position, error)) << error;
        EXPECT_EQ(position, bytes.size());
    }
    // Writing filled the null class element of the source with a default-constructed object.
    EXPECT_NE(CallString(source, "Describe").find("inners=[1:x:null,7:inner:null]"), std::string::npos);
}
