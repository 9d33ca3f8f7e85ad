#include <gtest/gtest.h>

#include "Runtime/Objects/Serialize/TypeTree.h"
#include "Runtime/Objects/Serialize/TypeTreeTransfer.h"
#include "Tests/Runtime/Objects/Serialize/SerializeTestTypes.h"

namespace
{
struct SerializeTestTransformLike
{
    NORVO_DECLARE_SERIALIZE(Transform)
    Quaternionf m_LocalRotation;
    Vector3f m_LocalPosition;
    Vector3f m_LocalScale;
    int32_t m_Hidden = 0;
    int32_t m_Last = 0;
};

template <class TransferFunction> void SerializeTestTransformLike::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_LocalRotation);
    TRANSFER(m_LocalPosition);
    TRANSFER(m_LocalScale);
    TRANSFER_WITH_FLAGS(m_Hidden, kDebugPropertyMask);
    TRANSFER(m_Last);
}

std::string Describe(const TypeTree& node)
{
    std::string text =
        std::string(node.m_Name.c_str()) + ":" + node.m_Type.c_str() + ":" + std::to_string(node.m_ByteSize);
    if (!node.m_Children.empty())
    {
        text += "(";
        bool first = true;
        for (const TypeTree& child : node.m_Children)
        {
            text += (first ? "" : " ") + Describe(child);
            first = false;
        }
        text += ")";
    }
    return text;
}

TEST(SerializeTypeTree, FieldNodesCarryTheSerializedTypeNames)
{
    struct Case
    {
        const char* path;
        const char* description;
    };
    SerializeTestComposite composite;
    TypeTree tree;
    BuildTypeTree(composite, tree);
    const Case cases[] = {
        {"m_Name", "m_Name:string:-1(Array:Array:-1(size:int:4 data:char:1))"},
        {"m_Enabled", "m_Enabled:bool:1"},
        {"m_Ints", "m_Ints:vector:-1(Array:Array:-1(size:int:4 data:int:4))"},
        {"m_Points.Array.data", "data:Vector3f:12(x:float:4 y:float:4 z:float:4)"},
        {"m_Keys.Array.data", "data:Keyframe:-1(time:float:4 value:Vector3f:12(x:float:4 y:float:4 z:float:4) "
                              "label:string:-1(Array:Array:-1(size:int:4 data:char:1)))"},
        {"m_Rotation", "m_Rotation:Quaternionf:16(x:float:4 y:float:4 z:float:4 w:float:4)"},
        {"m_Scalars.m_UInt", "m_UInt:unsigned int:4"},
        {"m_Scalars.m_Double", "m_Double:double:8"},
        {"m_Scalars.m_Long", "m_Long:SInt64:8"},
        {"m_Scalars.m_ULong", "m_ULong:UInt64:8"},
        {"m_Scalars.m_Short", "m_Short:SInt16:2"},
        {"m_Scalars.m_UShort", "m_UShort:UInt16:2"},
        {"m_Scalars.m_SByte", "m_SByte:SInt8:1"},
        {"m_Scalars.m_Byte", "m_Byte:UInt8:1"},
    };
    for (const Case& c : cases)
    {
        const TypeTree* node = FindTypeTreeChild(tree, c.path);
        ASSERT_NE(nullptr, node) << c.path;
        EXPECT_EQ(c.description, Describe(*node));
    }
    EXPECT_EQ("Base", std::string(tree.m_Name.c_str()));
    EXPECT_EQ("SerializeTestComposite", std::string(tree.m_Type.c_str()));
    EXPECT_EQ(-1, tree.m_ByteSize);

    const TypeTree* matrix = FindTypeTreeChild(tree, "m_Matrix");
    ASSERT_EQ(16u, matrix->m_Children.size());
    EXPECT_EQ(64, matrix->m_ByteSize);
    EXPECT_EQ("e01", std::string(std::next(matrix->m_Children.begin())->m_Name.c_str()));
    EXPECT_EQ("e33", std::string(matrix->m_Children.back().m_Name.c_str()));

    const TypeTree* array = FindTypeTreeChild(tree, "m_Name.Array");
    EXPECT_EQ(1, array->m_IsArray);
    EXPECT_NE(0u, array->m_MetaFlag & kHideInEditorMask);
    EXPECT_EQ(0, FindTypeTreeChild(tree, "m_Name")->m_IsArray);
    EXPECT_NE(0u, FindTypeTreeChild(tree, "m_Points.Array.data")->m_MetaFlag & kTransferUsingFlowMappingStyle);
}

