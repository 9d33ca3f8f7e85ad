/*
 * Checks a pool allocator that keeps its control data and its blocks inside one region supplied by
 * the caller. The fixture builds a fresh 64 KiB pool per test, and Walk() folds the pool's visitor
 * calls into counts of used and free blocks plus a byte total. The tests compare these tallies,
 * together with tlsf_check, around allocating, freeing and resizing, so a lost or unmerged block
 * shows up as a changed number.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "Runtime/Foundation/Memory/Tlsf.h"

namespace
{
struct Walked
{
    int used = 0, free = 0;
    size_t total = 0;
};

void Count(void*, size_t size, bool used, void* user)
{
    Walked* walked = static_cast<Walked*>(user);
    (used ? walked->used : walked->free)++;
    // Adding 4 bytes of overhead per block keeps the total unchanged by splits and merges: a free
    // block of 100 split into 40 and 56 still gives 104 = 44 + 60.
    walked->total += size + 4;
}

class MemoryTlsf : public ::testing::Test
{
  protected:
    static const size_t kRegion = 64 * 1024;
    void SetUp() override
    {
        region = malloc(kRegion);
        pool = tlsf_create_with_pool(region, kRegion);
        ASSERT_NE(pool, nullptr);
    }
    // The pool lives inside the region, so this one free ends both.
    void TearDown() override { free(region); }
    Walked Walk()
    {
        Walked walked;
        tlsf_walk_pool(pool, &Count, &walked);
        return walked;
    }
    void* region = nullptr;
    TlsfPool pool = nullptr;
};
} // namespace

TEST(MemoryTlsfCreate, RegionBounds)
{
    EXPECT_EQ(tlsf_size(), 3188u);
    std::vector<char> small(3300);
    // 3208 is the 3188 control bytes, one 12-byte block and 8 bytes of overhead. 3211 shows that
    // the size need not be a multiple of 4.
    struct Case
    {
        size_t bytes;
        bool ok;
    } cases[] = {{3207, false}, {3208, true}, {3211, true}, {100, false}};
    for (const Case& c : cases)
    {
        testing::internal::CaptureStdout();
        TlsfPool pool = tlsf_create_with_pool(small.data(), c.bytes);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(pool != nullptr, c.ok) << c.bytes;
        EXPECT_EQ(out, c.ok ? "" : "tlsf_create: Pool size must be between 3208 and 1073745020 bytes.\n");
    }
    // The smallest pool has room for exactly one 12-byte block.
    TlsfPool pool = tlsf_create_with_pool(small.data(), 3208);
    void* only = tlsf_malloc(pool, 1);
    EXPECT_NE(only, nullptr);
    EXPECT_EQ(tlsf_block_size(only), 12u);
    EXPECT_EQ(tlsf_malloc(pool, 1), nullptr);
}

TEST_F(MemoryTlsf, RequestsAreRoundedAndBadSizesFail)
{
    // Requests round up to a multiple of 4, but never below 12: 1 becomes 12, 13 becomes 16, 101
    // becomes 104.
    struct Case
    {
        size_t request, block;
    } cases[] = {{1, 12}, {12, 12}, {13, 16}, {100, 100}, {101, 104}};
    for (const Case& c : cases)
    {
        void* ptr = tlsf_malloc(pool, c.request);
        ASSERT_NE(ptr, nullptr);
        EXPECT_EQ((uintptr_t)ptr % 4, 0u);
        EXPECT_EQ(tlsf_block_size(ptr), c.block) << c.request;
        tlsf_free(pool, ptr);
    }
    EXPECT_EQ(tlsf_malloc(pool, 0), nullptr);
    EXPECT_EQ(tlsf_malloc(pool, (size_t)1 << 30), nullptr);
    // The control data takes 3188 of the region's 65536 bytes, so a block of the full region size
    // cannot fit.
    EXPECT_EQ(tlsf_malloc(pool, kRegion), nullptr);
    EXPECT_EQ(tlsf_check(pool), 0);
}

TEST_F(MemoryTlsf, FreedNeighboursMergeBackIntoOneBlock)
{
    Walked start = Walk();
    EXPECT_EQ(start.free, 1);
    std::vector<void*> blocks;
    for (int i = 0; i < 40; ++i)
        blocks.push_back(tlsf_malloc(pool, 16 + i * 24));
    EXPECT_EQ(Walk().used, 40);
    // Free every other block, then the rest: holes must merge on both sides.
    for (size_t i = 0; i < blocks.size(); i += 2)
        tlsf_free(pool, blocks[i]);
    EXPECT_EQ(tlsf_check(pool), 0);
    // 20 holes, each kept apart by used neighbours, plus the free tail behind the last block,
    // which is still used.
    EXPECT_EQ(Walk().free, 21);
    for (size_t i = 1; i < blocks.size(); i += 2)
        tlsf_free(pool, blocks[i]);
    Walked end = Walk();
    EXPECT_EQ(end.free, 1);
    EXPECT_EQ(end.used, 0);
    EXPECT_EQ(end.total, start.total);
    EXPECT_EQ(tlsf_check(pool), 0);
}

TEST_F(MemoryTlsf, ReallocGrowsInPlaceShrinksInPlaceOrMoves)
{
    char* a = static_cast<char*>(tlsf_malloc(pool, 64));
    memset(a, 'a', 64);
    // Followed by free space: grows where it is.
    EXPECT_EQ(tlsf_realloc(pool, a, 1000), a);
    EXPECT_EQ(tlsf_realloc(pool, a, 100), a);
    EXPECT_EQ(tlsf_block_size(a), 100u);
    void* b = tlsf_malloc(pool, 64);
    // Now boxed in: it moves and keeps its bytes.
    char* moved = static_cast<char*>(tlsf_realloc(pool, a, 2000));
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved, a);
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(moved[i], 'a');
    // Too big for the pool: null, and the block stays.
    EXPECT_EQ(tlsf_realloc(pool, moved, kRegion * 2), nullptr);
    EXPECT_EQ(moved[0], 'a');
    // Resizing to 0 frees the block and returns null, so moved is not freed again; the used count
    // of 0 below relies on that.
    EXPECT_EQ(tlsf_realloc(pool, moved, 0), nullptr);
    tlsf_free(pool, b);
    EXPECT_EQ(Walk().used, 0);
    EXPECT_EQ(tlsf_check(pool), 0);
}

TEST_F(MemoryTlsf, WalkWithoutVisitorPrintsBlocks)
{
    void* ptr = tlsf_malloc(pool, 40);
    testing::internal::CaptureStdout();
    tlsf_walk_pool(pool, nullptr, nullptr);
    std::string out = testing::internal::GetCapturedStdout();
    // Sizes are printed in hex: 40 is 28.
    EXPECT_NE(out.find(" used size: 28 ("), std::string::npos) << out;
    EXPECT_NE(out.find(" free size: "), std::string::npos);
    tlsf_free(pool, ptr);
}
