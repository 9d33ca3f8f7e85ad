// The network manager over real peers on 127.0.0.1: a server starting, clients joining as players with
// their view-id batches, leaving and coming back, the connection-error codes, the receive loop and the
// state tick's conditions.
#include <gtest/gtest.h>

#include "NetworkManagerFixture.h"
#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPeer.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Runtime/LegacyNetworking/NetworkMessageIds.h"
#include "Runtime/Mono/Serialization/Networking/NetworkViewID.h"
#include "Tests/Support/LogCapture.h"

namespace
{
bool HasPlayer(NetworkManager* manager, int index)
{
    return manager->FindPlayerByIndex(index) != nullptr;
}

TEST_F(NetworkManagerTest, AServerStartsAsPlayerZero)
{
    server->SetDebugLevel(1);
    LogCapture log;
    EXPECT_EQ(server->InitializeServer(4, 0, false), 0);
    EXPECT_TRUE(server->IsServer());
    EXPECT_EQ(server->GetPlayerIndex(), 0);
    EXPECT_NE(server->GetLocalPort(), 0);
    EXPECT_TRUE(log.Contains("Running as server. Player ID is 0."));
    const std::vector<RecordedMessage> messages = MessagesOf(server);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].name, "OnServerInitialized");
    EXPECT_EQ(messages[0].argument, 0);
    // The server's own first view id is 1 (batch 0 leaves out the unassigned id).
    EXPECT_EQ(server->GetViewIDAllocator().AllocateViewID(), NetworkViewID::AllocatedID(1));
}

TEST_F(NetworkManagerTest, ClientsJoinLeaveAndRejoinAsNewPlayers)
{
    const int port = StartServer();
    ASSERT_EQ(client->ConnectToSingleIP("127.0.0.1", port, 0, ""), 0);
    EXPECT_EQ(client->GetPeerType(), 0); // a client only once the server's init arrives
    ASSERT_TRUE(Pump([&] { return client->IsClient() && HasPlayer(server, 1); }));

    EXPECT_EQ(client->GetPlayerIndex(), 1);
    EXPECT_TRUE(Received(client, "OnConnectedToServer", 0));
    EXPECT_TRUE(Received(server, "OnPlayerConnected", 1));
    const NetworkPlayerRecord& joined = *server->FindPlayerByIndex(1);
    EXPECT_EQ(joined.slot, 0);
    EXPECT_EQ(joined.guid, client->GetLocalGUID());
    EXPECT_EQ(server->GetPlayerPort(1), client->GetLocalPort());
    EXPECT_EQ(server->GetPlayerGUID(7), "0");
    // The client's record of its server.
    ASSERT_EQ(client->GetPlayers().size(), 1u);
    EXPECT_EQ(client->GetPlayers()[0].index, 0);
    EXPECT_EQ(client->GetPlayers()[0].guid, "");

    // Minimum 100, batch size 50: batches 1 and 2, ids 50 to 149, then none.
    NetworkViewIDAllocator& ids = client->GetViewIDAllocator();
    EXPECT_EQ(ids.AllocateViewID(), NetworkViewID::AllocatedID(50));
    for (int i = 51; i < 150; ++i)
        ASSERT_EQ(ids.AllocateViewID(), NetworkViewID::AllocatedID(static_cast<uint32_t>(i)));
    EXPECT_EQ(ids.AllocateViewID(), NetworkViewID::GetUnassigned());

    // Leaving: during "OnPlayerDisconnected" the record is still there, marked.
    client->Disconnect(200, true);
    EXPECT_TRUE(Received(client, "OnDisconnectedFromServer", kNetDisconnectionNotification));
    ASSERT_TRUE(Pump([&] { return server->GetPlayers().empty(); }));
    const std::vector<RecordedMessage> serverMessages = MessagesOf(server);
    EXPECT_EQ(serverMessages.back().name, "OnPlayerDisconnected");
    EXPECT_EQ(serverMessages.back().argument, 1);
    EXPECT_TRUE(serverMessages.back().leavingRecordMarked);

    // Coming back: a new index, the freed slot.
    ASSERT_EQ(client->ConnectToSingleIP("127.0.0.1", port, 0, ""), 0);
    ASSERT_TRUE(Pump([&] { return client->IsClient() && HasPlayer(server, 2); }));
    EXPECT_EQ(client->GetPlayerIndex(), 2);
    EXPECT_EQ(server->FindPlayerByIndex(2)->slot, 0);
}

