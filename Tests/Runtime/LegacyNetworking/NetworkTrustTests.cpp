// A server that trusts no client: a peer of our own joins a server over 127.0.0.1 and sends what only
// the kit or a server may send, or what it may send only once; each is refused, once in the log, and the
// server's players stay as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NetworkManagerFixture.h"
#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPacket.h"
#include "Platform/NetKit/NetPeer.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Runtime/LegacyNetworking/NetworkMessageIds.h"
#include "Runtime/LegacyNetworking/RPCMarshalling.h"
#include "Runtime/Mono/Serialization/Networking/NetworkViewID.h"
#include "Tests/Support/LogCapture.h"

namespace
{
std::vector<uint8_t> ClientInit()
{
    return {kNetworkClientInit, 0, 0, 0, 1};
}

std::vector<uint8_t> ServerInit()
{
    BitStream init;
    init.WriteUInt8(kNetworkServerInit);
    for (uint32_t value : {1u, 0u, 7u, 50u, 0u})
        init.WriteUInt32(value);
    return std::vector<uint8_t>(init.GetData(), init.GetData() + init.GetNumberOfBytesUsed());
}

std::vector<uint8_t> TimeStamped(uint8_t id)
{
    std::vector<uint8_t> message{kNetTimestamp, 0, 0, 0, 0, 0, 0, 0, 1, id};
    return message;
}

class NetworkTrustTest : public NetworkManagerTest
{
  protected:
    void SetUp() override
    {
        NetworkManagerTest::SetUp();
        attacker = NetPeer::Create();
        ASSERT_TRUE(attacker->Startup(2, 0, 0, 2));
    }
    void TearDown() override
    {
        NetPeer::Destroy(attacker);
        NetworkManagerTest::TearDown();
    }
    // Connects the attacking peer to the server, until the server has seen its connection.
    NetAddress Attach(int port)
    {
        EXPECT_TRUE(attacker->Connect("127.0.0.1", static_cast<uint16_t>(port), "", 0));
        NetAddress serverAddress;
        serverAddress.FromString("127.0.0.1:" + std::to_string(port));
        EXPECT_TRUE(Pump([&] { return attacker->IsConnected(serverAddress); }));
        return serverAddress;
    }
    void Say(const NetAddress& to, const std::vector<uint8_t>& bytes)
    {
        ASSERT_TRUE(attacker->Send(bytes.data(), static_cast<uint32_t>(bytes.size()), kNetHighPriority,
                                   kNetReliableOrdered, 0, to));
    }
    // Lets everything sent arrive and be handled.
    void Settle()
    {
        Pump(
            [&]
            {
                while (NetPacket* packet = attacker->Receive())
                    attacker->DeallocatePacket(packet);
                return false;
            },
            400);
    }

