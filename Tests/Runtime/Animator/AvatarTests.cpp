/*
 * Checks the avatar object itself: its answers without a rig, how SetAsset copies one and tells
 * the users, and how rigs survive being written and read. Several tests write an avatar to bytes,
 * overwrite single words at known offsets and read the result, to see which damage is repaired,
 * tolerated or refused. The offsets rest on the stream's order: name, stored size, constant, path
 * table. Writing is not passive, since it gives an avatar without a rig a default constant.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/AnimationCore/Avatar/AvatarConstant.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Serialize/TypeTree.h"
#include "Tests/Runtime/Animator/AvatarTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using namespace kinemo;

// Empty name, m_AvatarSize, then the constant.
constexpr size_t kConstantOffset = 8;
// The default AvatarConstant's stream (see the constant format tests).
constexpr size_t kDefaultConstantBytes = 640;

// Overwrites four bytes in place, so offset + 4 must not go past the end of the buffer.
void PutWord(std::vector<uint8_t>& bytes, size_t offset, uint32_t word)
{
    std::memcpy(bytes.data() + offset, &word, 4);
}

void AppendWord(std::vector<uint8_t>& bytes, uint32_t word)
{
    bytes.resize(bytes.size() + 4);
    PutWord(bytes, bytes.size() - 4, word);
}

// Appends one entry of the path table as the stream holds it: the key, the length in bytes, the
// characters, then padding.
void AppendPathEntry(std::vector<uint8_t>& bytes, uint32_t key, const std::string& path)
{
    AppendWord(bytes, key);
    AppendWord(bytes, static_cast<uint32_t>(path.size()));
    bytes.insert(bytes.end(), path.begin(), path.end());
    // Pads with zeros up to the next multiple of 4: the 10 characters of "Hips/Spine" get two,
    // "Hips" gets none. This rounds the length of the whole buffer, so the buffer must be aligned
    // before the entry starts.
    bytes.resize((bytes.size() + 3) & ~size_t(3), 0);
}
} // namespace

TEST_F(AvatarTest, AFreshAvatarAnswersAsOneWithoutARig)
{
    Avatar& avatar = NewAvatar();
    EXPECT_FALSE(avatar.IsValid());
    EXPECT_FALSE(avatar.IsHuman());
    EXPECT_FALSE(avatar.HasRootMotion());
    EXPECT_EQ(1.0f, avatar.GetHumanScale());
    EXPECT_EQ(0.0f, avatar.GetLeftFeetBottomHeight());
    EXPECT_EQ(0.0f, avatar.GetRightFeetBottomHeight());
    // Producing an avatar reserves no memory for a rig.
    EXPECT_EQ(0u, avatar.GetAllocator().GetBlockCount());
}

TEST_F(AvatarTest, WritingAFreshAvatarGivesItADefaultConstant)
{
    Avatar& avatar = NewAvatar();
    // The write itself creates the constant, which is why the avatar is valid on the next line.
    std::vector<uint8_t> bytes = Write(avatar);
    EXPECT_TRUE(avatar.IsValid());
    EXPECT_FALSE(avatar.IsHuman());
    // 8 + 640 + 4 = 652 bytes, the last four being the entry count of an empty path table.
    EXPECT_EQ(kConstantOffset + kDefaultConstantBytes + 4, bytes.size());
    Avatar& read = Read(bytes);
    EXPECT_TRUE(read.IsValid());
    EXPECT_FALSE(read.IsHuman());
    EXPECT_EQ(bytes, Write(read));
}

TEST_F(AvatarTest, SetAssetCopiesTheRigIntoOneFreshBlockAndTellsTheUsers)
{
    HumanoidConstant rig;
    Avatar& avatar = NewAvatar();
    AddRecordingUser(avatar, "A");
    AddRecordingUser(avatar, "B");
    avatar.SetAsset(rig.constant, rig.paths);
    EXPECT_EQ((std::vector<std::string>{"B OnDidModifyAvatar", "A OnDidModifyAvatar"}), Heard());
    ASSERT_TRUE(avatar.IsHuman());
    // The avatar holds its own copy, so the rig and its allocator can go away without harming it.
    EXPECT_NE(rig.constant, avatar.GetAsset());
    EXPECT_EQ(rig.human->m_Scale, avatar.GetHumanScale());
    EXPECT_NEAR(0.1f, avatar.GetLeftFeetBottomHeight(), 1e-6f);
    EXPECT_EQ("Hips", avatar.GetTOS().at(1001));
    const uint32_t size = avatar.GetAvatarSize();
    EXPECT_GT(size, 0u);
    const size_t blocks = avatar.GetAllocator().GetBlockCount();
    // The last block is exactly as large as the reported size, with no slack and no second piece.
    EXPECT_EQ(size, avatar.GetAllocator().GetLastBlockCapacity()) << "the rig is one piece";

    // Both arguments live inside the avatar that is about to replace them, so they must be read
    // before the old rig and table are released.
    avatar.SetAsset(avatar.GetAsset(), avatar.GetTOS());
    EXPECT_EQ(size, avatar.GetAvatarSize()) << "the avatar's own rig given again";
    EXPECT_EQ("Hips", avatar.GetTOS().at(1001));
    EXPECT_TRUE(avatar.IsHuman());

    // The given table replaces the old one and is not merged into it, so an empty one clears the
    // paths.
    avatar.SetAsset(rig.constant, PathHashTable());
    EXPECT_EQ(size, avatar.GetAvatarSize());
    EXPECT_EQ(blocks, avatar.GetAllocator().GetBlockCount()) << "the old blocks are freed";
    EXPECT_TRUE(avatar.GetTOS().empty());
}

TEST_F(AvatarTest, AStoredRigReadsBackWholeAndNotifiesOnLoadAndDestruction)
{
    HumanoidConstant rig;
    Avatar& avatar = NewAvatar();
    avatar.SetAsset(rig.constant, rig.paths);
    std::vector<uint8_t> bytes = Write(avatar);

    Avatar& read = NewAvatar();
    // Added before the read, so that the single message expected below comes from loading.
    AddRecordingUser(read, "A");
    ReadObjectFromVector(read, bytes);
    read.CheckConsistency();
    read.AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ((std::vector<std::string>{"A OnDidModifyAvatar"}), Heard());
    ASSERT_TRUE(read.IsHuman());
    EXPECT_EQ(avatar.GetAvatarSize(), read.GetAvatarSize());
    EXPECT_EQ(rig.paths, read.GetTOS());
    // Writing the loaded avatar gives the same bytes, so the trip loses nothing that is stored.
    EXPECT_EQ(bytes, Write(read));

    DestroySingleObject(&read);
    // The second entry comes from the destruction. The avatar's id stays in m_Objects, where it
    // does no harm because TearDown only clears that list.
    EXPECT_EQ(2u, Heard().size());
}

TEST_F(AvatarTest, AStoredPathTableKeepsTheFirstPathOfADuplicateKey)
{
    Avatar& avatar = NewAvatar();
    std::vector<uint8_t> bytes = Write(avatar);
    // Cuts off the empty table's count, leaving 648 bytes, so that a table with a count of 3 can
    // take its place.
    bytes.resize(bytes.size() - 4);
    AppendWord(bytes, 3);
    AppendPathEntry(bytes, 7, "Hips/Spine");
    AppendPathEntry(bytes, 7, "Other");
    // The key 2 comes after 7 on purpose: the stored entries need not be sorted.
    AppendPathEntry(bytes, 2, "Hips");
    LogCapture log;
    Avatar& read = Read(bytes);
    // The duplicate is dropped without a message.
    EXPECT_EQ(0u, log.Count()) << log.All();
    EXPECT_EQ((PathHashTable{{2, "Hips"}, {7, "Hips/Spine"}}), read.GetTOS());
}

TEST_F(AvatarTest, CheckConsistencyRebuildsAShortHumanIndexMap)
{
    // Makes the two skeletons differ. The human has 25 nodes with ids 1000 to 1024, and the avatar
    // skeleton gets the first 24 with the same ids and parents.
    HumanoidConstant rig;
    // The avatar skeleton lacks the last human node's id.
    rig.constant->m_AvatarSkeleton.Set(CreateSkeleton(rig.skeleton->m_Count - 1, 0, rig.chain));
    for (uint32_t i = 0; i + 1 < rig.skeleton->m_Count; ++i)
    {
        rig.constant->m_AvatarSkeleton->m_ID[i] = rig.skeleton->m_ID[i];
        rig.constant->m_AvatarSkeleton->m_Node[i].m_ParentId = rig.skeleton->m_Node[i].m_ParentId;
    }
    // Claims only three entries for 25 human nodes, so the map is too short and has to be rebuilt.
    rig.constant->m_HumanSkeletonIndexCount = 3;
    Avatar& avatar = NewAvatar();
    avatar.SetAsset(rig.constant, rig.paths);
    avatar.CheckConsistency();
    const AvatarConstant& constant = *avatar.GetAsset();
    ASSERT_EQ(rig.skeleton->m_Count, constant.m_HumanSkeletonIndexCount);
    // The rebuilt map pairs nodes by id: 1004 is node 4 in both skeletons, while 1024 is missing
    // from the avatar's and gives -1.
    EXPECT_EQ(4, constant.m_HumanSkeletonIndexArray[4]);
    EXPECT_EQ(-1, constant.m_HumanSkeletonIndexArray[rig.skeleton->m_Count - 1]);
}

TEST_F(AvatarTest, UnsoundStoredRigsLeaveTheAvatarWithoutARig)
{
    HumanoidConstant rig;
    Avatar& source = NewAvatar();
    source.SetAsset(rig.constant, rig.paths);
    const std::vector<uint8_t> bytes = Write(source);
    const uint32_t nodes = rig.skeleton->m_Count;
    struct Case
    {
        const char* name;
        size_t offset;
        uint32_t value;
        const char* message;
    };
    // The constant starts with its node count, followed by eight bytes per node, parent first and
    // axes index second, and then the count of ids. With 25 nodes the id count lies at 8 + 4 + 200
    // = 212, and node 2 has its parent at 28 and its axes index at 32.
    const Case cases[] = {
        {"ids fewer than nodes", kConstantOffset + 4 + 8 * nodes, nodes - 1,
         "holds 24 elements where its structure counts 25"},
        {"parent after its node", kConstantOffset + 4 + 8 * 2, 7, "a skeleton node's parent does not come before it"},
        {"axes past the count", kConstantOffset + 4 + 8 * 2 + 4, 999,
         "a skeleton node's axes index is past the axes count"},
    };
    for (const Case& c : cases)
    {
        // Starts from the intact bytes, so a case carries only its own damage.
        std::vector<uint8_t> damaged = bytes;
        PutWord(damaged, c.offset, c.value);
        LogCapture log;
        Avatar& read = Read(damaged);
        EXPECT_FALSE(read.IsValid()) << c.name;
        EXPECT_FALSE(read.IsHuman()) << c.name;
        EXPECT_TRUE(log.Contains(c.message)) << c.name << ": " << log.All();
        EXPECT_TRUE(log.Contains("is left without a rig")) << c.name;
    }
}

TEST_F(AvatarTest, AHugeStoredSizeReservesNoMoreThanTheDataCanNeed)
{
    Avatar& source = NewAvatar();
    std::vector<uint8_t> bytes = Write(source);
    // Offset 4 is m_AvatarSize, right after the four-byte length of the empty name.
    PutWord(bytes, 4, 0xFFFFFFF0u);
    LogCapture log;
    Avatar& read = Read(bytes);
    EXPECT_TRUE(read.IsValid());
    // The bound follows the data and not the stored size: for these 652 bytes it is 5216.
    EXPECT_LE(read.GetAllocator().GetLastBlockCapacity(), 8 * bytes.size());
}

// A read that leaves the avatar without a rig keeps the stored size; writing it (as a copy does) must
// not reserve that size for the default constant it writes instead.
TEST_F(AvatarTest, AnAvatarLeftWithoutARigWritesWithoutReservingItsStoredSize)
{
    HumanoidConstant rig;
    Avatar& source = NewAvatar();
    source.SetAsset(rig.constant, rig.paths);
    std::vector<uint8_t> bytes = Write(source);
    PutWord(bytes, 4, 0x7FFFFFF0u);
    // Lowers the id count by one, the first kind of damage in the refusal test above, so the read
    // leaves no rig but has already taken in the huge size.
    PutWord(bytes, kConstantOffset + 4 + 8 * rig.skeleton->m_Count, rig.skeleton->m_Count - 1);
    LogCapture log;
    Avatar& read = Read(bytes);
    ASSERT_FALSE(read.IsValid());
    const std::vector<uint8_t> written = Write(read);
    EXPECT_LE(read.GetAllocator().GetLastBlockCapacity(), 8 * bytes.size());
    EXPECT_TRUE(read.IsValid()) << "the write gave it the default constant";
    EXPECT_FALSE(Read(written).IsHuman());
}

TEST_F(AvatarTest, TheClassStartUpRegistersTheOldNamesOfTheAvatarSkeleton)
{
    // The fixture clears the field renames when the host starts, so these entries must come from
    // registering the animation classes.
    const FieldRenameSet* skeleton = FindFieldRenames("AvatarConstant", "m_AvatarSkeleton");
    const FieldRenameSet* pose = FindFieldRenames("AvatarConstant", "m_AvatarSkeletonPose");
    ASSERT_NE(nullptr, skeleton);
    ASSERT_NE(nullptr, pose);
    EXPECT_EQ(1u, skeleton->count("m_Skeleton"));
    EXPECT_EQ(1u, pose->count("m_SkeletonPose"));
}

TEST_F(AvatarTest, TheTypeTreeNamesTheSizeTheConstantAndThePathTable)
{
    Avatar& avatar = NewAvatar();
    TypeTree tree;
    GenerateTypeTree(avatar, tree);
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(child.m_Name.c_str());
    EXPECT_EQ((std::vector<std::string>{"m_Name", "m_AvatarSize", "m_Avatar", "m_TOS"}), names);
    const TypeTree* constant = FindTypeTreeChild(tree, "m_Avatar");
    ASSERT_NE(nullptr, constant);
    EXPECT_EQ("AvatarConstant", constant->m_Type);
    EXPECT_EQ(3, constant->m_Version);
    const TypeTree* map = FindTypeTreeChild(tree, "m_TOS");
    ASSERT_NE(nullptr, map);
    EXPECT_EQ("map", map->m_Type);
    // The dotted name walks down the nested children: the map's array, its pair, then the pair's
    // key or value.
    EXPECT_EQ("unsigned int", FindTypeTreeChild(tree, "m_TOS.Array.data.first")->m_Type);
    EXPECT_EQ("string", FindTypeTreeChild(tree, "m_TOS.Array.data.second")->m_Type);
    // Unlike a write, which would have given this fresh avatar a default constant.
    EXPECT_FALSE(avatar.IsValid()) << "describing the layout builds no rig";
}
