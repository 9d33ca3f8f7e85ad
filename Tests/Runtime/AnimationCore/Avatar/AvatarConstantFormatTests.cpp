/*
 * Pins the byte format of avatar constants by writing them to a buffer, reading them back into a
 * chained allocator and comparing sizes, fields and bytes. Most tests start either from a
 * default-constructed object, where the stream size is computed from constants, or from a filled
 * avatar built over the human fixture. Some edit single words in the written buffer to see how the
 * reader treats counts it did not expect. Others break a filled tree in memory and expect the
 * fault finder to name the damage. The type tree test fixes the version, names and field order
 * that stored data relies on.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/AnimationCore/Avatar/AvatarConstant.h"
#include "Runtime/AnimationCore/Blob/CopyBlob.h"
#include "Runtime/AnimationCore/Memory/ChainedAllocator.h"
#include "Tests/Runtime/AnimationCore/Human/HumanFixture.h"
#include "Tests/Runtime/AnimationCore/Support/BlobSerialize.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using namespace kinemo;

// Stream bytes of the parts of a default tree.
constexpr size_t kEmptySkeletonBytes = 12, kEmptyPoseBytes = 4, kXformBytes = 48;
// A four-byte element count followed by fifteen four-byte bone indices, 64 bytes in all.
constexpr size_t kHandBytes = 4 + 15 * 4;
// Adds up to 536 bytes: 200 before the three counted arrays of 24 elements, 300 for those arrays,
// 32 for eight four-byte values, then two flag bytes and two bytes of padding. A field added to or
// removed from the stream must change this sum.
constexpr size_t kDefaultHumanBytes =
    kXformBytes + kEmptySkeletonBytes + kEmptyPoseBytes + 2 * kHandBytes + 4 + 4 + 3 * (4 + 24 * 4) + 8 * 4 + 2 + 2;
// The terms follow the order of the fields in the type tree test below, and come to 640 bytes. An
// empty array costs its four-byte count, while an absent human or skeleton still costs its full
// default size.
constexpr size_t kDefaultConstantBytes = kEmptySkeletonBytes + 2 * kEmptyPoseBytes + 4 + kDefaultHumanBytes + 4 + 4 +
                                         4 + kXformBytes + kEmptySkeletonBytes + kEmptyPoseBytes + 4;
// Where the human bone index array starts in a Human's stream.
constexpr size_t kBoneIndexOffset = kXformBytes + kEmptySkeletonBytes + kEmptyPoseBytes + 2 * kHandBytes + 4 + 4;

// Copies the word out because a byte offset need not be aligned for a direct uint32_t read. The
// caller must keep offset + 4 within the buffer.
uint32_t WordAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    uint32_t word;
    std::memcpy(&word, bytes.data() + offset, 4);
    return word;
}

// An avatar-like constant over HumanFixture's skeleton, mapped and set up as the builder does.
struct FilledConstant : HumanFixture
{
    // Refers to the fixture's own skeleton and human rather than to copies, so a test can edit
    // those after construction and see the change through the constant.
    AvatarConstant* constant;
    FilledConstant()
    {
        MapAll();
        // Gives each node a distinct id, so that ids swapped or lost in the stream would change
        // the bytes.
        for (uint32_t i = 0; i < skeleton->m_Count; ++i)
            skeleton->m_ID[i] = 1000 + i;
        InitHumanFromPose(*human, *global);
        BuildHumanColliders(*human, *global);
        human->m_LeftHand.Set(CreateHand(chain));
        // A single recognisable entry, looked for again after the round trip. The flag below is a
        // separate field and has to be set alongside the hand.
        human->m_LeftHand->m_HandBoneIndex[4] = 3;
        human->m_HasLeftHand = true;
        xform rootX;
        rootX.t = float4(0, 1, 2, 0);
        constant = CreateAvatarConstant(skeleton, global, reference, human, nullptr, 2, rootX, chain);
    }
};

// Null pointers inside a default constant are written as default objects, so reading gives back a
// tree with those objects present. Arrays differ: an empty one is written as a zero count and
// stays null after the read.
TEST(KinemoAvatarConstantFormat, ADefaultConstantIsWrittenAndReadAsTheFullDefaultTree)
{
    AvatarConstant empty;
    std::vector<uint8_t> bytes = WriteBlobToBuffer(empty);
    EXPECT_EQ(kDefaultConstantBytes, bytes.size());
    EXPECT_TRUE(empty.m_Human.IsNull()) << "writing leaves the written object as it was";

    memory::ChainedAllocator owner(4096);
    // The root is allocated from the same allocator that the read uses for everything the root
    // points to, so both share one lifetime.
    AvatarConstant* read = AllocateBlob<AvatarConstant>(owner);
    LogCapture log;
    ASSERT_TRUE(ReadBlobFromBuffer(*read, bytes, &owner));
    EXPECT_EQ(0u, log.Count()) << log.All();
    ASSERT_FALSE(read->m_AvatarSkeleton.IsNull());
    EXPECT_EQ(0u, read->m_AvatarSkeleton->m_Count);
    EXPECT_TRUE(read->m_AvatarSkeleton->m_Node.IsNull());
    ASSERT_FALSE(read->m_DefaultPose.IsNull());
    ASSERT_FALSE(read->m_Human.IsNull());
    const Human& human = *read->m_Human;
    EXPECT_EQ(1.0f, human.m_Scale);
    EXPECT_EQ(0.5f, human.m_ArmTwist);
    EXPECT_EQ(-1, human.m_HumanBoneIndex[23]);
    ASSERT_FALSE(human.m_Skeleton.IsNull());
    EXPECT_EQ(0u, human.m_Skeleton->m_Count);
    ASSERT_FALSE(human.m_RightHand.IsNull());
    for (int b = 0; b < kHandBoneCount; ++b)
        EXPECT_EQ(-1, human.m_RightHand->m_HandBoneIndex[b]);
    EXPECT_EQ(-1, read->m_RootMotionBoneIndex);
    EXPECT_EQ(1.0f, read->m_RootMotionBoneX.q.w);
    EXPECT_FALSE(read->m_RootMotionSkeletonPose.IsNull());
    // A null result means that no fault was found; the default tree must pass the same check as a
    // real avatar.
    EXPECT_EQ(nullptr, FindAvatarConstantFault(*read));
}

// The three words are the counts of the node, id and axes arrays. The structure's own count fields
// are not written separately, or the stream would be longer than 12 bytes.
TEST(KinemoAvatarConstantFormat, AnEmptySkeletonIsThreeZeroWordsAndReadsBackWithoutArrays)
{
    Skeleton skeleton;
    std::vector<uint8_t> bytes = WriteBlobToBuffer(skeleton);
    EXPECT_EQ(std::vector<uint8_t>(12, 0), bytes);
    memory::ChainedAllocator owner(4096);
    Skeleton read;
    ASSERT_TRUE(ReadBlobFromBuffer(read, bytes, &owner));
    EXPECT_TRUE(read.m_Node.IsNull());
    EXPECT_TRUE(read.m_ID.IsNull());
    EXPECT_TRUE(read.m_AxesArray.IsNull());
}

TEST(KinemoAvatarConstantFormat, HandFlagsTakeTwoBytesAndTwoOfPadding)
{
    Human human;
    human.m_HasLeftHand = true;
    std::vector<uint8_t> bytes = WriteBlobToBuffer(human);
    ASSERT_EQ(kDefaultHumanBytes, bytes.size());
    // The last four bytes are the left flag, the right flag and two zero bytes of padding. Only
    // the left hand is marked, so the order of the flags shows as well.
    EXPECT_EQ(std::vector<uint8_t>({1, 0, 0, 0}), std::vector<uint8_t>(bytes.end() - 4, bytes.end()));
}

// A fixed array is stored with its count, so its stored length may differ from the capacity of 24.
// A smaller count is accepted and leaves the tail alone; a larger one fails the read.
TEST(KinemoAvatarConstantFormat, AShortFixedArrayFillsItsStartAndAnOverlongOneIsRefused)
{
    Human human;
    for (int b = 0; b < kHumanBoneCount; ++b)
        human.m_HumanBoneIndex[b] = b;
    std::vector<uint8_t> bytes = WriteBlobToBuffer(human);
    ASSERT_EQ(24u, WordAt(bytes, kBoneIndexOffset));
    std::vector<uint8_t> shorter = bytes;
    const uint32_t twenty = 20;
    std::memcpy(shorter.data() + kBoneIndexOffset, &twenty, 4);
    // Removes the last four elements to match the new count: with the array at offset 200, bytes
    // 284 to 299 go. Without this the reader would take the leftover elements for the next field.
    shorter.erase(shorter.begin() + kBoneIndexOffset + 4 + 20 * 4, shorter.begin() + kBoneIndexOffset + 4 + 24 * 4);

    memory::ChainedAllocator owner(4096);
    Human read;
    // Prefilled with a value that the stream does not contain, so elements 20 to 23 show that the
    // read left them untouched rather than resetting them.
    for (int b = 0; b < kHumanBoneCount; ++b)
        read.m_HumanBoneIndex[b] = 99;
    ASSERT_TRUE(ReadBlobFromBuffer(read, shorter, &owner));
    for (int b = 0; b < kHumanBoneCount; ++b)
        EXPECT_EQ(b < 20 ? b : 99, read.m_HumanBoneIndex[b]) << b;
    EXPECT_EQ(human.m_HumanBoneMass[5], read.m_HumanBoneMass[5]) << "the stream stays in step";

    std::vector<uint8_t> longer = bytes;
    const uint32_t tooMany = 25;
    // Only the count changes and no element is added. The read must fail on the count itself,
    // before anything is stored, which is why element 23 still holds its default of -1 at the end.
    std::memcpy(longer.data() + kBoneIndexOffset, &tooMany, 4);
    Human refused;
    LogCapture log;
    EXPECT_FALSE(ReadBlobFromBuffer(refused, longer, &owner));
    EXPECT_TRUE(log.Contains("\"m_HumanBoneIndex\" holds 25 elements, more than its capacity of 24")) << log.All();
    EXPECT_EQ(-1, refused.m_HumanBoneIndex[23]);
}

// Comparing the second stream with the first covers every written field at once, including those
// with no check of their own. The few direct checks guard against a loss that both writes would
// share.
TEST(KinemoAvatarConstantFormat, WriteReadWriteIsByteIdentical)
{
    FilledConstant f;
    ASSERT_NE(nullptr, f.constant);
    EXPECT_EQ(f.skeleton->m_Count, f.constant->m_HumanSkeletonIndexCount);
    EXPECT_EQ(7, f.constant->m_HumanSkeletonIndexArray[7]) << "same skeleton: the identity map";
    std::vector<uint8_t> first = WriteBlobToBuffer(*f.constant);

    memory::ChainedAllocator owner(4096);
    AvatarConstant* read = AllocateBlob<AvatarConstant>(owner);
    ASSERT_TRUE(ReadBlobFromBuffer(*read, first, &owner));
    EXPECT_EQ(nullptr, FindAvatarConstantFault(*read));
    EXPECT_EQ(3, read->m_Human->m_LeftHand->m_HandBoneIndex[4]);
    EXPECT_EQ(f.human->m_Scale, read->m_Human->m_Scale);
    EXPECT_EQ(first, WriteBlobToBuffer(*read));
}

TEST(KinemoAvatarConstantFormat, ABlobCopyMovesAsOneBlockAndWritesTheSame)
{
    FilledConstant f;
    std::vector<uint8_t> original = WriteBlobToBuffer(*f.constant);
    memory::ChainedAllocator target(4096);
    size_t size = 0;
    AvatarConstant* copy = CopyBlob(*f.constant, target, size);
    ASSERT_NE(nullptr, copy);
    // The 16 spare bytes leave room to round the start up to a 16-byte boundary. For an address
    // ending in 8 the next line skips 8 bytes; for one already aligned the outer remainder turns
    // 16 into 0.
    std::vector<uint8_t> moved(size + 16);
    void* aligned = moved.data() + (16 - reinterpret_cast<uintptr_t>(moved.data()) % 16) % 16;
    // A plain memcpy is enough because the blob's pointers are stored as offsets, which stay right
    // when the whole block moves together.
    std::memcpy(aligned, copy, size);
    EXPECT_EQ(original, WriteBlobToBuffer(*static_cast<AvatarConstant*>(aligned)));
}

// Each block builds a fresh fixture and breaks one thing, so the message can only come from that
// damage. The messages are compared word for word.
TEST(KinemoAvatarConstantFormat, UnsoundTreesAreFound)
{
    {
        FilledConstant f;
        // A parent must have a lower index than its child, so a node that names itself is already
        // a fault.
        f.skeleton->m_Node[3].m_ParentId = 3;
        EXPECT_STREQ("a skeleton node's parent does not come before it", FindAvatarConstantFault(*f.constant));
    }
    {
        FilledConstant f;
        f.skeleton->m_Node[2].m_AxesId = 40;
        EXPECT_STREQ("a skeleton node's axes index is past the axes count", FindAvatarConstantFault(*f.constant));
    }
    {
        FilledConstant f;
        f.constant->m_HumanSkeletonIndexArray[1] = 500;
        EXPECT_STREQ("a skeleton index map names a node past its skeleton", FindAvatarConstantFault(*f.constant));
    }
    {
        FilledConstant f;
        // -1 marks a bone as unmapped, which is not allowed for the head.
        f.human->m_HumanBoneIndex[kHead] = -1;
        EXPECT_STREQ("a human misses one of its required bones", FindAvatarConstantFault(*f.constant));
    }
}

TEST(KinemoAvatarConstantFormat, TheTypeTreeCarriesVersionThreeAndTheStoredNames)
{
    AvatarConstant constant;
    TypeTree tree;
    BuildBlobTypeTree(constant, tree);
    EXPECT_EQ("AvatarConstant", tree.m_Type);
    EXPECT_EQ(3, tree.m_Version);
    const char* names[] = {"m_AvatarSkeleton",
                           "m_AvatarSkeletonPose",
                           "m_DefaultPose",
                           "m_SkeletonNameIDArray",
                           "m_Human",
                           "m_HumanSkeletonIndexArray",
                           "m_HumanSkeletonReverseIndexArray",
                           "m_RootMotionBoneIndex",
                           "m_RootMotionBoneX",
                           "m_RootMotionSkeleton",
                           "m_RootMotionSkeletonPose",
                           "m_RootMotionSkeletonIndexArray"};
    // Stops the test on a different count, since the loop below would otherwise index past the end
    // of the names.
    ASSERT_EQ(12u, tree.m_Children.size());
    size_t i = 0;
    for (const TypeTree& child : tree.m_Children)
        EXPECT_EQ(names[i++], child.m_Name);
    // The "data" step in the path passes through the offset pointer to the human it refers to.
    const TypeTree* bones = FindTypeTreeChild(tree, "m_Human.data.m_HumanBoneIndex");
    ASSERT_NE(nullptr, bones);
    EXPECT_EQ("staticvector", bones->m_Type);
    const TypeTree* flag = FindTypeTreeChild(tree, "m_Human.data.m_HasRightHand");
    ASSERT_NE(nullptr, flag);
    EXPECT_EQ(1, flag->m_ByteSize);
    EXPECT_EQ(1, FindTypeTreeChild(tree, "m_Human")->m_Version);
}
} // namespace