TEST(SerializeTypeTree, AlignmentFlagsMarkTheFieldAndEveryEnclosingNode)
{
    SerializeTestComposite composite;
    TypeTree tree;
    BuildTypeTree(composite, tree);
    // Strings align after their "Array"; the routine's own Align marks the field before it.
    EXPECT_NE(0u, FindTypeTreeChild(tree, "m_Name.Array")->m_MetaFlag & kAlignBytesFlag);
    EXPECT_NE(0u, FindTypeTreeChild(tree, "m_Name")->m_MetaFlag & kAnyChildUsesAlignBytesFlag);
    EXPECT_NE(0u, FindTypeTreeChild(tree, "m_Enabled")->m_MetaFlag & kAlignBytesFlag);
    EXPECT_EQ(0u, FindTypeTreeChild(tree, "m_Ints")->m_MetaFlag & (kAlignBytesFlag | kAnyChildUsesAlignBytesFlag));
    EXPECT_NE(0u, FindTypeTreeChild(tree, "m_Keys")->m_MetaFlag & kAnyChildUsesAlignBytesFlag);
    EXPECT_NE(0u, tree.m_MetaFlag & kAnyChildUsesAlignBytesFlag);
    // 0x8000 is not inherited downwards by later siblings.
    EXPECT_EQ(0u, FindTypeTreeChild(tree, "m_Rotation")->m_MetaFlag & kAnyChildUsesAlignBytesFlag);
}

TEST(SerializeTypeTree, FixedSizeClassSumsItsFieldsAndOffsetsPointIntoTheObject)
{
    SerializeTestTransformLike data;
    TypeTree tree;
    BuildTypeTree(data, tree);
    EXPECT_EQ(16 + 12 + 12 + 4 + 4, tree.m_ByteSize);
    EXPECT_EQ(0, tree.m_ByteOffset);
    const TypeTree* position = FindTypeTreeChild(tree, "m_LocalPosition");
    EXPECT_EQ(static_cast<int>(offsetof(SerializeTestTransformLike, m_LocalPosition)), position->m_ByteOffset);
    EXPECT_EQ(&data.m_LocalPosition, position->m_DirectPtr);
    EXPECT_EQ(static_cast<int>(offsetof(SerializeTestTransformLike, m_LocalPosition) + 4),
              FindTypeTreeChild(tree, "m_LocalPosition.y")->m_ByteOffset);

    // A vector's element is a stand-in outside the object.
    SerializeTestComposite composite;
    TypeTree compositeTree;
    BuildTypeTree(composite, compositeTree);
    EXPECT_EQ(-1, FindTypeTreeChild(compositeTree, "m_Ints.Array.data")->m_ByteOffset);
}

TEST(SerializeTypeTree, IndicesSkipDebugNodesOnlyWhenAsked)
{
    SerializeTestTransformLike data;
    TypeTree numbered, skipping;
    BuildTypeTree(data, numbered);
    BuildTypeTree(data, skipping, kTransferFlagIgnoreDebugProperties);
    // Base 0, rotation 1-5, position 6-9, scale 10-13, hidden 14, last 15.
    EXPECT_EQ(14, FindTypeTreeChild(numbered, "m_Hidden")->m_Index);
    EXPECT_EQ(15, FindTypeTreeChild(numbered, "m_Last")->m_Index);
    EXPECT_EQ(-1, FindTypeTreeChild(skipping, "m_Hidden")->m_Index);
    EXPECT_EQ(14, FindTypeTreeChild(skipping, "m_Last")->m_Index);
    EXPECT_EQ(0, skipping.m_Index);
}

