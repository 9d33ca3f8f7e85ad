/*
 * Checks how an object's name is serialized, by writing assets to a byte vector, reading them back
 * and building the type tree that describes the same layout. In these tests the name is the only
 * field a TestAsset transfers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Serialize/TypeTree.h"
#include "Tests/Runtime/Objects/Core/ObjectCoreTestClasses.h"

namespace
{
class ObjectCoreNamedObjectTransfer : public ObjectCoreTest
{
};

TEST_F(ObjectCoreNamedObjectTransfer, NameIsWrittenAsLengthCharactersAndAlignment)
{
    TestAsset* asset = Make<TestAsset>();
    asset->SetName("Grass");
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*asset, bytes);
    // The length 5 takes four bytes, lowest first, and the text five more; three zeros pad the 9
    // bytes to 12.
    std::vector<uint8_t> expected{5, 0, 0, 0, 'G', 'r', 'a', 's', 's', 0, 0, 0};
    EXPECT_EQ(bytes, expected);
}

TEST_F(ObjectCoreNamedObjectTransfer, NamesSurviveAWriteAndReadByteForByte)
{
    // The long name has 258 bytes, so its length needs a second byte; with the four length bytes
    // that makes 262, padded to 264.
    std::string names[] = {"", "A", "Four", std::string(256, 'n') + "\xc3\xa9", "TextMesh"};
    for (const std::string& name : names)
    {
        TestAsset* source = Make<TestAsset>();
        source->SetName(name.c_str());
        std::vector<uint8_t> bytes;
        WriteObjectToVector(*source, bytes);
        EXPECT_EQ(bytes.size() % 4, 0u);

        TestAsset* target = Make<TestAsset>();
        // A previous name shows that reading replaces it, even with an empty one.
        target->SetName("Old");
        ReadObjectFromVector(*target, bytes);
        EXPECT_EQ(std::string(target->GetName()), name);
    }

    // An empty stored name comes back as the shared empty name, not a heap copy.
    TestAsset* target = Make<TestAsset>();
    target->SetName("Old");
    ReadObjectFromVector(*target, std::vector<uint8_t>{0, 0, 0, 0});
    InternedName empty;
    EXPECT_EQ(target->GetName(), empty.c_str());
}

TEST_F(ObjectCoreNamedObjectTransfer, TypeTreeHoldsTheNameAsAString)
{
    TestAsset* asset = Make<TestAsset>();
    TypeTree tree;
    GenerateTypeTree(*asset, tree);
    EXPECT_EQ(std::string(tree.m_Name.c_str()), "Base");
    EXPECT_EQ(std::string(tree.m_Type.c_str()), "TestAsset");
    ASSERT_EQ(tree.m_Children.size(), 1u);
    const TypeTree* name = FindTypeTreeChild(tree, "m_Name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(std::string(name->m_Type.c_str()), "string");
    // The dotted path steps down one child at a time, from the string through its array to the
    // element type.
    const TypeTree* data = FindTypeTreeChild(tree, "m_Name.Array.data");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(data->m_Type.c_str()), "char");
    EXPECT_EQ(data->m_ByteSize, 1);
}
} // namespace