    NetPeer* attacker = nullptr;
};

TEST_F(NetworkTrustTest, ForgedAndRepeatedMessagesLeaveTheServerAsItWas)
{
    struct Case
    {
        const char* what;
        std::vector<std::vector<uint8_t>> messages; // after the attacker's one client init
        const char* logged;                         // once, however often it came
    } cases[] = {
        {"a second client init", {ClientInit(), ClientInit()}, "A client's initialization from 127.0.0.1:"},
        {"a server init", {ServerInit(), ServerInit()}, "A server's initialization from 127.0.0.1:"},
        {"a forged disconnect", {{kNetDisconnectionNotification}, {kNetConnectionLost}}, "pose as the kit's own"},
        {"a forged time-stamped disconnect", {TimeStamped(kNetDisconnectionNotification)}, "pose as the kit's own"},
        {"a forged accept and pong",
         {{kNetConnectionRequestAccepted}, {kNetPong, 0, 0, 0, 0, 0, 0, 0, 0}},
         "pose as the kit's own"},
        // Only the facilitator says a NAT target is missing, and only the kit that a punch-through ended.
        {"a NAT result",
         {{kNetNatTargetNotConnected, 0, 0, 0, 0, 0, 0, 0, 9}, {kNetNatTargetUnresponsive, 0, 0, 0, 0, 0, 0, 0, 9}},
         "A NAT result from 127.0.0.1:"},
        {"a punch-through's result",
         {{kNetNatPunchthroughSucceeded, 1}, {kNetNatPunchthroughFailed, 0x80}},
         "pose as the kit's own"},
    };
    for (const Case& c : cases)
    {
        TearDown();
        SetUp();
        Join(); // the fixture's client is player 1
        const NetAddress to = Attach(server->GetLocalPort());
        Say(to, ClientInit());
        ASSERT_TRUE(Pump([&] { return server->FindPlayerByIndex(2) != nullptr; })) << c.what;
        LogCapture log;
        for (const auto& message : c.messages)
            Say(to, message);
        Settle();
        EXPECT_TRUE(server->IsServer()) << c.what;
        ASSERT_EQ(server->GetPlayers().size(), 2u) << c.what;
        EXPECT_EQ(server->GetPlayers()[0].index, 1) << c.what;
        EXPECT_EQ(server->GetPlayers()[1].index, 2) << c.what;
        EXPECT_FALSE(Received(server, "OnPlayerDisconnected", 2)) << c.what;
        EXPECT_FALSE(Received(server, "OnPlayerConnected", 3)) << c.what;
        EXPECT_EQ(log.CountContaining(c.logged), 1u) << c.what;
        for (const RecordedMessage& message : MessagesOf(server))
            EXPECT_NE(message.name, "OnFailedToConnect") << c.what;
        EXPECT_EQ(server->GetPeer().NumberOfConnections(), 2) << c.what << ": the server connected out to no one";
        EXPECT_TRUE(client->IsClient()) << c.what;
    }
}

TEST_F(NetworkTrustTest, AConnectionThatIsNoPlayerHasItsCallsRefused)
{
    const int port = StartServer();
    const NetAddress to = Attach(port);
    BitStream call;
    const char* name = "__RPCRequestViewIDBatch";
    call.WriteUInt8(kNetRpc);
    call.WriteUInt8(static_cast<uint8_t>(std::string(name).size()));
    call.WriteBytes(name, std::string(name).size());
    call.WriteUInt32(0);
    LogCapture log;
    for (int i = 0; i < 3; ++i)
        Say(to, std::vector<uint8_t>(call.GetData(), call.GetData() + call.GetNumberOfBytesUsed()));
    Settle();
    EXPECT_EQ(log.CountContaining("A remote call from 127.0.0.1:"), 1u);
    EXPECT_EQ(log.CountContaining("Failed to send RPC batch"), 0u);
    EXPECT_TRUE(server->GetPlayers().empty());
}

TEST_F(NetworkTrustTest, APlayersFloodOfFailingCallsIsLoggedWithinItsBudget)
{
    Join();
    server->RegisterRPC("Ghost", &ReceiveRPC);
    BitStream parameters;
    NetworkViewID::AllocatedID(4000).Write(parameters); // no such view
    const uint8_t mode = 0;                             // to the server
    parameters.WriteBits(&mode, 3);
    LogCapture log;
    const uint64_t start = NetPeer::GetTime();
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(client->GetPeer().RPC("Ghost", &parameters, kNetHighPriority, kNetReliableOrdered, 0,
                                          client->GetServerAddress(), nullptr));
    Settle();
    const size_t lines =
        log.CountContaining("Could't invoke RPC function 'Ghost'") + log.CountContaining("not found during lookup");
    const uint64_t seconds = (NetPeer::GetTime() - start) / 1000 + 1;
    EXPECT_GT(lines, 0u);
    EXPECT_LE(lines, seconds * static_cast<uint64_t>(server->GetLimits().logLinesPerPeerPerSecond));
}

TEST_F(NetworkTrustTest, ASecureServerEncryptsItsSessionsAndPlaysThrough)
{
    server->InitializeSecurity();
    Join();
    EXPECT_TRUE(server->GetPeer().IsSecure(server->GetPlayers()[0].address));
    EXPECT_TRUE(client->GetPeer().IsSecure(client->GetServerAddress()));
    // A server without security still encrypts for a peer that asks for it.
    server->Disconnect(0, true);
    const int port = StartServer();
    attacker->InitializeSecurity();
    const NetAddress to = Attach(port);
    EXPECT_TRUE(attacker->IsSecure(to));
}
} // namespace
