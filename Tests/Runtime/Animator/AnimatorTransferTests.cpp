// The Animator's serialized form: version 3, its seven fields after the behaviour's in order, with the
// align after the root-motion flag and none after the last two flags; every field survives a round trip.
#include <string>
#include <vector>

#include "Runtime/Animator/Avatar.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Serialize/TypeTree.h"
#include "Tests/Runtime/Animator/AnimatorTestFixture.h"

namespace AnimatorTesting
{
// Guards the layout that stored data depends on: a field renamed, moved, resized or aligned
// differently changes the type tree and fails here by name.
TEST_F(AnimatorTest, TheSerializedFormIsVersionThreeWithItsFieldsInOrder)
{
    Animator& animator = NewAnimator(&NewController());
    TypeTree tree;
    GenerateTypeTree(animator, tree);
    EXPECT_EQ("Animator", std::string(tree.m_Type.c_str()));
    EXPECT_EQ(3, tree.m_Version);
    struct Field
    {
        const char* name;
        const char* type;
        int32_t size;
        uint32_t flags; // besides alignment
        bool aligned;
    };
    const Field fields[] = {
        {"m_Avatar", "PPtr<Avatar>", 8, 0, false},
        {"m_Controller", "PPtr<RuntimeAnimatorController>", 8, 0, false},
        {"m_CullingMode", "int", 4, 0, false},
        {"m_UpdateMode", "int", 4, 0, false},
        {"m_ApplyRootMotion", "bool", 1, 0x800000, true},
        {"m_HasTransformHierarchy", "bool", 1, 0x800000, false},
        {"m_AllowConstantClipSamplingOptimization", "bool", 1, 0, false},
    };
    const size_t count = sizeof fields / sizeof fields[0];
    ASSERT_GE(tree.m_Children.size(), count);
    // The behaviour's own fields come first and their number is not fixed here, so the seven are
    // counted from the end. With 10 children, for example, `first` is 3 and children 3 to 9 are
    // compared with entries 0 to 6.
    size_t first = tree.m_Children.size() - count;
    size_t i = 0;
    for (const TypeTree& child : tree.m_Children)
    {
        if (i++ < first)
            continue;
        // `i` has already moved past this child, hence the minus 1: with `first` at 3, child 3
        // leaves `i` at 4 and takes entry 0.
        const Field& f = fields[i - 1 - first];
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.name, std::string(child.m_Name.c_str()));
        EXPECT_EQ(f.type, std::string(child.m_Type.c_str()));
        EXPECT_EQ(f.size, child.m_ByteSize);
        // The align bit is masked out here and checked on its own below, so a wrong alignment and
        // a wrong flag show up as separate failures.
        EXPECT_EQ(f.flags, child.m_MetaFlag & ~static_cast<uint32_t>(kAlignBytesFlag));
        EXPECT_EQ(f.aligned, (child.m_MetaFlag & kAlignBytesFlag) != 0);
    }
    const TypeTree* path = FindTypeTreeChild(tree, "m_Avatar.m_PathID");
    ASSERT_NE(nullptr, path);
    EXPECT_EQ("int", std::string(path->m_Type.c_str()));
}

TEST_F(AnimatorTest, EverySerializedFieldSurvivesARoundTrip)
{
    AnimatorController& controller = NewController();
    auto* avatar = static_cast<Avatar*>(Object::Produce(Avatar::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Objects.push_back(avatar->GetInstanceID());
    Animator& written = NewAnimator(&controller, "written");
    written.SetAvatar(avatar);
    written.SetCullingMode(Animator::kCullBasedOnRenderers);
    written.SetUpdateMode(Animator::kUpdateUnscaledTime);
    written.SetApplyRootMotion(false);
    written.SetHasTransformHierarchy(false);
    written.SetAllowConstantClipSamplingOptimization(false);
    const std::vector<uint8_t> bytes = Write(written);

    // The reading animator gets none of the setter calls above, so the values checked below have
    // to come through the bytes. The avatar and the controller are still alive, and the references
    // must lead back to those same objects.
    auto* read = static_cast<Animator*>(Object::Produce(Animator::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Objects.push_back(read->GetInstanceID());
    ReadObjectFromVector(*read, bytes);
    EXPECT_EQ(avatar, read->GetAvatar());
    EXPECT_EQ(&controller, read->GetRuntimeAnimatorController());
    EXPECT_EQ(Animator::kCullBasedOnRenderers, read->GetCullingMode());
    EXPECT_EQ(Animator::kUpdateUnscaledTime, read->GetUpdateMode());
    EXPECT_FALSE(read->GetApplyRootMotion());
    EXPECT_FALSE(read->GetHasTransformHierarchy());
    EXPECT_FALSE(read->GetAllowConstantClipSamplingOptimization());

    // The last bytes: culling and update mode, the root-motion flag, three bytes of padding, then the two
    // flags without any.
    written.SetApplyRootMotion(true);
    // The hierarchy flag stays false from above while this one turns true. With different values,
    // the last two bytes would show it if the flags changed places.
    written.SetAllowConstantClipSamplingOptimization(true);
    const std::vector<uint8_t> flags = Write(written);
    ASSERT_GE(flags.size(), 14u);
    // The 14 bytes are 4 + 4 for the two modes, 1 for the root-motion flag, 3 of padding and 1 + 1
    // for the last flags. The modes are little-endian, 1 and then 2. The padding at offsets 9 to
    // 11 is not compared, and the last two flags are at 12 and 13.
    const uint8_t* tail = flags.data() + flags.size() - 14;
    const std::vector<uint8_t> expected = {1, 0, 0, 0, 2, 0, 0, 0, 1};
    EXPECT_EQ(expected, std::vector<uint8_t>(tail, tail + 9));
    EXPECT_EQ(0, tail[12]) << "no transform hierarchy";
    EXPECT_EQ(1, tail[13]) << "constant clip sampling allowed";
}
} // namespace AnimatorTesting
