/*
 * Tests a heap that carves small blocks out of 1 MB pools and gives big requests their own
 * low-level block. The fixture starts each test with an empty heap; the tests then steer requests
 * into pools or the large list by size and watch pool count, reserved bytes and requested bytes.
 * Requests below a quarter of a pool may open a new pool, while bigger ones use an existing pool
 * with room or become large blocks. The low-memory test swaps in a low-level allocator with a size
 * limit, whose static state it resets around its use.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Runtime/Foundation/Memory/DynamicHeapAllocatorImpl.h"
#include "Runtime/Foundation/Memory/LowLevelAllocator.h"
#include "Tests/Support/LogCapture.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

// Low-level allocator that refuses blocks above a limit and records the sizes asked for.
struct LimitedLowLevel
{
    // The heap takes the low-level allocator as a type and calls static functions, so limit and
    // log are static too and shared by every heap of that type.
    static size_t limit;
    static std::vector<size_t> requests;
    static void* Malloc(size_t size)
    {
        // Recorded before the limit is checked, so refused attempts appear in the list as well.
        requests.push_back(size);
        return size > limit ? nullptr : LowLevelAllocator::Malloc(size);
    }
    // Passes straight through: neither limited nor recorded.
    static void* Realloc(void* block, size_t size) { return LowLevelAllocator::Realloc(block, size); }
    static void Free(void* block) { LowLevelAllocator::Free(block); }
};
// The largest size_t, so nothing is refused until a test lowers it.
size_t LimitedLowLevel::limit = SIZE_MAX;
std::vector<size_t> LimitedLowLevel::requests;

namespace
{
typedef DynamicHeapAllocator<LowLevelAllocator> Heap;
const size_t kPool = 1048576;

class MemoryDynamicHeap : public ::testing::Test
{
  protected:
    Heap heap{kPool, 0, true, "TEST_FALLBACK"};
};
} // namespace

// Instantiates every member of the template for this type, so members that no test calls with it
// are compiled as well.
template class DynamicHeapAllocator<LimitedLowLevel>;

// Under AddressSanitizer the sanitizer sees each block's ends, pooled or large: the bytes past the
// requested size and a freed block are unusable, the block's own bytes usable, before and after a move.
TEST_F(MemoryDynamicHeap, TheSanitizerSeesTheEndsOfEveryBlock)
{
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "this build has no AddressSanitizer";
#else
    for (int align : {4, 16, 32})
        for (size_t size : {size_t(1), size_t(13), size_t(200), size_t(5000), kPool})
        {
            SCOPED_TRACE(testing::Message() << "align " << align << ", size " << size);
            char* a = static_cast<char*>(heap.Allocate(size, align));
            char* b = static_cast<char*>(heap.Allocate(size, align));
            ASSERT_TRUE(a && b);
            // Both blocks of the previous round were freed and emptied pools go away, so the count
            // reflects this size alone: 5000 is below 262144 and pooled, kPool is not.
            EXPECT_EQ(heap.GetPoolCount() > 0, size < kPool / 4) << "pooled below a quarter of a pool";
            EXPECT_EQ(__asan_region_is_poisoned(a, size), nullptr);
            EXPECT_TRUE(__asan_address_is_poisoned(a + size));
            std::memset(a, 7, size);
            char* grown = static_cast<char*>(heap.Reallocate(a, size + 300, align));
            ASSERT_TRUE(grown);
            EXPECT_EQ(__asan_region_is_poisoned(grown, size + 300), nullptr);
            EXPECT_TRUE(__asan_address_is_poisoned(grown + size + 300));
            EXPECT_EQ(grown[size - 1], 7) << "the old bytes moved with the block";
            heap.Deallocate(b);
            // Checked for pooled blocks alone, since the memory of a freed large block goes back
            // to the low-level allocator.
            if (size < kPool / 4)
                EXPECT_NE(__asan_region_is_poisoned(b, size), nullptr) << "a freed pooled block is closed";
            heap.Deallocate(grown);
        }
#endif
}

// A write one byte past a pooled block is reported where it happens, not found later as a damaged pool.
TEST_F(MemoryDynamicHeap, AWritePastAPooledBlockIsReportedAtTheWrite)
{
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "this build has no AddressSanitizer";
#else
    char* block = static_cast<char*>(heap.Allocate(24, 16));
    heap.Allocate(24, 16); // a neighbour in the same pool
    // Volatile keeps the compiler from dropping a write whose result is never read.
    volatile char* past = block + 24;
    // The death test runs the write in a child process, so the heap in this process is not
    // touched.
    EXPECT_DEATH(*past = 1, "use-after-poison");
#endif
}

TEST_F(MemoryDynamicHeap, EmptiedPoolIsReleasedAtOnce)
{
    void* a = heap.Allocate(100, 16);
    void* b = heap.Allocate(2000, 32);
    ASSERT_TRUE(a && b);
    EXPECT_EQ((uintptr_t)b % 32, 0u);
    EXPECT_EQ(heap.GetPoolCount(), 1);
    EXPECT_EQ(heap.GetReservedSizeTotal(), kPool);
    EXPECT_EQ(heap.GetAllocatedMemorySize(), 2100u);
    EXPECT_TRUE(heap.Contains(a));
    EXPECT_EQ(heap.GetPtrSize(b), 2000u);
    heap.Deallocate(a);
    EXPECT_EQ(heap.GetPoolCount(), 1);
    heap.Deallocate(b);
    EXPECT_EQ(heap.GetPoolCount(), 0);
    EXPECT_EQ(heap.GetReservedSizeTotal(), 0u);
    EXPECT_EQ(heap.GetAllocatedMemorySize(), 0u);
    EXPECT_FALSE(heap.Contains(a));
}

TEST_F(MemoryDynamicHeap, FullPoolMakesAnotherAndFreesReturnToEarlierPools)
{
    std::vector<void*> blocks;
    // 200000 is below the quarter of 262144, so these requests may open pools. Six would need
    // 1200000 bytes, more than one pool holds, so a second pool appears by the sixth at the
    // latest.
    while (heap.GetPoolCount() < 2)
        blocks.push_back(heap.Allocate(200000, 16));
    EXPECT_EQ(heap.GetReservedSizeTotal(), 2 * kPool);
    EXPECT_EQ(heap.GetLargeAllocationCount(), 0);
    for (void* block : blocks)
        EXPECT_TRUE(heap.Contains(block));
    EXPECT_TRUE(heap.CheckIntegrity());
    for (void* block : blocks)
        heap.Deallocate(block);
    EXPECT_EQ(heap.GetPoolCount(), 0);
    EXPECT_EQ(heap.GetReservedSizeTotal(), 0u);
}

TEST_F(MemoryDynamicHeap, LargeRequestsUseFrontPoolOrLargeList)
{
    // 307200 bytes, above the 262144 where requests stop opening pools.
    const size_t big = 300 * 1024;
    // No pool yet: a quarter of the pool size or more never makes one.
    void* large = heap.Allocate(big, 16);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(heap.GetPoolCount(), 0);
    EXPECT_EQ(heap.GetLargeAllocationCount(), 1);
    EXPECT_EQ(heap.GetReservedSizeTotal(), big);
    EXPECT_TRUE(heap.Contains(large));
    // A large block is recognised by its start address alone; a pointer into its middle is not
    // accepted.
    EXPECT_FALSE(heap.Contains(static_cast<char*>(large) + 16));

    // With a front pool that has room, the same request is placed in it; once it has none, the request
    // becomes a large block again, and still no pool is made for it.
    void* small = heap.Allocate(64, 16);
    std::vector<void*> pooled;
    // Ends when a second large block appears, so the last entry in pooled is in fact a large one.
    while (heap.GetLargeAllocationCount() == 1)
        pooled.push_back(heap.Allocate(big, 16));
    EXPECT_EQ(pooled.size(), 4u); // three fit in the 1 MB pool
    EXPECT_EQ(heap.GetPoolCount(), 1);
    // One pool and two large blocks: 1048576 + 2 * 307200 = 1662976.
    EXPECT_EQ(heap.GetReservedSizeTotal(), kPool + 2 * big);

    pooled.push_back(large);
    pooled.push_back(small);
    for (void* ptr : pooled)
        heap.Deallocate(ptr);
    EXPECT_EQ(heap.GetLargeAllocationCount(), 0);
    EXPECT_EQ(heap.GetPoolCount(), 0);
    EXPECT_EQ(heap.GetReservedSizeTotal(), 0u);
}

TEST_F(MemoryDynamicHeap, ReallocKeepsBytesInPoolsAndLargeBlocks)
{
    unsigned char* ptr = static_cast<unsigned char*>(heap.Allocate(50, 16));
    for (int i = 0; i < 50; ++i)
        ptr[i] = (unsigned char)(i + 3);
    // Keeps the pool alive while ptr moves out of it, so the later sizes meet an existing front
    // pool.
    void* blocker = heap.Allocate(10, 16);
    // The series shrinks, grows, and at 2000000 exceeds a whole pool, which forces a large block,
    // before it comes back to 40. Byte checks stop at 30, the smallest size.
    for (size_t size : {30u, 5000u, 400000u, 2000000u, 40u})
    {
        SCOPED_TRACE(size);
        ptr = static_cast<unsigned char*>(heap.Reallocate(ptr, size, 16));
        ASSERT_NE(ptr, nullptr);
        EXPECT_EQ((uintptr_t)ptr % 16, 0u);
        EXPECT_EQ(heap.GetPtrSize(ptr), size);
        for (int i = 0; i < 30; ++i)
            ASSERT_EQ(ptr[i], i + 3);
    }
    // 40 bytes for ptr and 10 for blocker; a move that counted a block twice would show here.
    EXPECT_EQ(heap.GetAllocatedMemorySize(), 50u);
    heap.Deallocate(ptr);
    heap.Deallocate(blocker);
    EXPECT_EQ(heap.GetAllocatedMemorySize(), 0u);
    EXPECT_EQ(heap.GetReservedSizeTotal(), 0u);
}

TEST_F(MemoryDynamicHeap, UnknownPointerIsReportedAndCountersKept)
{
    void* kept = heap.Allocate(100, 16);
    alignas(16) unsigned char foreign[64] = {};
    // A real header is written in front of the fake pointer so that the heap can read a size and
    // padding before it finds that the block is not its own.
    void* fake = AllocationHeader::Set(foreign, 20, 16);
    LogCapture capture;
    heap.Deallocate(fake);
    EXPECT_TRUE(capture.Contains("Could not find reallocpointer in LargeAllocationlist"));
    EXPECT_EQ(heap.GetAllocatedMemorySize(), 100u);
    EXPECT_EQ(heap.GetNumberOfAllocations(), 1);
    heap.Deallocate(kept);
}

TEST_F(MemoryDynamicHeap, HistogramsCountFreeAndUsedBlocks)
{
    void* a = heap.Allocate(100, 16);
    void* b = heap.Allocate(1000, 16);
    // c lies behind b and keeps b's hole from merging with the free rest of the pool once b is
    // freed.
    void* c = heap.Allocate(100, 16);
    heap.Deallocate(b);
    int freeCounts[32];
    int usedCounts[32] = {};
    heap.FreeBlockHistogram(freeCounts, 32);
    heap.UsedBlockHistogram(usedCounts, 32);
    int freeTotal = 0, usedTotal = 0;
    for (int i = 0; i < 32; ++i)
    {
        freeTotal += freeCounts[i];
        usedTotal += usedCounts[i];
    }
    EXPECT_EQ(freeTotal, 2); // the hole left by b and the rest of the pool
    EXPECT_EQ(usedTotal, 2);
    // Buckets follow powers of two, and 2 to the 10th is 1024.
    EXPECT_EQ(freeCounts[10], 1); // b's block: about 1 KB
    // Capped in the last bucket.
    int capped[4];
    heap.FreeBlockHistogram(capped, 4);
    // Both free blocks are far bigger than bucket 3 stands for, so they are counted together in
    // the last one.
    EXPECT_EQ(capped[3], 2);
    heap.Deallocate(a);
    heap.Deallocate(c);
}

TEST(MemoryDynamicHeapLowMemory, PoolRegionIsHalvedUntilItFits)
{
    // Refuses 1048576 and 524288 but grants 262144, so the third attempt makes the pool.
    LimitedLowLevel::limit = 300000;
    LimitedLowLevel::requests.clear();
    {
        DynamicHeapAllocator<LimitedLowLevel> heap(kPool, 0, true, "TEST_LIMITED");
        void* ptr = heap.Allocate(100, 16);
        ASSERT_NE(ptr, nullptr);
        EXPECT_EQ(heap.GetPoolCount(), 1);
        EXPECT_EQ(heap.GetReservedSizeTotal(), 262144u);
        // At least three, because further low-level requests may follow the ones for the pool.
        ASSERT_GE(LimitedLowLevel::requests.size(), 3u);
        EXPECT_EQ(LimitedLowLevel::requests[0], kPool);
        EXPECT_EQ(LimitedLowLevel::requests[1], kPool / 2);
        EXPECT_EQ(LimitedLowLevel::requests[2], kPool / 4);

        // Halving stops at twice the request; then the large block cannot be had either.
        LimitedLowLevel::limit = 1000;
        LimitedLowLevel::requests.clear();
        LogCapture capture;
        // 259000 is just under 262144, so a new pool is tried before a large block. Twice the
        // request is 518000, which 524288 still covers and 262144 does not.
        EXPECT_EQ(heap.Allocate(259000, 16), nullptr);
        EXPECT_TRUE(capture.Contains("DynamicHeapAllocator out of memory - Could not get memory for large allocation"));
        ASSERT_EQ(LimitedLowLevel::requests.size(), 4u);
        EXPECT_EQ(LimitedLowLevel::requests[0], kPool);
        EXPECT_EQ(LimitedLowLevel::requests[1], kPool / 2);
        // The last request is the one for the large block itself, so it must cover at least the
        // bytes asked for.
        EXPECT_GE(LimitedLowLevel::requests[3], 259000u);
        EXPECT_EQ(heap.GetPoolCount(), 1);
        heap.Deallocate(ptr);
    }
    // Restored after the inner scope has destroyed the heap, since the limit is static and would
    // carry over into later tests.
    LimitedLowLevel::limit = SIZE_MAX;
}
