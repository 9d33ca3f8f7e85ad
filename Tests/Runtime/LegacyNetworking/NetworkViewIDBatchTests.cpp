// View-id batches over real peers on 127.0.0.1: a client keeps its stock at the minimum by asking the
// server, allocates from what it holds meanwhile, and the server stops granting at its cap.
#include <gtest/gtest.h>

#include "NetworkManagerFixture.h"
#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPeer.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class NetworkViewIDBatchTest : public NetworkManagerTest
{
};

TEST_F(NetworkViewIDBatchTest, AClientAllocatesFromItsBatchesAndAsksForMoreBelowTheMinimum)
{
    Join();
    // Batches 1 and 2 came with the server's init: ids 50 to 149.
    EXPECT_EQ(client->AllocateViewID(), NetworkViewID::AllocatedID(50));
    EXPECT_EQ(client->GetViewIDAllocator().GetRequestedBatches(), 0);
    // 99 left, below the minimum of 100: one batch asked for, the id still from what the client holds.
    EXPECT_EQ(client->AllocateViewID(), NetworkViewID::AllocatedID(51));
    EXPECT_EQ(client->GetViewIDAllocator().GetRequestedBatches(), 1);
    ASSERT_TRUE(Pump([&] { return client->GetViewIDAllocator().GetRequestedBatches() == 0; }));
    EXPECT_EQ(server->GetViewIDAllocator().CountBatchesOf(1), 3);
    EXPECT_EQ(server->GetViewOwner(NetworkViewID::AllocatedID(150)), 1);
    EXPECT_TRUE(client->IsViewMine(NetworkViewID::AllocatedID(150)));
    // The server takes its own batches itself.
    EXPECT_EQ(server->AllocateViewID(), NetworkViewID::AllocatedID(1));
}

TEST_F(NetworkViewIDBatchTest, AnEmptyStockFailsTheAllocationWithTheError)
{
    LogCapture log;
    EXPECT_EQ(client->AllocateViewID(), NetworkViewID::GetUnassigned()); // not connected: no batches
    EXPECT_TRUE(log.Contains("Failed to allocate view id because no NetworkView's were available to allocate from."));
}

TEST_F(NetworkViewIDBatchTest, TheServerStopsGrantingAtItsCap)
{
    Join();
    while (server->GetViewIDAllocator().CountBatchesOf(1) < 512)
        server->GetViewIDAllocator().AllocateBatch(1);
    LogCapture log;
    BitStream empty;
    ASSERT_TRUE(client->GetPeer().RPC("__RPCRequestViewIDBatch", &empty, kNetHighPriority, kNetReliableOrdered, 0,
                                      client->GetServerAddress(), nullptr));
    ASSERT_TRUE(Pump([&] { return log.Contains("asked for more view id batches than the 512 allowed"); }));
    EXPECT_EQ(server->GetViewIDAllocator().CountBatchesOf(1), 512);
}

TEST_F(NetworkViewIDBatchTest, AGrantFromAnyoneButTheServerIsRefused)
{
    Join();
    LogCapture log;
    BitStream grant;
    grant.WriteUInt32(9);
    // A grant counts only from the server a client connected to: one that reaches the server from its
    // client is refused.
    ASSERT_TRUE(client->GetPeer().RPC("__RPCReceiveViewIDBatch", &grant, kNetHighPriority, kNetReliableOrdered, 0,
                                      client->GetServerAddress(), nullptr));
    ASSERT_TRUE(Pump([&] { return log.Contains("Failed receiving RPC batch index"); }));
}
} // namespace
