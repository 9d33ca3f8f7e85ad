// The Animation component's serialized form: its fields in order with the align after the two flags,
// culling types 2 and 3 read as 1, and the old field names.
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Animation/Component/Animation.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Serialize/TypeTree.h"
#include "Tests/Runtime/Animation/Component/AnimationComponentFixture.h"

using AnimationComponentTesting::AnimationComponentTest;

TEST_F(AnimationComponentTest, TheTypeTreeListsTheFieldsAfterBehaviours)
{
    Animation& animation = AddAnimation({});
    TypeTree tree;
    GenerateTypeTree(animation, tree);
    EXPECT_EQ(tree.m_Type, "Animation");
    EXPECT_EQ(tree.m_Version, 3);
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(std::string(child.m_Name.c_str()));
    ASSERT_GE(names.size(), 6u);
    // Fields inherited from the base classes come first, so only the last six names are compared
    // and changes to the bases do not break this test.
    const std::vector<std::string> tail(names.end() - 6, names.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"m_Animation", "m_Animations", "m_WrapMode", "m_PlayAutomatically",
                                              "m_AnimatePhysics", "m_CullingType"}));
    const TypeTree* element = FindTypeTreeChild(tree, "m_Animations.Array.data");
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->m_Type, "PPtr<AnimationClip>");
    // The align flag sits on the second of the two one-byte flags, padding them to four bytes. The
    // byte offsets in the next test rely on it.
    EXPECT_TRUE(FindTypeTreeChild(tree, "m_AnimatePhysics")->m_MetaFlag & kAlignBytesFlag);
    EXPECT_NE(FindFieldRenames("Animation", "m_AnimatePhysics"), nullptr);
    EXPECT_NE(FindFieldRenames("Animation", "m_AnimateOnlyIfVisible"), nullptr);
}

TEST_F(AnimationComponentTest, CullingTypesTwoAndThreeInAFileReadAsOne)
{
    Animation& animation = AddAnimation({&ConstantClip("walk", 1.0f)});
    // A value other than 0 makes the wrap mode recognisable in the bytes.
    animation.SetWrapMode(2);
    std::vector<uint8_t> bytes;
    WriteObjectToVector(animation, bytes);
    // ... wrap mode, the two flags, two bytes of padding, then the culling type last.
    ASSERT_GE(bytes.size(), 12u);
    int32_t wrapMode = 0;
    // Offsets are counted from the end, so the size of the base fields and the clip list does not
    // matter: 12 to 9 hold the wrap mode, 8 and 7 the flags, 6 and 5 padding, 4 to 1 the culling
    // type.
    std::memcpy(&wrapMode, bytes.data() + bytes.size() - 12, 4);
    EXPECT_EQ(wrapMode, 2);
    EXPECT_EQ(bytes[bytes.size() - 8], 1) << "play automatically";
    EXPECT_EQ(bytes[bytes.size() - 7], 0) << "animate physics";
    // Ending with 0 shows that reading really replaces the value, since 2 and 3 both leave 1
    // behind.
    for (int32_t stored : {2, 3, 0})
    {
        std::memcpy(bytes.data() + bytes.size() - 4, &stored, 4);
        ReadObjectFromVector(animation, bytes);
        EXPECT_EQ(animation.GetCullingType(), stored == 0 ? 0 : 1) << stored;
    }
    // Three reads into the same component still leave one clip, so reading replaces the list and
    // does not append to it.
    EXPECT_EQ(animation.GetClipCount(), 1);
}