TEST_F(NetworkManagerTest, AMinimumOfOneViewIdStillGrantsOneBatch)
{
    server->SetMinimumAllocatableViewIDs(1);
    const int port = StartServer();
    ASSERT_EQ(client->ConnectToSingleIP("127.0.0.1", port, 0, ""), 0);
    ASSERT_TRUE(Pump([&] { return client->IsClient(); }));
    NetworkViewIDAllocator& ids = client->GetViewIDAllocator();
    for (int i = 50; i < 100; ++i)
        ASSERT_EQ(ids.AllocateViewID(), NetworkViewID::AllocatedID(static_cast<uint32_t>(i)));
    EXPECT_EQ(ids.AllocateViewID(), NetworkViewID::GetUnassigned());
}

TEST_F(NetworkManagerTest, TheServerGoingAwayDisconnectsItsClient)
{
    const int port = StartServer();
    ASSERT_EQ(client->ConnectToSingleIP("127.0.0.1", port, 0, ""), 0);
    ASSERT_TRUE(Pump([&] { return client->IsClient(); }));
    LogCapture log;
    server->Disconnect(200, true);
    ASSERT_TRUE(Pump([&] { return client->GetPeerType() == 0; }));
    EXPECT_TRUE(client->GetPlayers().empty());
    EXPECT_TRUE(Received(client, "OnDisconnectedFromServer", kNetDisconnectionNotification));
    EXPECT_TRUE(log.Contains("The server has disconnected from the client. Most likely the server has shut down."));
}

TEST_F(NetworkManagerTest, StartAndConnectAnswerTheirCodes)
{
    const int port = StartServer();
    LogCapture log;
    // The port is taken by the server.
    EXPECT_EQ(client->InitializeServer(2, port, false), -2);
    EXPECT_TRUE(log.Contains("Failed to initialize network interface. Is the listen port already in use?"));
    EXPECT_FALSE(client->IsServer());
    EXPECT_EQ(client->ConnectToIPs({}, port, 0, ""), -4);
    EXPECT_TRUE(log.Contains("Empty host IP list given in Connect"));
    // One address: the code of its connect, not 0 (a port out of range is refused).
    EXPECT_EQ(client->ConnectToIPs({"127.0.0.1"}, 70000, 0, ""), -3);
    // A client's peer cannot start on the server's port either.
    EXPECT_EQ(client->ConnectToSingleIP("127.0.0.1", port, port, ""), -2);
}

TEST_F(NetworkManagerTest, AWrongPasswordFailsTheConnection)
{
    server->SetIncomingPassword("secret");
    const int port = StartServer();
    EXPECT_TRUE(server->HasIncomingPassword());
    LogCapture log;
    ASSERT_EQ(client->ConnectToSingleIP("127.0.0.1", port, 0, "wrong"), 0);
    ASSERT_TRUE(Pump([&] { return Received(client, "OnFailedToConnect", kNetInvalidPassword); }));
    EXPECT_TRUE(log.Contains("The remote system is using a password and has refused our connection because we did "
                             "not set the correct password."));
    EXPECT_TRUE(server->GetPlayers().empty());
    // The right one gets in.
    ASSERT_EQ(client->ConnectToSingleIP("127.0.0.1", port, 0, "secret"), 0);
    ASSERT_TRUE(Pump([&] { return client->IsClient(); }));
}

TEST_F(NetworkManagerTest, AFullServerRefusesTheClient)
{
    const int port = StartServer(0);
    LogCapture log;
    ASSERT_EQ(client->ConnectToSingleIP("127.0.0.1", port, 0, ""), 0);
    ASSERT_TRUE(Pump([&] { return Received(client, "OnFailedToConnect", kNetNoFreeIncomingConnections); }));
    EXPECT_TRUE(log.Contains("The system we attempted to connect to is not accepting new connections."));
    EXPECT_TRUE(server->GetPlayers().empty());
}