TEST(SerializeTypeTree, FindChildFollowsExactDottedSegments)
{
    SerializeTestTransformLike data;
    TypeTree tree;
    BuildTypeTree(data, tree);
    TypeTree& unnamed = tree.m_Children.emplace_back();
    unnamed.m_Father = &tree;
    unnamed.m_Children.emplace_back().m_Name = "inner";

    struct Case
    {
        const char* path;
        const char* expected; // null = no match
    };
    const Case cases[] = {
        {"m_LocalPosition.x", "x"},      {"m_LocalPosition", "m_LocalPosition"},
        {"m_localPosition.x", nullptr},  {"m_LocalPosition.x.y", nullptr},
        {"m_LocalPosition..x", nullptr}, {".inner", "inner"},
        {"m_LocalRotation.w", "w"},      {"nothing", nullptr},
    };
    for (const Case& c : cases)
    {
        const TypeTree* found = FindTypeTreeChild(tree, c.path);
        if (!c.expected)
            EXPECT_EQ(nullptr, found) << c.path;
        else
        {
            ASSERT_NE(nullptr, found) << c.path;
            EXPECT_EQ(c.expected, std::string(found->m_Name.c_str())) << c.path;
        }
    }
    EXPECT_EQ(&*std::next(FindTypeTreeChild(tree, "m_LocalPosition")->m_Children.begin()),
              FindTypeTreeChild(tree, "m_LocalPosition.y"));
}

TEST(SerializeTypeTree, EqualityIgnoresBookkeepingButNotLayout)
{
    SerializeTestComposite composite;
    TypeTree base;
    BuildTypeTree(composite, base);

    TypeTree same = base;
    const_cast<TypeTree*>(FindTypeTreeChild(same, "m_Ints"))->m_IsArray = 1;
    const_cast<TypeTree*>(FindTypeTreeChild(same, "m_Tags"))->m_MetaFlag |= kHideInEditorMask | 0x100;
    const_cast<TypeTree*>(FindTypeTreeChild(same, "m_Bytes"))->m_Index = 999;
    EXPECT_TRUE(IsEqualTypeTree(base, same));

    TypeTree aligned = base;
    const_cast<TypeTree*>(FindTypeTreeChild(aligned, "m_Ints"))->m_MetaFlag |= kAlignBytesFlag;
    EXPECT_FALSE(IsEqualTypeTree(base, aligned));

    TypeTree reordered = base;
    reordered.m_Children.splice(reordered.m_Children.end(), reordered.m_Children, reordered.m_Children.begin());
    EXPECT_FALSE(IsEqualTypeTree(base, reordered));

    TypeTree versioned = base;
    const_cast<TypeTree*>(FindTypeTreeChild(versioned, "m_Scalars"))->m_Version = 2;
    EXPECT_FALSE(IsEqualTypeTree(base, versioned));
}

TEST(SerializeTypeTree, CopyIsDeepAndRepointsFathers)
{
    SerializeTestComposite composite;
    TypeTree copy;
    {
        TypeTree original;
        BuildTypeTree(composite, original);
        copy = original;
        const_cast<TypeTree*>(FindTypeTreeChild(original, "m_Name"))->m_Name = "changed";
    }
    const TypeTree* data = FindTypeTreeChild(copy, "m_Keys.Array.data.value.x");
    ASSERT_NE(nullptr, data);
    const TypeTree* walk = data;
    int depth = 0;
    while (walk->m_Father)
    {
        walk = walk->m_Father;
        ++depth;
    }
    EXPECT_EQ(&copy, walk);
    EXPECT_EQ(5, depth);
    EXPECT_NE(nullptr, FindTypeTreeChild(copy, "m_Name"));
}

TEST(SerializeTypeTree, TypelessDataAndVersions)
{
    TypeTree tree;
    TypeTreeTransfer transfer(0, tree, nullptr, 0);
    transfer.BeginField("Base", "Mesh", nullptr, 0);
    transfer.SetVersion(3);
    uint32_t size = 0;
    transfer.TransferTypeless(&size, "m_Data", kHideInEditorMask);
    int32_t after = 0;
    transfer.Transfer(after, "m_After");
    transfer.EndField();
    EXPECT_EQ(nullptr, transfer.GetCurrent());

    EXPECT_EQ(3, tree.m_Version);
    EXPECT_EQ("Base:Mesh:-1(m_Data:TypelessData:-1(size:int:4 data:UInt8:1) m_After:int:4)", Describe(tree));
    const TypeTree* typeless = FindTypeTreeChild(tree, "m_Data");
    EXPECT_EQ(1, typeless->m_IsArray);
    EXPECT_NE(0u, typeless->m_MetaFlag & kAlignBytesFlag);
    EXPECT_NE(0u, FindTypeTreeChild(tree, "m_Data.data")->m_MetaFlag & kHideInEditorMask);
    EXPECT_NE(0u, tree.m_MetaFlag & kAnyChildUsesAlignBytesFlag);
}
} // namespace
