/*
 * Exercises the three allocators through the addresses they return and the counters they expose.
 * The chained one hands out memory from the last block of a chain and opens another when a request
 * does not fit; the in-place one cuts pieces from a caller's buffer and answers null when it is
 * full. The heap one must be paired with Deallocate. Sizes are small, so each expected offset can
 * be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "Runtime/AnimationCore/Memory/ChainedAllocator.h"
#include "Runtime/AnimationCore/Memory/InPlaceAllocator.h"
#include "Runtime/AnimationCore/Memory/KinemoAllocator.h"

using kinemo::memory::ChainedAllocator;
using kinemo::memory::InPlaceAllocator;
using kinemo::memory::KinemoAllocator;

namespace
{
// Integer addresses allow the modulo test for alignment and offsets between separately returned
// pointers.
uintptr_t Address(const void* p)
{
    return reinterpret_cast<uintptr_t>(p);
}

TEST(KinemoChainedAllocator, BlocksAreSixteenByteAlignedAndFilledInOrder)
{
    ChainedAllocator chain(64);
    void* first = chain.Allocate(10, 4);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(0u, Address(first) % 16);
    EXPECT_EQ(chain.GetLastBlockData(), first);
    // The cursor stands at 10 and is rounded up to the next multiple of 8, which is 16.
    void* second = chain.Allocate(8, 8);
    EXPECT_EQ(Address(first) + 16, Address(second));
    EXPECT_EQ(1u, chain.GetBlockCount());
}

TEST(KinemoChainedAllocator, SizeZeroAnswersTheAlignedPositionAndMovesOnlyToIt)
{
    ChainedAllocator chain(64);
    char* start = static_cast<char*>(chain.Allocate(3, 1));
    // The cursor goes from 3 to 16 and stays there, so a following request could receive this same
    // address.
    void* empty = chain.Allocate(0, 16);
    EXPECT_EQ(Address(start) + 16, Address(empty));
    EXPECT_EQ(empty, chain.GetCurrentPosition());
}

TEST(KinemoChainedAllocator, ARequestAboveTheBlockSizeOpensABlockOfExactlyThatSize)
{
    ChainedAllocator chain(64);
    void* small = chain.Allocate(8, 4);
    void* large = chain.Allocate(100, 4);
    // 100 bytes exceed the block size of 64, so the new block gets the request's size and is full
    // at once.
    EXPECT_EQ(2u, chain.GetBlockCount());
    EXPECT_EQ(100u, chain.GetLastBlockCapacity());
    EXPECT_EQ(chain.GetLastBlockData(), large);
    // The rest of the first block is never used again: the full large block is followed by a new one.
    void* next = chain.Allocate(4, 4);
    EXPECT_EQ(3u, chain.GetBlockCount());
    EXPECT_EQ(chain.GetLastBlockData(), next);
    // Four bytes would still have fitted behind the first eight, but only the last block is
    // searched.
    EXPECT_NE(Address(small) + 8, Address(next));
}

TEST(KinemoChainedAllocator, AFullBlockOpensANewOneOfTheBlockSize)
{
    ChainedAllocator chain(32);
    chain.Allocate(30, 1);
    // Position 30 aligns to 32, the end of the block, so even though two bytes are left the
    // request needs a new block.
    void* next = chain.Allocate(8, 4);
    EXPECT_EQ(2u, chain.GetBlockCount());
    EXPECT_EQ(32u, chain.GetLastBlockCapacity());
    EXPECT_EQ(chain.GetLastBlockData(), next);
}

TEST(KinemoChainedAllocator, ReserveZeroChangesNothing)
{
    ChainedAllocator chain(64);
    // Null here means that nothing was reserved, not that an allocation failed; no block is opened
    // on an empty chain.
    EXPECT_EQ(nullptr, chain.Reserve(0));
    EXPECT_EQ(0u, chain.GetBlockCount());
    chain.Allocate(4, 4);
    const void* position = chain.GetCurrentPosition();
    EXPECT_EQ(nullptr, chain.Reserve(0));
    EXPECT_EQ(position, chain.GetCurrentPosition());
    EXPECT_EQ(1u, chain.GetBlockCount());
}

TEST(KinemoChainedAllocator, ReserveOnAnEmptyChainMakesABlockTheBlobFillsExactly)
{
    ChainedAllocator chain(4096);
    // On an empty chain the block takes the reserved size, 48, rather than the 4096 passed to the
    // constructor. The two allocations below then fill it exactly, 32 + 16.
    ASSERT_NE(nullptr, chain.Reserve(48));
    EXPECT_EQ(48u, chain.GetLastBlockCapacity());
    void* a = chain.Allocate(32, 16);
    void* b = chain.Allocate(16, 16);
    EXPECT_EQ(chain.GetLastBlockData(), a);
    EXPECT_EQ(Address(a) + 32, Address(b));
    EXPECT_EQ(1u, chain.GetBlockCount());
}

TEST(KinemoChainedAllocator, ReserveOnAChainAppendsAtLeastABlockSize)
{
    ChainedAllocator chain(64);
    chain.Allocate(4, 4);
    // The first block has 60 bytes free, yet Reserve still appends, and it raises 16 to the block
    // size of 64. The cursor moves to the new block at once.
    chain.Reserve(16);
    EXPECT_EQ(2u, chain.GetBlockCount());
    EXPECT_EQ(64u, chain.GetLastBlockCapacity());
    EXPECT_EQ(chain.GetLastBlockData(), chain.GetCurrentPosition());
}

TEST(KinemoChainedAllocator, ResetFreesEverythingAndTheNextAllocationStartsANewChain)
{
    ChainedAllocator chain(64);
    // Resetting a chain without blocks must be harmless.
    chain.Reset();
    EXPECT_EQ(0u, chain.GetBlockCount());
    chain.Allocate(100, 4);
    chain.Allocate(10, 4);
    chain.Reset();
    EXPECT_EQ(0u, chain.GetBlockCount());
    EXPECT_EQ(nullptr, chain.GetCurrentPosition());
    chain.Allocate(4, 4);
    EXPECT_EQ(1u, chain.GetBlockCount());
    // The oversized block of 100 leaves no trace: the new chain starts at the constructor's block
    // size again.
    EXPECT_EQ(64u, chain.GetLastBlockCapacity());
}

TEST(KinemoInPlaceAllocator, AnAllocationEndingAtTheBufferEndFitsAndOneByteMoreDoesNot)
{
    // The buffer itself must be 16-byte aligned, otherwise the padding, and with it the offsets
    // expected below, would vary.
    alignas(16) char buffer[64];
    InPlaceAllocator inPlace(buffer, sizeof(buffer));
    EXPECT_EQ(buffer, inPlace.Allocate(10, 1));
    // Position 10 aligns to 16, and 16 + 48 = 64 ends exactly at the buffer's end.
    void* rest = inPlace.Allocate(48, 16);
    EXPECT_EQ(buffer + 16, rest);
    EXPECT_EQ(buffer + 64, inPlace.GetCurrentPosition());

    InPlaceAllocator tooSmall(buffer, sizeof(buffer));
    tooSmall.Allocate(16, 1);
    // 16 + 49 = 65 is one byte too many. The failed request must leave the cursor at 16.
    EXPECT_EQ(nullptr, tooSmall.Allocate(49, 16));
    EXPECT_EQ(buffer + 16, tooSmall.GetCurrentPosition());
}

TEST(KinemoAllocator, AllocationsAreLabelledAndAligned)
{
    KinemoAllocator allocator(kMemAnimation);
    // Alignment 4 is requested, but the block comes back aligned to 16.
    void* memory = allocator.Allocate(40, 4);
    ASSERT_NE(nullptr, memory);
    EXPECT_EQ(0u, Address(memory) % 16);
    allocator.Deallocate(memory);
    // Deallocating null is allowed and does nothing.
    allocator.Deallocate(nullptr);
}
} // namespace
