#include <gtest/gtest.h>

#include <cstdint>

#include "Runtime/Foundation/Memory/BlockAllocator.h"

// Requests go one after another in a block, aligned; the next block starts when one does not fit; a
// request larger than a block gets its own.
TEST(BlockAllocator, FillsBlocksInTurnWithAlignment)
{
    BlockAllocator pool(64);
    char* a = static_cast<char*>(pool.Allocate(10, 1));
    char* b = static_cast<char*>(pool.Allocate(8, 16));
    EXPECT_EQ(b - a, 16);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % 16, 0u);
    EXPECT_EQ(pool.GetBlockCount(), 1u);
    pool.Allocate(40, 8);
    EXPECT_EQ(pool.GetBlockCount(), 1u);
    pool.Allocate(16, 8);
    EXPECT_EQ(pool.GetBlockCount(), 2u);
    pool.Allocate(200, 8);
    EXPECT_EQ(pool.GetBlockCount(), 3u);
}

// A reset keeps the first block and hands out its start again; freeing all leaves none.
TEST(BlockAllocator, ResetKeepsTheFirstBlockUnlessAllGo)
{
    BlockAllocator pool(32);
    void* first = pool.Allocate(24, 8);
    pool.Allocate(24, 8);
    pool.Reset(false);
    EXPECT_EQ(pool.GetBlockCount(), 1u);
    EXPECT_EQ(pool.Allocate(8, 8), first);
    pool.Reset(true);
    EXPECT_EQ(pool.GetBlockCount(), 0u);
}
