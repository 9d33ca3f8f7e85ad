/*
 * Checks that copying a blob gathers a structure and everything it points to into one block that
 * can be moved with a plain memory copy. A skeleton scattered over a chained allocator is copied
 * to the heap, moved byte for byte, and copied again into fixed buffers. One helper compares each
 * result with the source. The copy reports its size through a reference argument, and callers rely
 * on that size both to move the block and to allocate a large enough buffer.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/AnimationCore/Blob/CopyBlob.h"
#include "Runtime/AnimationCore/Memory/ChainedAllocator.h"
#include "Runtime/AnimationCore/Memory/InPlaceAllocator.h"
#include "Runtime/AnimationCore/Memory/KinemoAllocator.h"
#include "Runtime/AnimationCore/Skeleton/Skeleton.h"
#include "Runtime/AnimationCore/Values/ValueArray.h"

namespace
{
using namespace kinemo;

// Three nodes with ids and two axes records: arrays of 4- and 16-byte elements.
struct SkeletonFixture
{
    // Must be declared before the skeleton, whose initializer allocates from it.
    memory::ChainedAllocator chain{4096};
    Skeleton* skeleton = CreateSkeleton(3, 2, chain);

    SkeletonFixture()
    {
        for (uint32_t i = 0; i < 3; ++i)
        {
            skeleton->m_Node[i].m_ParentId = static_cast<int32_t>(i) - 1;
            skeleton->m_ID[i] = 100 + i;
        }
        skeleton->m_Node[1].m_AxesId = 0;
        skeleton->m_AxesArray[0].m_Length = 2.5f;
        skeleton->m_AxesArray[0].m_PreQ = float4(0.5f, 0.5f, 0.5f, 0.5f);
        // Fields of the second record are set too, because a wrong stride between records would
        // only show from index 1 on.
        skeleton->m_AxesArray[1].m_Type = kAxesTwistAfterSwing;
        skeleton->m_AxesArray[1].m_Limit.m_Min = float4(-1, -2, -3, 0);
    }
};

// Works only for copies of the fixture's skeleton: it reads two axes records and compares one
// limit with a literal -2. A failed ASSERT returns from this helper alone, so the calling test
// carries on.
void ExpectSameSkeleton(const Skeleton& expected, const Skeleton& actual)
{
    ASSERT_EQ(expected.m_Count, actual.m_Count);
    for (uint32_t i = 0; i < expected.m_Count; ++i)
    {
        EXPECT_EQ(expected.m_Node[i].m_ParentId, actual.m_Node[i].m_ParentId);
        EXPECT_EQ(expected.m_Node[i].m_AxesId, actual.m_Node[i].m_AxesId);
        EXPECT_EQ(expected.m_ID[i], actual.m_ID[i]);
    }
    ASSERT_EQ(expected.m_AxesCount, actual.m_AxesCount);
    EXPECT_EQ(expected.m_AxesArray[0].m_Length, actual.m_AxesArray[0].m_Length);
    EXPECT_EQ(expected.m_AxesArray[0].m_PreQ.y, actual.m_AxesArray[0].m_PreQ.y);
    // The second record sits one structure further on: the blob keeps the records' 16-byte stride.
    EXPECT_EQ(expected.m_AxesArray[1].m_Type, actual.m_AxesArray[1].m_Type);
    EXPECT_EQ(-2.0f, actual.m_AxesArray[1].m_Limit.m_Min.y);
    // The axes records hold float4 values, so the array must keep its 16-byte alignment inside the
    // block.
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(actual.m_AxesArray.Get()) % 16);
}

TEST(KinemoCopyBlob, ACopyIsOneContiguousAllocationThatReadsTheSame)
{
    SkeletonFixture fixture;
    memory::KinemoAllocator heap(kMemAnimation);
    size_t size = 0;
    Skeleton* copy = CopyBlob(*fixture.skeleton, heap, size);
    ASSERT_NE(nullptr, copy);
    ExpectSameSkeleton(*fixture.skeleton, *copy);
    const char* begin = reinterpret_cast<const char*>(copy);
    // Every array must lie between the start of the block and its reported size. A pointer left at
    // the source would fall outside that range.
    for (const void* target : {static_cast<const void*>(copy->m_Node.Get()), static_cast<const void*>(copy->m_ID.Get()),
                               static_cast<const void*>(copy->m_AxesArray.Get())})
    {
        EXPECT_GE(static_cast<const char*>(target), begin);
        EXPECT_LT(static_cast<const char*>(target), begin + size);
    }
    // A size in whole 16-byte units lets the buffer below be a vector of float4 with no bytes cut
    // off by the division.
    EXPECT_EQ(0u, size % 16);

    // Moved byte for byte, the copy still reads the same through every offset.
    std::vector<float4> moved(size / sizeof(float4));
    std::memcpy(static_cast<void*>(moved.data()), static_cast<const void*>(copy), size);
    // One call frees the root and its arrays together. It comes before the comparison so that the
    // moved skeleton cannot be relying on the block it was copied from.
    heap.Deallocate(copy);
    ExpectSameSkeleton(*fixture.skeleton, *reinterpret_cast<Skeleton*>(moved.data()));
}

// With no array to append, the block holds only the root, and the null array stays null instead of
// pointing at an empty range.
TEST(KinemoCopyBlob, AnAllEmptyRootCopiesToSixteenBytes)
{
    ValueArrayConstant empty;
    memory::KinemoAllocator heap(kMemAnimation);
    size_t size = 0;
    ValueArrayConstant* copy = CopyBlob(empty, heap, size);
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(16u, size);
    EXPECT_TRUE(copy->m_ValueArray.IsNull());
    heap.Deallocate(copy);
}

TEST(KinemoCopyBlob, AFailedInPlaceCopyReportsTheSizeToGrowTo)
{
    SkeletonFixture fixture;
    // Large enough for no more than part of the blob, so the copy must return null. The required
    // size is still written, which is what makes a retry possible.
    alignas(16) char small[32];
    memory::InPlaceAllocator tooSmall(small, sizeof(small));
    size_t size = 0;
    EXPECT_EQ(nullptr, CopyBlob(*fixture.skeleton, tooSmall, size));
    ASSERT_GT(size, sizeof(small));

    std::vector<float4> buffer(size / sizeof(float4));
    memory::InPlaceAllocator fits(buffer.data(), size);
    size_t again = 0;
    Skeleton* copy = CopyBlob(*fixture.skeleton, fits, again);
    // The blob starts exactly at the buffer's first byte. The vector owns the memory, so the copy
    // is not deallocated.
    ASSERT_EQ(static_cast<void*>(buffer.data()), static_cast<void*>(copy));
    EXPECT_EQ(size, again);
    ExpectSameSkeleton(*fixture.skeleton, *copy);
}
} // namespace
