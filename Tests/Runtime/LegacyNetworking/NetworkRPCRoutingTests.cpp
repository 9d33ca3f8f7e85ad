// Remote procedure call routing over real peers on 127.0.0.1: a client's call for "others" relayed by the
// server, the server's buffer reaching a late joiner before "OnPlayerConnected", and the removal of buffered
// calls by player, view and group, locally and as a client's request.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "NetworkManagerFixture.h"
#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetPeer.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Runtime/LegacyNetworking/RPCMarshalling.h"
#include "Runtime/Mono/Serialization/Networking/NetworkViewID.h"
#include "Runtime/Objects/Core/Object.h"
#include "Tests/Support/LogCapture.h"

namespace
{
struct ArrivedCall
{
    NetworkManager* receiver;
    std::string name;
    uint8_t payload;
    int sender; // the player the receiver takes the call to come from
};
std::vector<ArrivedCall> s_Arrived;

// The parameters are one byte, the mode; the server relays as a script call's receive does.
void RecordCall(const NetRpcCall& call)
{
    NetworkManager* manager = GetNetworkManagerOfPeer(call.recipient);
    BitStream parameters(call.input, (call.numberOfBitsOfData + 7) / 8);
    uint8_t mode = 0;
    parameters.ReadUInt8(mode);
    s_Arrived.push_back({manager, call.functionName, mode, manager ? manager->SenderIndexOf(call) : -1});
    if (manager && manager->IsServer())
        manager->RelayRPC(call.functionName.c_str(), mode, NetworkViewID::AllocatedID(60), 0, call.remoteTimestamp,
                          call.sender, BitStream(call.input, (call.numberOfBitsOfData + 7) / 8));
}

BitStream ModeStream(uint8_t mode)
{
    BitStream stream;
    stream.WriteUInt8(mode);
    return stream;
}

int CallsAt(NetworkManager* manager, const std::string& name)
{
    int count = 0;
    for (const ArrivedCall& call : s_Arrived)
        count += call.receiver == manager && call.name == name;
    return count;
}

class NetworkRPCRoutingTest : public NetworkManagerTest
{
  protected:
    void SetUp() override
    {
        NetworkManagerTest::SetUp();
        s_Arrived.clear();
        other = static_cast<NetworkManager*>(
            Object::Produce(NetworkManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        other->ResetToDefaults();
        other->AwakeFromLoad(kDefaultAwakeFromLoad);
        for (NetworkManager* manager : {server, client, other})
            manager->RegisterRPC("Hit", &RecordCall);
    }
    void TearDown() override
    {
        other->Disconnect(0, true);
        NetworkManagerTest::TearDown();
    }
    void Connect(NetworkManager* peer, int port, int expectedIndex)
    {
        ASSERT_EQ(peer->ConnectToSingleIP("127.0.0.1", port, 0, ""), 0);
        ASSERT_TRUE(PumpAll([&] { return peer->IsClient() && server->FindPlayerByIndex(expectedIndex); }));
    }
    bool PumpAll(const std::function<bool()>& condition, int timeoutMs = 5000)
    {
        return Pump(
            [&]
            {
                other->NetworkUpdate();
                return condition();
            },
            timeoutMs);
    }
    // Lets what is on the way arrive.
    void Settle()
    {
        PumpAll([] { return false; }, 300);
    }

    NetworkManager* other = nullptr;
};

TEST_F(NetworkRPCRoutingTest, AClientsCallForOthersReachesEveryOtherClientNotTheCaller)
{
    const int port = StartServer();
    Connect(client, port, 1);
    Connect(other, port, 2);
    client->SendRPC("Hit", 1, ModeStream(1), NetworkViewID::AllocatedID(60), 0);
    ASSERT_TRUE(PumpAll([&] { return CallsAt(other, "Hit") == 1; }));
    Settle();
    EXPECT_EQ(CallsAt(server, "Hit"), 1);
    EXPECT_EQ(CallsAt(other, "Hit"), 1);
    EXPECT_EQ(CallsAt(client, "Hit"), 0);
    EXPECT_TRUE(server->GetBufferedRPCs().empty()); // not marked for buffering
    for (const ArrivedCall& call : s_Arrived)
        if (call.receiver == other)
        {
            EXPECT_EQ(call.sender, 1); // relayed by the server, still from player 1
        }
}

TEST_F(NetworkRPCRoutingTest, AFloodOfBufferedCallsLeavesTheServerBoundedAndServingOthers)
{
    const int port = StartServer();
    Connect(client, port, 1);
    Connect(other, port, 2);
    const NetworkLimits limits = server->GetLimits();
    for (int i = 0; i < 100000; ++i)
        client->SendRPC("Hit", 5, ModeStream(5), NetworkViewID::AllocatedID(60), 0); // others, buffered
    // Frame by frame the server takes at most its share of calls, and stops buffering the flood at the
    // player's bound, letting the flooding player go.
    size_t largest = 0;
    bool boundedFrames = true;
    const uint64_t until = NetPeer::GetTime() + 20000;
    while (server->FindPlayerByIndex(1) && NetPeer::GetTime() < until)
    {
        const size_t before = server->GetBufferedRPCs().size();
        server->NetworkUpdate();
        const size_t after = server->GetBufferedRPCs().size();
        boundedFrames = boundedFrames && after - before <= static_cast<size_t>(limits.callsPerFrame);
        largest = std::max(largest, after);
        client->NetworkUpdate();
        other->NetworkUpdate();
        NetPeer::Sleep(1);
    }
    EXPECT_EQ(server->FindPlayerByIndex(1), nullptr);
    EXPECT_TRUE(boundedFrames);
    EXPECT_LE(largest, static_cast<size_t>(limits.bufferedCallsPerPlayer));
    // The other player is still served: a call of the server's reaches it.
    const int before = CallsAt(other, "Hit");
    server->SendRPC("Hit", 1, ModeStream(1), NetworkViewID::AllocatedID(1), 0);
    EXPECT_TRUE(PumpAll([&] { return CallsAt(other, "Hit") > before && CallsAt(other, "Hit") < 2000; }));
    EXPECT_NE(server->FindPlayerByIndex(2), nullptr);
}

TEST_F(NetworkRPCRoutingTest, AClientSendsToItsServerEvenWithTheGroupClearedInTheServersRecord)
{
    const int port = StartServer();
    Connect(client, port, 1);
    client->SetSendingSpecific(0, 3, false);
    client->SendRPC("Hit", 0, ModeStream(0), NetworkViewID::AllocatedID(60), 3);
    EXPECT_TRUE(PumpAll([&] { return CallsAt(server, "Hit") == 1; }));
}

TEST_F(NetworkRPCRoutingTest, BufferedCallsReachALateJoinerInOrderBeforeOnPlayerConnected)
{
    const int port = StartServer();
    Connect(client, port, 1);
    server->SendRPC("Hit", 6, ModeStream(10), NetworkViewID::AllocatedID(1), 0);
    client->SendRPC("Hit", 5, ModeStream(5), NetworkViewID::AllocatedID(60), 0); // others, buffered
    ASSERT_TRUE(PumpAll([&] { return server->GetBufferedRPCs().size() == 2; }));
    EXPECT_EQ(server->GetBufferedRPCs()[0].playerIndex, 0);
    EXPECT_EQ(server->GetBufferedRPCs()[1].playerIndex, 1);

    Connect(other, port, 2);
    ASSERT_TRUE(PumpAll([&] { return CallsAt(other, "Hit") == 2; }));
    std::vector<uint8_t> order;
    for (const ArrivedCall& call : s_Arrived)
        if (call.receiver == other)
            order.push_back(call.payload);
    EXPECT_EQ(order, (std::vector<uint8_t>{10, 5}));
    // Each buffered call reaches the newcomer as from the player who made it, not from the server.
    std::vector<int> senders;
    for (const ArrivedCall& call : s_Arrived)
        if (call.receiver == other)
            senders.push_back(call.sender);
    EXPECT_EQ(senders, (std::vector<int>{0, 1}));
    // Sent in the same pass as the server's init, before the server's scripts heard of player 2: the
    // buffer was walked inside RegisterNewPlayer, ahead of its "OnPlayerConnected".
    EXPECT_TRUE(Received(server, "OnPlayerConnected", 2));
}

TEST_F(NetworkRPCRoutingTest, RemoveRPCsMatchesByPlayerViewAndGroupMask)
{
    const NetworkViewID a = NetworkViewID::AllocatedID(60), b = NetworkViewID::AllocatedID(61);
    struct Case
    {
        int index;
        NetworkViewID viewID;
        uint32_t mask;
        size_t left;
    };
    // The buffer: (player 0, view a, group 0), (player 1, view a, group 2), (player 1, view b, group 2),
    // (player 2, unassigned, group 1).
    const Case cases[] = {
        {-1, NetworkViewID::GetUnassigned(), 0xFFFFFFFFu, 0}, // everything
        {-1, a, 0xFFFFFFFFu, 2},                              // view a, whoever made the calls
        {1, NetworkViewID::GetUnassigned(), 0xFFFFFFFFu, 2},  // player 1's
        {-1, NetworkViewID::GetUnassigned(), 1u << 2, 2},     // group 2 only
        {-1, NetworkViewID::GetUnassigned(), 1u << 3, 4},     // no call of group 3
        {1, a, 1u << 0, 4},                                   // player 1's view-a call is group 2
    };
    StartServer();
    for (const Case& test : cases)
    {
        while (!server->GetBufferedRPCs().empty())
            server->RemoveRPCs(-1, NetworkViewID::GetUnassigned(), 0xFFFFFFFFu);
        server->AddBufferedRPC("A", 0, a, 0, ModeStream(0));
        server->AddBufferedRPC("B", 1, a, 2, ModeStream(0));
        server->AddBufferedRPC("C", 1, b, 2, ModeStream(0));
        server->AddBufferedRPC("D", 2, NetworkViewID::GetUnassigned(), 1, ModeStream(0));
        server->RemoveRPCs(test.index, test.viewID, test.mask);
        EXPECT_EQ(server->GetBufferedRPCs().size(), test.left)
            << "index " << test.index << " view " << test.viewID.ToString() << " mask " << test.mask;
    }
}

TEST_F(NetworkRPCRoutingTest, AClientsRemovalRequestTakesOnlyItsOwnCalls)
{
    const int port = StartServer();
    Connect(client, port, 1);
    server->SetDebugLevel(1);
    server->AddBufferedRPC("Mine", 1, NetworkViewID::AllocatedID(60), 0, ModeStream(0));
    server->AddBufferedRPC("Server", 0, NetworkViewID::AllocatedID(1), 0, ModeStream(0));
    LogCapture log;
    client->RemoveRPCs(0, NetworkViewID::GetUnassigned(), 0xFFFFFFFFu); // another player's: nothing
    client->RemoveRPCs(-1, NetworkViewID::GetUnassigned(), 0xFFFFFFFFu);
    ASSERT_TRUE(PumpAll([&] { return server->GetBufferedRPCs().size() == 1; }));
    Settle();
    ASSERT_EQ(server->GetBufferedRPCs().size(), 1u);
    EXPECT_EQ(server->GetBufferedRPCs()[0].name, "Server");
    EXPECT_TRUE(log.Contains("RPC Mine with AllocatedID: 60, player ID 1 and group 0, removed from RPC buffer."));
}

// What a client got of a call the server passed on to it: the relay flag and the payload byte.
struct RelayedCall
{
    NetworkManager* receiver;
    bool relayFlag;
    uint8_t payload;
};
std::vector<RelayedCall> s_Relayed;

void RecordRelayed(const NetRpcCall& call)
{
    BitStream parameters(call.input, (call.numberOfBitsOfData + 7) / 8);
    NetworkViewID id;
    uint8_t mode = 0, payload = 0;
    bool relay = true;
    id.Read(parameters);
    parameters.ReadBits(&mode, 3);
    parameters.ReadBit(relay);
    parameters.ReadUInt8(payload);
    s_Relayed.push_back({GetNetworkManagerOfPeer(call.recipient), relay, payload});
}

TEST_F(NetworkRPCRoutingTest, ACallForOnePlayerIsPassedOnByTheServerWithoutRunningThere)
{
    s_Relayed.clear();
    server->RegisterRPC("Whisper", &ReceiveRPC);
    client->RegisterRPC("Whisper", &RecordRelayed);
    other->RegisterRPC("Whisper", &RecordRelayed);
    const int port = StartServer();
    Connect(client, port, 1);
    Connect(other, port, 2);
    BitStream stream;
    NetworkViewID::AllocatedID(60).Write(stream);
    const uint8_t onePlayer = 3;
    stream.WriteBits(&onePlayer, 3);
    stream.Write1();
    stream.WriteUInt32(2);
    stream.WriteUInt8(42);
    LogCapture log;
    client->SendRPCToPlayer("Whisper", client->GetPlayers()[0], stream, 0);
    ASSERT_TRUE(PumpAll([&] { return !s_Relayed.empty(); }));
    Settle();
    ASSERT_EQ(s_Relayed.size(), 1u);
    EXPECT_EQ(s_Relayed[0].receiver, other);
    EXPECT_FALSE(s_Relayed[0].relayFlag);
    EXPECT_EQ(s_Relayed[0].payload, 42);
    EXPECT_FALSE(log.Contains("doesn't exist")); // the server did not look for the view
}

TEST_F(NetworkRPCRoutingTest, ACallForAnUnknownViewLogsAndIsNotRelayed)
{
    server->RegisterRPC("Hit", &ReceiveRPC);
    const int port = StartServer();
    Connect(client, port, 1);
    Connect(other, port, 2);
    BitStream stream;
    NetworkViewID::AllocatedID(60).Write(stream);
    const uint8_t others = 1;
    stream.WriteBits(&others, 3);
    LogCapture log;
    client->SendRPC("Hit", 1, stream, NetworkViewID::AllocatedID(60), 0);
    ASSERT_TRUE(PumpAll(
        [&] {
            return log.Contains(
                "Could't invoke RPC function 'Hit' because the networkView 'AllocatedID: 60' doesn't exist");
        }));
    Settle();
    EXPECT_EQ(CallsAt(other, "Hit"), 0);
}

TEST_F(NetworkRPCRoutingTest, DisconnectingEmptiesTheBuffer)
{
    StartServer();
    server->AddBufferedRPC("A", 0, NetworkViewID::AllocatedID(1), 0, ModeStream(0));
    server->Disconnect(0, true);
    EXPECT_TRUE(server->GetBufferedRPCs().empty());
}
} // namespace
