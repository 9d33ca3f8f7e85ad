#include <gtest/gtest.h>

#include "Runtime/LegacyNetworking/NetworkViewIDAllocator.h"

namespace
{
// Takes every id the allocator has, in order, and checks they run first..last.
void ExpectIds(NetworkViewIDAllocator& allocator, uint32_t first, uint32_t last)
{
    for (uint32_t id = first; id <= last; ++id)
        ASSERT_EQ(allocator.AllocateViewID(), NetworkViewID::AllocatedID(id));
}

TEST(NetworkViewIDAllocator, TheServersFirstBatchSkipsIdZero)
{
    NetworkViewIDAllocator allocator;
    allocator.Reset(50, 100, 0, 0);
    allocator.FeedAvailableBatch(0);
    allocator.FeedAvailableBatch(2);
    ExpectIds(allocator, 1, 49);
    ExpectIds(allocator, 100, 149);
    // After the last id of the last range the unassigned id comes back.
    EXPECT_EQ(allocator.AllocateViewID(), NetworkViewID::GetUnassigned());
}

TEST(NetworkViewIDAllocator, AClientsOwnBatchZeroStartsAtZero)
{
    NetworkViewIDAllocator allocator;
    allocator.Reset(50, 100, 0, 3);
    allocator.AddOwnBatch(0);
    ExpectIds(allocator, 0, 49);
    EXPECT_EQ(allocator.AllocateViewID(), NetworkViewID::GetUnassigned());
}

TEST(NetworkViewIDAllocator, OwnersOnTheServerComeFromTheBatchTable)
{
    NetworkViewIDAllocator allocator;
    allocator.Reset(50, 100, 0, 0);
    EXPECT_EQ(allocator.AllocateBatch(0), 0);
    EXPECT_EQ(allocator.AllocateBatch(4), 1);
    EXPECT_EQ(allocator.FindOwner(49, NetworkViewID::kAllocatedID), 0);
    EXPECT_EQ(allocator.FindOwner(50, NetworkViewID::kAllocatedID), 4);
    EXPECT_EQ(allocator.FindOwner(100, NetworkViewID::kAllocatedID), -1) << "a batch never handed out";
    EXPECT_EQ(allocator.FindOwner(100, NetworkViewID::kSceneID), 0) << "scene ids belong to the server";
}

TEST(NetworkViewIDAllocator, OnAClientEveryBatchButItsOwnBelongsToTheServer)
{
    NetworkViewIDAllocator allocator;
    allocator.Reset(50, 100, 1, 7);
    allocator.AddOwnBatch(3);
    EXPECT_EQ(allocator.FindOwner(150, NetworkViewID::kAllocatedID), 7);
    EXPECT_EQ(allocator.FindOwner(199, NetworkViewID::kAllocatedID), 7);
    // Batch 2 may belong to another client; this client only knows it is not its own.
    EXPECT_EQ(allocator.FindOwner(100, NetworkViewID::kAllocatedID), 1);
    EXPECT_EQ(allocator.FindOwner(150, NetworkViewID::kSceneID), 1);
}

// Minimum 100, batch size 50: 0, 51 and 100 free ids need 2, 1 and 0 batches.
TEST(NetworkViewIDAllocator, BatchesNeededKeepsTheMinimumInReserve)
{
    NetworkViewIDAllocator allocator;
    allocator.Reset(50, 100, 0, 0);
    EXPECT_EQ(allocator.BatchesNeeded(), 2);

    allocator.AddOwnBatch(1);
    for (int i = 0; i < 49; ++i)
        allocator.AllocateViewID();
    allocator.AddOwnBatch(2);
    EXPECT_EQ(allocator.BatchesNeeded(), 1) << "51 free";

    allocator.Reset(50, 100, 0, 0);
    allocator.AddOwnBatch(1);
    allocator.AddOwnBatch(2);
    EXPECT_EQ(allocator.BatchesNeeded(), 0) << "100 free";

    allocator.Reset(50, 100, 0, 0);
    allocator.SetRequestedBatches(1); // a batch on its way counts as free
    EXPECT_EQ(allocator.BatchesNeeded(), 1);
}
} // namespace