TEST_F(NetworkManagerTest, SeveralAddressesConnectToTheFirstThatAnswers)
{
    const int port = StartServer();
    LogCapture log;
    ASSERT_EQ(client->ConnectToIPs({"", "127.0.0.1", ""}, port, 0, ""), 0);
    ASSERT_TRUE(Pump([&] { return client->IsClient(); }));
    EXPECT_TRUE(log.Contains("Received pong from 127.0.0.1:"));
    EXPECT_FALSE(Received(client, "OnFailedToConnect", -5));
}

TEST_F(NetworkManagerTest, SilentAddressesFailAfterFiveSeconds)
{
    // A port with nobody behind it: the peer of a server that stopped.
    const int port = StartServer();
    server->Disconnect(0, true);
    ASSERT_EQ(client->ConnectToIPs({"127.0.0.1", "127.0.0.2"}, port, 0, ""), 0);
    LogCapture log;
    client->NetworkUpdate();
    s_WallClock += 5;
    client->NetworkUpdate();
    EXPECT_FALSE(Received(client, "OnFailedToConnect", -5)); // 5 whole seconds are not more than 5
    s_WallClock += 1;
    client->NetworkUpdate();
    EXPECT_TRUE(Received(client, "OnFailedToConnect", -5));
    EXPECT_TRUE(log.Contains("Unable to connect internally to NAT target(s), no response."));
    s_WallClock += 10;
    client->NetworkUpdate();
    EXPECT_EQ(MessagesOf(client).size(), 1u);
}

TEST_F(NetworkManagerTest, AStoppedQueueReceivesNothingUntilItRunsAgain)
{
    const int port = StartServer();
    server->SetMessageQueueRunning(false);
    ASSERT_EQ(client->ConnectToSingleIP("127.0.0.1", port, 0, ""), 0);
    EXPECT_FALSE(Pump([&] { return HasPlayer(server, 1); }, 500));
    server->SetMessageQueueRunning(true);
    ASSERT_TRUE(Pump([&] { return client->IsClient() && HasPlayer(server, 1); }));
}

TEST_F(NetworkManagerTest, ATimeStampedPacketWithoutAMessageIsUnhandled)
{
    const int port = StartServer();
    ASSERT_EQ(client->ConnectToSingleIP("127.0.0.1", port, 0, ""), 0);
    ASSERT_TRUE(Pump([&] { return client->IsClient(); }));
    LogCapture log;
    const uint8_t stamped[9] = {kNetTimestamp, 0, 0, 0, 0, 0, 0, 0, 1};
    ASSERT_TRUE(client->GetPeer().Send(stamped, sizeof(stamped), kNetHighPriority, kNetReliableOrdered, 0,
                                       client->GetServerAddress()));
    ASSERT_TRUE(Pump([&] { return log.Contains("Unhandled message 27 from 127.0.0.1:"); }));
}

TEST_F(NetworkManagerTest, AClientIgnoresASecondServerInitialization)
{
    const int port = StartServer();
    ASSERT_EQ(client->ConnectToSingleIP("127.0.0.1", port, 0, ""), 0);
    ASSERT_TRUE(Pump([&] { return client->IsClient(); }));
    ASSERT_EQ(client->GetPlayers().size(), 1u);
    BitStream again;
    again.WriteUInt8(kNetworkServerInit);
    for (uint32_t value : {1u, 0u, 1u, 50u, 0u})
        again.WriteUInt32(value);
    LogCapture log;
    for (int i = 0; i < 2; ++i)
        client->GetPeer().PushBackPacket(NetPeer::AllocatePacket(again.GetData(), again.GetNumberOfBytesUsed(),
                                                                 client->GetServerAddress(), NetGuid{7}));
    client->NetworkUpdate();
    EXPECT_EQ(log.CountContaining("A server's initialization from 127.0.0.1:"), 1u); // once per sender
    ASSERT_EQ(client->GetPlayers().size(), 1u);
    EXPECT_EQ(client->GetPlayers()[0].index, 0);
}

