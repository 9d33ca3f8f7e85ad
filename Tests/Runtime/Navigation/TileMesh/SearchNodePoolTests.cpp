#include <gtest/gtest.h>

#include "Runtime/Navigation/TileMesh/SearchNodePool.h"

namespace
{
// A pool emptied after a search of any size forgets every node it held: none is found again, and the next
// search's nodes are numbered from the first slot, fresh, whether it shares buckets with the last one or not.
TEST(SearchNodePoolTest, ClearForgetsTheLastSearchAtEverySize)
{
    // 64 nodes over 32 buckets; refs 1..n spread over the buckets and, past 32, share them.
    const int taken[] = {1, 3, 4, 5, 31, 40, 64};
    for (const int n : taken)
    {
        SCOPED_TRACE(n);
        SearchNodePool pool;
        ASSERT_TRUE(pool.init(64, 32));
        for (int round = 0; round < 3; ++round)
        {
            // Each round takes other refs than the last, so a bucket left over would name a stale node.
            const PolyRef base = static_cast<PolyRef>(1 + round * 1000);
            for (int i = 0; i < n; ++i)
            {
                SearchNode* node = pool.acquireNode(base + static_cast<PolyRef>(i));
                ASSERT_NE(node, nullptr);
                EXPECT_EQ(pool.indexOf(node), static_cast<uint32_t>(i));
                EXPECT_EQ(node->state, 0u);
                node->state = SearchNode::kClosed;
            }
            EXPECT_EQ(pool.count(), n);
            for (int i = 0; i < n; ++i)
                EXPECT_EQ(pool.lookupNode(base + static_cast<PolyRef>(i)), pool.nodeAt(static_cast<uint32_t>(i)));
            pool.clear();
            EXPECT_EQ(pool.count(), 0);
            for (int i = 0; i < n; ++i)
                EXPECT_EQ(pool.lookupNode(base + static_cast<PolyRef>(i)), nullptr);
        }
        // The same refs again after a clear are new nodes, not the closed ones of before.
        for (int i = 0; i < n; ++i)
            ASSERT_NE(pool.acquireNode(static_cast<PolyRef>(1 + i)), nullptr);
        pool.clear();
        SearchNode* again = pool.acquireNode(1);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(pool.indexOf(again), 0u);
        EXPECT_EQ(again->state, 0u);
        EXPECT_EQ(pool.count(), 1);
    }
}
} // namespace
