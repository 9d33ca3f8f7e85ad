/*
 * Tests how blobs pass through the serializer, mostly with one small skeleton written to a byte
 * buffer. An intact buffer must read back in full, with its arrays placed in the allocator given
 * to the read. Buffers with an overwritten count, or a read without an allocator, must fail with a
 * logged message and leave the affected array null. The last test looks at the type trees built
 * for a skeleton and a controller, whose paths show how vectors and offset pointers nest.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/AnimationCore/Controller/ControllerConstant.h"
#include "Runtime/AnimationCore/Memory/ChainedAllocator.h"
#include "Runtime/AnimationCore/Skeleton/Skeleton.h"
#include "Tests/Runtime/AnimationCore/Support/BlobSerialize.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using namespace kinemo;

// The parents form a chain of -1, 0, 1 and the ids are 7, 14 and 21, so each element can be told
// apart after a read. The second axes record is the one filled in, which also tests the step from
// one record to the next. The skeleton lives as long as the allocator passed in.
Skeleton* MakeSkeleton(memory::Allocator& allocator)
{
    Skeleton* skeleton = CreateSkeleton(3, 2, allocator);
    for (uint32_t i = 0; i < 3; ++i)
    {
        skeleton->m_Node[i].m_ParentId = static_cast<int32_t>(i) - 1;
        skeleton->m_ID[i] = 7 * (i + 1);
    }
    skeleton->m_Node[2].m_AxesId = 1;
    skeleton->m_AxesArray[1].m_Type = kAxesSwingAfterTwist;
    skeleton->m_AxesArray[1].m_Limit.m_Max = float4(0.5f, 1, 2, 0);
    return skeleton;
}

TEST(KinemoBlobTransfer, ASkeletonReadsBackIntoTheOwnersAllocator)
{
    memory::ChainedAllocator source(4096);
    std::vector<uint8_t> bytes = WriteBlobToBuffer(*MakeSkeleton(source));

    memory::ChainedAllocator owner(4096);
    Skeleton* copy = AllocateBlob<Skeleton>(owner);
    LogCapture log;
    ASSERT_TRUE(ReadBlobFromBuffer(*copy, bytes, &owner));
    EXPECT_EQ(0u, log.Count()) << log.All();
    ASSERT_EQ(3u, copy->m_Count);
    EXPECT_EQ(1, copy->m_Node[2].m_ParentId);
    EXPECT_EQ(1, copy->m_Node[2].m_AxesId);
    EXPECT_EQ(21u, copy->m_ID[2]);
    ASSERT_EQ(2u, copy->m_AxesCount);
    EXPECT_EQ(uint32_t(kAxesSwingAfterTwist), copy->m_AxesArray[1].m_Type);
    EXPECT_EQ(2.0f, copy->m_AxesArray[1].m_Limit.m_Max.z);
    // The root and its three arrays all fit into the first 4096-byte block, so a second block
    // would mean that the read took more memory than it needs.
    EXPECT_EQ(1u, owner.GetBlockCount());
}

TEST(KinemoBlobTransfer, ACountBeyondTheBytesLeftFailsTheReadAndAllocatesNothing)
{
    memory::ChainedAllocator source(4096);
    std::vector<uint8_t> bytes = WriteBlobToBuffer(*MakeSkeleton(source));
    // 268435456 elements, far more than the remaining bytes could hold. The count has to be
    // checked against the bytes left before memory is requested for it.
    const uint32_t huge = 0x10000000;
    std::memcpy(bytes.data(), &huge, 4); // the node vector's size comes first

    memory::ChainedAllocator owner(4096);
    Skeleton copy;
    LogCapture log;
    EXPECT_FALSE(ReadBlobFromBuffer(copy, bytes, &owner));
    EXPECT_TRUE(log.Contains("\"m_Node\" claims 268435456 elements")) << log.All();
    // The root is a local here, so any block would have come from the array whose count was
    // refused.
    EXPECT_EQ(0u, owner.GetBlockCount());
    EXPECT_TRUE(copy.m_Node.IsNull());
}

// Nodes and ids share one count in the structure, while the stream stores a size for each vector.
// The node vector comes first and sets the count to 3, so an id vector of size 2 contradicts it.
TEST(KinemoBlobTransfer, ASharedCountThatDisagreesFailsTheRead)
{
    memory::ChainedAllocator source(4096);
    std::vector<uint8_t> bytes = WriteBlobToBuffer(*MakeSkeleton(source));
    const uint32_t two = 2;
    // The offset is 28: four bytes for the node count, then three nodes of eight bytes each.
    std::memcpy(bytes.data() + 4 + 3 * 8, &two, 4); // the id vector's size, after three nodes

    memory::ChainedAllocator owner(4096);
    Skeleton copy;
    LogCapture log;
    EXPECT_FALSE(ReadBlobFromBuffer(copy, bytes, &owner));
    EXPECT_TRUE(log.Contains("\"m_ID\" holds 2 elements where its structure counts 3")) << log.All();
    EXPECT_TRUE(copy.m_ID.IsNull());
}

// The arrays need memory that the reader cannot provide itself, so even a valid buffer is refused
// and the structure stays empty.
TEST(KinemoBlobTransfer, ReadingWithoutAnAllocatorIsRefused)
{
    memory::ChainedAllocator source(4096);
    std::vector<uint8_t> bytes = WriteBlobToBuffer(*MakeSkeleton(source));
    Skeleton copy;
    LogCapture log;
    EXPECT_FALSE(ReadBlobFromBuffer(copy, bytes, nullptr));
    EXPECT_TRUE(log.Contains("without an allocator")) << log.All();
    EXPECT_TRUE(copy.m_Node.IsNull());
}

TEST(KinemoBlobTransfer, TypeTreesNameVectorsAndOffsetPointers)
{
    Skeleton skeleton;
    TypeTree tree;
    BuildBlobTypeTree(skeleton, tree);
    const TypeTree* nodes = FindTypeTreeChild(tree, "m_Node");
    ASSERT_NE(nullptr, nodes);
    EXPECT_EQ("vector", nodes->m_Type);
    // A vector's elements sit under an "Array" level, and "data" describes one element.
    const TypeTree* element = FindTypeTreeChild(*nodes, "Array.data");
    ASSERT_NE(nullptr, element);
    EXPECT_EQ("Node", element->m_Type);
    ASSERT_NE(nullptr, FindTypeTreeChild(*element, "m_AxesId"));
    const TypeTree* ids = FindTypeTreeChild(tree, "m_ID.Array.data");
    ASSERT_NE(nullptr, ids);
    EXPECT_EQ("unsigned int", ids->m_Type);
    // The count is left out of the type tree because the sizes of the vectors already carry it.
    EXPECT_EQ(nullptr, FindTypeTreeChild(tree, "m_Count"));

    ControllerConstant controller;
    TypeTree controllerTree;
    BuildBlobTypeTree(controller, controllerTree);
    const TypeTree* values = FindTypeTreeChild(controllerTree, "m_Values");
    ASSERT_NE(nullptr, values);
    EXPECT_EQ("OffsetPtr", values->m_Type);
    const TypeTree* data = FindTypeTreeChild(*values, "data");
    ASSERT_NE(nullptr, data);
    EXPECT_EQ("ValueArrayConstant", data->m_Type);
    // The first "data" is the vector's element, an offset pointer, and the second is the layer it
    // points to.
    const TypeTree* layer = FindTypeTreeChild(controllerTree, "m_LayerArray.Array.data.data");
    ASSERT_NE(nullptr, layer);
    EXPECT_EQ("LayerConstant", layer->m_Type);
}
} // namespace
