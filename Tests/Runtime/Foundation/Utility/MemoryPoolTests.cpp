/*
 * Exercises a fixed-size block pool through its counters and the addresses it hands out. Blocks
 * are carved from larger bubbles taken on demand, freed blocks are handed out again before fresh
 * ones, and DeallocateAll gives the bubbles back. The pools built on the stack have sizes small
 * enough to work out the blocks per bubble by hand. The registry test instead passes heap-made
 * pools to a list that owns them from then on and destroys them at shutdown.
 */
#include <gtest/gtest.h>

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Utility/MemoryPool.h"
#include "Runtime/Foundation/Utility/MemoryPoolRegistry.h"
#include "Tests/Support/LogCapture.h"

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

TEST(UtilityMemoryPool, SmallBlocksAreRaisedToHoldTheFreeLink)
{
    // A free block stores the pointer to the next free one inside itself, so 2 bytes are raised to
    // a pointer's size: 8 on a 64-bit target.
    MemoryPool pool(false, "tiny", 2, 256, kMemPoolAlloc);
    EXPECT_EQ(pool.GetBlockSize(), sizeof(void*));
    char* a = static_cast<char*>(pool.Allocate());
    char* b = static_cast<char*>(pool.Allocate());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(b - a, (ptrdiff_t)sizeof(void*));
    // Whole blocks are usable even though 2 bytes were asked for.
    memset(a, 0xAB, sizeof(void*));
    // The fill above wiped all of a, so this call fails if the pool still relies on a link kept
    // inside a block already handed out.
    EXPECT_NE(pool.Allocate(), nullptr);
}

TEST(UtilityMemoryPool, CarvesBubblesInAddressOrder)
{
    MemoryPool pool(true, "records", 12, 4096, kMemPoolAlloc);
    // 4096 / 12 = 341 with 4 bytes left over, which stay unused at the bubble's end.
    EXPECT_EQ(pool.GetBlocksPerBubble(), 341u);
    EXPECT_EQ(pool.GetBubbleCount(), 0u); // nothing taken before the first allocation

    std::vector<char*> blocks;
    for (int i = 0; i < 341; ++i)
        blocks.push_back(static_cast<char*>(pool.Allocate(12)));
    EXPECT_EQ(pool.GetBubbleCount(), 1u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(blocks[0]) % 16, 0u); // the bubble's start
    for (int i = 1; i < 341; ++i)
        ASSERT_EQ(blocks[i] - blocks[i - 1], 12) << i;

    // Every block is writable in full without disturbing its neighbours.
    for (int i = 0; i < 341; ++i)
        memset(blocks[i], i & 0xFF, 12);
    // Byte 11 is the last of its block. The fills run upwards, so a block starting too early would
    // have overwritten this byte of the one before it.
    for (int i = 0; i < 341; ++i)
        ASSERT_EQ((unsigned char)blocks[i][11], (unsigned char)(i & 0xFF));

    char* next = static_cast<char*>(pool.Allocate());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(pool.GetBubbleCount(), 2u);
    // The second bubble may lie below or above the first, so the only demand is an address outside
    // the first one's blocks.
    EXPECT_TRUE(next < blocks[0] || next > blocks[340]);
}

TEST(UtilityMemoryPool, FreedBlocksComeBackLastInFirstOut)
{
    MemoryPool pool(false, "lifo", 32, 1024, kMemPoolAlloc);
    void* a = pool.Allocate();
    void* b = pool.Allocate();
    void* c = pool.Allocate();
    pool.Deallocate(a);
    pool.Deallocate(c);
    pool.Deallocate(nullptr); // ignored
    // The free list works as a stack: a went in first and c second, so c is on top.
    EXPECT_EQ(pool.Allocate(), c);
    EXPECT_EQ(pool.Allocate(), a);
    // b is still in use and must not be handed out twice.
    EXPECT_NE(pool.Allocate(), b);
}

TEST(UtilityMemoryPool, OversizedRequestIsReportedAndRefused)
{
    MemoryPool pool(false, "records", 12, 4096, kMemPoolAlloc);
    LogCapture capture;
    EXPECT_EQ(pool.Allocate(13), nullptr);
    EXPECT_TRUE(capture.Contains("requested larger amount than block size! requested: 13, blocksize: 12"));
    // The size is checked before a bubble is taken, so a refused request costs no memory.
    EXPECT_EQ(pool.GetBubbleCount(), 0u);
    EXPECT_NE(pool.Allocate(12), nullptr);
}

TEST(UtilityMemoryPool, DeallocateAllReturnsEveryBubble)
{
    MemoryPool pool(false, "reset", 64, 256, kMemPoolAlloc); // 4 blocks per bubble
    std::set<void*> first;
    for (int i = 0; i < 10; ++i)
        first.insert(pool.Allocate());
    // The set drops duplicates, so ten entries prove ten different blocks. At 4 per bubble they
    // fill two bubbles and half of a third.
    EXPECT_EQ(first.size(), 10u);
    EXPECT_EQ(pool.GetBubbleCount(), 3u);
    pool.DeallocateAll();
    EXPECT_EQ(pool.GetBubbleCount(), 0u);
    // From here the pointers in the set are dangling. Five new blocks need two bubbles, 4 + 1.
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(pool.Allocate(), nullptr);
    EXPECT_EQ(pool.GetBubbleCount(), 2u);
}

TEST(UtilityMemoryPool, BubbleSmallerThanABlockHandsOutNothing)
{
    MemoryPool pool(false, "odd", 64, 32, kMemPoolAlloc);
    // 32 / 64 leaves room for zero blocks, so the pool must return null and keep no bubble.
    EXPECT_EQ(pool.Allocate(), nullptr);
    EXPECT_EQ(pool.GetBubbleCount(), 0u);
}

TEST(UtilityMemoryPool, RegistryDestroysItsPoolsAtShutdown)
{
    // Run under the address sanitizer, a pool the registry failed to destroy shows up as a leak.
    StaticInitializeMemoryPoolRegistry();
    for (int i = 0; i < 6; ++i)
    {
        MemoryPool* pool = NORVO_NEW(MemoryPool, kMemPoolAlloc, false, "registered", 16, 512, kMemPoolAlloc);
        ASSERT_NE(pool->Allocate(), nullptr);
        // Ownership passes to the registry here, so the test never deletes the pool, which still
        // has a block in use when it is destroyed.
        RegisterMemoryPool(pool);
    }
    StaticDestroyMemoryPoolRegistry();
    // Registering again after shutdown starts a new list rather than touching the freed one.
    RegisterMemoryPool(NORVO_NEW(MemoryPool, kMemPoolAlloc, false, "late", 16, 512, kMemPoolAlloc));
    StaticDestroyMemoryPoolRegistry();
}
