/*
 * Tests the header stored in front of each allocation and the two allocators that sit directly on
 * the system heap. The header tests check the raw words, then read the size and raw pointer back
 * from the caller's pointer. The default allocator tests follow blocks through allocate,
 * reallocate and free, comparing ownership, byte counters and bookkeeping memory after the steps.
 * A second allocator instance supplies blocks that the first must not claim. The new/delete
 * allocator is checked for ownership and alignment while its counters stay at zero.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "Runtime/Foundation/Memory/AllocationHeader.h"
#include "Runtime/Foundation/Memory/IphoneNewLabelAllocator.h"
#include "Runtime/Foundation/Memory/LowLevelAllocator.h"
#include "Runtime/Foundation/Memory/NorvoDefaultAllocator.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

TEST(MemoryAllocationHeader, PaddingWordsAndPointerForAlignedRawBlock)
{
    // Aligned to 64 so that a block's alignment depends on the case's offset alone.
    alignas(64) unsigned char raw[128] = {};
    struct Case
    {
        // Padding is what brings the address after the 4-byte header onto the alignment. At offset
        // 4 with alignment 16, 4 + 8 + 4 = 16, so the padding is 8; at offset 12 the header alone
        // reaches 16 and none is needed.
        size_t offset;
        int align;
        size_t padding;
    } cases[] = {{0, 16, 12}, {4, 16, 8}, {12, 16, 0}, {0, 32, 28}, {28, 32, 0}, {8, 4, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.offset * 100 + c.align);
        // Refills the buffer with a non-zero pattern so that words left from the previous case
        // cannot satisfy the checks.
        memset(raw, 0xEE, sizeof(raw));
        unsigned char* block = raw + c.offset;
        EXPECT_EQ(AllocationHeader::GetPadding(block, c.align), c.padding);
        void* ptr = AllocationHeader::Set(block, 100, c.align);
        EXPECT_EQ(ptr, block + c.padding + 4);
        EXPECT_EQ((uintptr_t)ptr % c.align, 0u);
        uint32_t word;
        memcpy(&word, block + c.padding, 4);
        // The size sits above a flag bit that tells whether padding precedes the header: 100 gives
        // 201 with padding and 200 without.
        EXPECT_EQ(word, (100u << 1) | (c.padding ? 1u : 0u));
        // Without padding there is no padding word; the bytes before the header lie outside the
        // block.
        if (c.padding)
        {
            uint32_t paddingWord;
            memcpy(&paddingWord, block + c.padding - 4, 4);
            EXPECT_EQ(paddingWord, c.padding);
        }
        EXPECT_EQ(AllocationHeader::GetRequestedSize(ptr), 100u);
        // Going back to the raw block needs the flag and, if set, the padding word, so this checks
        // both together.
        EXPECT_EQ(AllocationHeader::GetRawPointer(ptr), block);
    }
    // The documented case: padding 12 at raw + 8, header at raw + 12, caller gets raw + 16.
    AllocationHeader::Set(raw, 7, 16);
    uint32_t words[4];
    memcpy(words, raw, sizeof(words));
    EXPECT_EQ(words[2], 12u);
    EXPECT_EQ(words[3], (7u << 1) | 1u);
}

TEST(MemoryDefaultAllocator, OwnershipSizeAndCounters)
{
    NorvoDefaultAllocator<LowLevelAllocator> allocator("TEST_DEFAULT");
    NorvoDefaultAllocator<LowLevelAllocator> other("TEST_OTHER");
    void* a = allocator.Allocate(100, 16);
    void* b = allocator.Allocate(3000, 64);
    ASSERT_TRUE(a && b);
    EXPECT_EQ((uintptr_t)b % 64, 0u);
    EXPECT_TRUE(allocator.Contains(a));
    EXPECT_TRUE(allocator.Contains(b));
    EXPECT_FALSE(other.Contains(a));
    EXPECT_EQ(allocator.GetAllocationHeader(a), a);
    EXPECT_EQ(allocator.GetPtrSize(b), 3000u);
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 3100u);
    // Each block is counted with 19 bytes of overhead whatever its alignment, so the total here is
    // 3100 + 38 = 3138.
    EXPECT_EQ(allocator.GetReservedSizeTotal(), 3100u + 2 * 19);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 2);
    // Strictly greater, because the structure that records owned pointers is counted on top of the
    // per-block overhead.
    EXPECT_GT(allocator.GetBookKeepingMemory(), 2u * 19);

    allocator.Deallocate(a);
    EXPECT_FALSE(allocator.Contains(a));
    EXPECT_TRUE(allocator.Contains(b));
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 3000u);
    // The peak keeps the highest total, 100 + 3000, after the current size has dropped.
    EXPECT_EQ(allocator.GetPeakAllocatedSize(), 3100u);
    size_t bookKeepingWithB = allocator.GetBookKeepingMemory();
    allocator.Deallocate(b);
    // Freeing null must change nothing; the zero totals below would expose a counter that went
    // down once too often.
    allocator.Deallocate(nullptr);
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 0u);
    // A leaf takes 16 * 4 + 4 = 68 bytes, so freeing b lowers the bookkeeping by 19 + 68 = 87.
    EXPECT_EQ(allocator.GetReservedSizeTotal(), 0u);
    // b's emptied leaf (16 words and a counter) was returned with it; the upper levels stay.
    EXPECT_EQ(bookKeepingWithB - allocator.GetBookKeepingMemory(), 19u + 68u);
}

TEST(MemoryDefaultAllocator, ReallocKeepsContentAcrossPaddingChange)
{
    NorvoDefaultAllocator<LowLevelAllocator> allocator("TEST_DEFAULT");
    // With a larger alignment the padding can differ more between the old and new raw block, and
    // the content then has to be shifted to the new start.
    for (int align : {16, 32, 128})
    {
        SCOPED_TRACE(align);
        unsigned char* ptr = static_cast<unsigned char*>(allocator.Allocate(40, align));
        for (int i = 0; i < 40; ++i)
            ptr[i] = (unsigned char)i;
        // Growing a lot makes the system heap move the block; the padding then differs.
        for (size_t size : {64u, 100000u, 2000000u, 24u})
        {
            ptr = static_cast<unsigned char*>(allocator.Reallocate(ptr, size, align));
            ASSERT_NE(ptr, nullptr);
            EXPECT_EQ((uintptr_t)ptr % align, 0u);
            EXPECT_TRUE(allocator.Contains(ptr));
            EXPECT_EQ(allocator.GetPtrSize(ptr), size);
            // Compares 24 bytes because that is the smallest size in the series; later bytes need
            // not survive the final shrink.
            for (int i = 0; i < 24; ++i)
                ASSERT_EQ(ptr[i], i);
        }
        allocator.Deallocate(ptr);
    }
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 0u);
    EXPECT_EQ(allocator.GetNumberOfAllocations(), 0);
}

// The alignment room after a block is the sanitizer's to watch: a write one byte past the requested
// size is reported, after an allocation and after a move by Reallocate alike.
TEST(MemoryDefaultAllocator, TheSanitizerSeesTheEndOfTheRequestedSize)
{
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "this build has no AddressSanitizer";
#else
    NorvoDefaultAllocator<LowLevelAllocator> allocator("TEST_DEFAULT");
    // Sizes 1 and 5 end inside an 8-byte sanitizer granule, 40 ends exactly on one, so both kinds
    // of block end are covered.
    for (int align : {16, 32})
        for (size_t size : {1u, 5u, 40u})
        {
            SCOPED_TRACE(testing::Message() << "align " << align << ", size " << size);
            char* ptr = static_cast<char*>(allocator.Allocate(size, align));
            // Null means that no byte in the range is poisoned, so the whole requested size is
            // usable.
            EXPECT_EQ(__asan_region_is_poisoned(ptr, size), nullptr);
            EXPECT_TRUE(__asan_address_is_poisoned(ptr + size));
            ptr = static_cast<char*>(allocator.Reallocate(ptr, size + 100000, align));
            EXPECT_EQ(__asan_region_is_poisoned(ptr, size + 100000), nullptr);
            EXPECT_TRUE(__asan_address_is_poisoned(ptr + size + 100000));
            allocator.Deallocate(ptr);
        }
#endif
}

TEST(MemoryDefaultAllocator, RefusesSizesTheHeaderCannotHold)
{
    NorvoDefaultAllocator<LowLevelAllocator> allocator("TEST_DEFAULT");
    // The header keeps the size shifted left by one in 32 bits. 0x80000000 is the first size whose
    // top bit would be lost, so it has to be refused.
    EXPECT_EQ(allocator.Allocate(0x80000000u, 16), nullptr);
    void* ptr = allocator.Allocate(8, 16);
    EXPECT_EQ(allocator.Reallocate(ptr, 0x80000000u, 16), nullptr);
    // A refused Reallocate leaves the old block valid and owned, so the caller still has to free
    // it.
    EXPECT_TRUE(allocator.Contains(ptr));
    allocator.Deallocate(ptr);
}

TEST(MemoryNewDeleteAllocator, SystemHeapWithoutCounters)
{
    IphoneNewLabelAllocator allocator;
    EXPECT_STREQ(allocator.GetName(), "IOS new_delete");
    void* ptr = allocator.Allocate(100, 16);
    void* wide = allocator.Allocate(100, 256);
    EXPECT_EQ((uintptr_t)wide % 256, 0u);
    EXPECT_TRUE(allocator.Contains(ptr));
    EXPECT_GE(allocator.GetMallocSize(ptr), 100u);
    int onStack = 0;
    // A stack address was not handed out by any heap, so Contains must say no.
    EXPECT_FALSE(allocator.Contains(&onStack));
    ptr = allocator.Reallocate(ptr, 5000, 16);
    EXPECT_TRUE(allocator.Contains(ptr));
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 0u);
    EXPECT_EQ(allocator.GetReservedSizeTotal(), 0u);
    EXPECT_EQ(allocator.GetPeakAllocatedSize(), 0u);
    allocator.Deallocate(ptr);
    allocator.Deallocate(wide);
    EXPECT_FALSE(allocator.Contains(ptr));
}

TEST(MemoryAllocatorIdentity, IdentifiersIncrease)
{
    IphoneNewLabelAllocator first;
    IphoneNewLabelAllocator second;
    EXPECT_GT(first.GetAllocatorIdentifier(), 0);
    // Identifiers are handed out in order of construction, so nothing may take one between these
    // two declarations.
    EXPECT_EQ(second.GetAllocatorIdentifier(), first.GetAllocatorIdentifier() + 1);
}

TEST(MemoryDefaultAllocator, TryDeallocateFreesOnlyOwnBlocks)
{
    NorvoDefaultAllocator<LowLevelAllocator> allocator("TEST_DEFAULT");
    NorvoDefaultAllocator<LowLevelAllocator> other("TEST_OTHER");
    void* mine = allocator.Allocate(64, 16);
    void* theirs = other.Allocate(64, 16);
    size_t bookKeeping = allocator.GetBookKeepingMemory();
    // A refused free must leave both sides untouched: the other allocator still owns its block,
    // and this one's counters and bookkeeping stay the same.
    EXPECT_FALSE(allocator.TryDeallocate(theirs));
    EXPECT_TRUE(other.Contains(theirs));
    EXPECT_EQ(allocator.GetAllocatedMemorySize(), 64u);
    EXPECT_EQ(allocator.GetBookKeepingMemory(), bookKeeping);

    // The lone block's leaf empties with every free and is needed again by the next allocation.
    for (int i = 0; i < 3; ++i)
    {
        size_t withBlock = allocator.GetBookKeepingMemory();
        EXPECT_TRUE(allocator.TryDeallocate(mine));
        EXPECT_EQ(withBlock - allocator.GetBookKeepingMemory(), 19u + 68u);
        EXPECT_FALSE(allocator.Contains(mine));
        // The pointer is no longer recorded, so a second free is refused instead of reaching the
        // system heap.
        EXPECT_FALSE(allocator.TryDeallocate(mine));
        EXPECT_EQ(allocator.GetAllocatedMemorySize(), 0u);
        EXPECT_EQ(allocator.GetNumberOfAllocations(), 0);
        // The new block may have another address, so mine is taken afresh for the next round.
        mine = allocator.Allocate(64, 16);
        EXPECT_TRUE(allocator.Contains(mine));
    }
    EXPECT_TRUE(allocator.TryDeallocate(mine));
    EXPECT_TRUE(other.TryDeallocate(theirs));
    EXPECT_EQ(other.GetReservedSizeTotal(), 0u);
}