TEST_F(NetworkManagerTest, AServerInitializationWhoseBatchesPassTheViewIdsIsDamaged)
{
    NetAddress from;
    from.FromString("127.0.0.1:40000");
    struct Case
    {
        uint32_t batchSize, batch;
        bool taken;
    } cases[] = {{50, 2, true}, {50, 42949673, false}, {0x80000000u, 0, false}, {1, 0x7FFFFFFFu, true}};
    for (const Case& c : cases)
    {
        TearDown();
        SetUp();
        BitStream init;
        init.WriteUInt8(kNetworkServerInit);
        for (uint32_t value : {1u, 0u, 1u, c.batchSize, 1u, c.batch})
            init.WriteUInt32(value);
        LogCapture log;
        // The kit says the connection to `from` was accepted: its server's init is the one taken.
        const uint8_t accepted = kNetConnectionRequestAccepted;
        client->GetPeer().PushBackPacket(NetPeer::AllocatePacket(&accepted, 1, from, NetGuid{7}));
        client->GetPeer().PushBackPacket(
            NetPeer::AllocatePacket(init.GetData(), init.GetNumberOfBytesUsed(), from, NetGuid{7}));
        client->NetworkUpdate();
        EXPECT_EQ(client->IsClient(), c.taken) << c.batchSize << " x " << c.batch;
        EXPECT_EQ(log.Contains("initialization message from 127.0.0.1:40000 was damaged"), !c.taken);
    }
}

TEST_F(NetworkManagerTest, TheStateTickNeedsPlayersAndASendRate)
{
    const int port = StartServer();
    s_Time = 1.0;
    server->NetworkUpdate();
    EXPECT_EQ(server->GetLastStateSendTime(), -1.0f); // no players
    server->SetSendRate(0.0f);
    ASSERT_EQ(client->ConnectToSingleIP("127.0.0.1", port, 0, ""), 0);
    ASSERT_TRUE(Pump([&] { return HasPlayer(server, 1); }));
    server->NetworkUpdate();
    EXPECT_EQ(server->GetLastStateSendTime(), -1.0f); // an infinite interval
    server->SetSendRate(15.0f);
    server->NetworkUpdate();
    EXPECT_EQ(server->GetLastStateSendTime(), 1.0f);
    s_Time = 1.05; // within 1/15 s
    server->NetworkUpdate();
    EXPECT_EQ(server->GetLastStateSendTime(), 1.0f);
    s_Time = 1.1;
    server->NetworkUpdate();
    EXPECT_FLOAT_EQ(server->GetLastStateSendTime(), 1.1f);
}

TEST_F(NetworkManagerTest, GroupMasksFilterPerPlayerAndGlobally)
{
    const int port = StartServer();
    ASSERT_EQ(client->ConnectToSingleIP("127.0.0.1", port, 0, ""), 0);
    ASSERT_TRUE(Pump([&] { return HasPlayer(server, 1); }));
    const NetAddress address = server->GetPlayerAddress(1);
    EXPECT_TRUE(server->IsSendingEnabled(address, 3));
    server->SetSendingSpecific(1, 3, false);
    server->SetReceivingEnabled(1, 31, false);
    EXPECT_FALSE(server->IsSendingEnabled(address, 3));
    EXPECT_TRUE(server->IsSendingEnabled(address, 4));
    EXPECT_FALSE(server->IsReceivingEnabled(address, 31));
    EXPECT_TRUE(server->IsSendingGroupEnabled(0));
    server->SetSendingGlobal(0, false);
    EXPECT_FALSE(server->IsSendingGroupEnabled(0));
    LogCapture log;
    server->SetReceivingEnabled(9, 0, false);
    EXPECT_TRUE(log.Contains("SetReceivingEnabled failed because the player is not connected."));
    server->CloseConnection(9, true);
    EXPECT_TRUE(log.Contains("Couldn't close connection because the player is not connected."));
    // Disconnect clears the global mask.
    server->Disconnect(0, true);
    EXPECT_EQ(server->GetGlobalSendingMask(), 0u);
}
} // namespace
