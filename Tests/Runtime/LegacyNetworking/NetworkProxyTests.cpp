// A server and its clients through the proxy server run in-process on a free port: the relay port,
// proxied clients joining and leaving, the server's password checked behind the proxy, the proxy's
// own password, and relayed messages that do not come from the proxy.
#include <gtest/gtest.h>

#include "NetworkManagerFixture.h"
#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPacket.h"
#include "Platform/NetKit/NetPeer.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Runtime/LegacyNetworking/NetworkMessageIds.h"
#include "Tests/Support/LogCapture.h"
#include "tools/NetServices/ProxyServer.h"

namespace
{
NetAddress Local(uint16_t port)
{
    NetAddress address;
    address.FromString("127.0.0.1:" + std::to_string(port));
    return address;
}

class NetworkProxyTest : public NetworkManagerTest
{
  protected:
    // The proxy on a free port, and both managers set to use it.
    void StartProxy(uint16_t relayPorts = 16, const std::string& password = std::string())
    {
        ASSERT_TRUE(m_Proxy.Start(0, relayPorts, password));
        for (NetworkManager* manager : {server, client})
        {
            manager->SetProxyAddress(Local(m_Proxy.GetPort()));
            manager->SetUseProxy(true);
        }
    }

    bool PumpProxy(const std::function<bool()>& condition, int timeoutMs = 5000)
    {
        return Pump(
            [&]
            {
                m_Proxy.Serve();
                return condition();
            },
            timeoutMs);
    }

    // The server serving through the proxy, its relay port answered.
    uint16_t StartRelayedServer()
    {
        EXPECT_EQ(server->InitializeServer(4, 0, false), 0);
        EXPECT_TRUE(PumpProxy([&] { return Received(server, "OnServerInitialized", -2); }));
        return server->GetRelayPort();
    }

    ProxyServer m_Proxy;
};

TEST_F(NetworkProxyTest, AProxiedClientJoinsAndLeavesThroughTheRelay)
{
    StartProxy();
    server->SetDebugLevel(1);
    LogCapture log;
    ASSERT_EQ(server->InitializeServer(4, 0, false), 0);
    // Serving through the proxy: initialised only once the proxy relays.
    EXPECT_FALSE(Received(server, "OnServerInitialized", 0));
    ASSERT_TRUE(PumpProxy([&] { return Received(server, "OnServerInitialized", -2); }));
    const uint16_t relayPort = server->GetRelayPort();
    EXPECT_NE(relayPort, 0);
    // Player -2 is this server as reached through the proxy.
    EXPECT_EQ(server->GetPlayerPort(-2), relayPort);
    EXPECT_EQ(server->GetPlayerIPAddress(-2), "127.0.0.1");
    EXPECT_EQ(server->GetPlayerGUID(-2),
              server->GetPeer().GetGuidFromSystemAddress(Local(m_Proxy.GetPort())).ToString());

    // The client names the server by the proxy's address and the relay port.
    ASSERT_EQ(client->ConnectToSingleIP("127.0.0.1", relayPort, 0, ""), 0);
    ASSERT_TRUE(PumpProxy([&] { return client->IsClient(); }));
    EXPECT_TRUE(Received(client, "OnConnectedToServer", 0));
    EXPECT_EQ(client->GetPlayerIndex(), 1);
    EXPECT_EQ(client->GetServerAddress(), Local(m_Proxy.GetPort()));
    ASSERT_EQ(server->GetPlayers().size(), 1u);
    const NetworkPlayerRecord& record = server->GetPlayers()[0];
    EXPECT_TRUE(record.proxied);
    EXPECT_EQ(record.address.port, client->GetLocalPort());
    EXPECT_TRUE(log.Contains("Registering new proxied client " + record.address.ToString()));
    EXPECT_TRUE(Received(server, "OnPlayerConnected", 1));

    // The client's goodbye reaches the server relayed.
    client->Disconnect(200, true);
    ASSERT_TRUE(PumpProxy([&] { return server->GetPlayers().empty(); }));
    EXPECT_TRUE(Received(server, "OnPlayerDisconnected", 1));
    EXPECT_TRUE(log.Contains("A proxied client has disconnected from this server. Player ID 1"));
}

TEST_F(NetworkProxyTest, AProxiedClientIsRegisteredOnceHoweverOftenItsInitComes)
{
    StartProxy();
    const uint16_t relayPort = StartRelayedServer();
    ASSERT_EQ(client->ConnectToSingleIP("127.0.0.1", relayPort, 0, ""), 0);
    ASSERT_TRUE(PumpProxy([&] { return client->IsClient(); }));
    // The client sends the init the proxy relays for it again: the proxy's version, its own, no password.
    const uint8_t again[] = {kNetworkClientInit, 0, 0, 0, 1, 0, 0, 0, 1, 0};
    LogCapture log;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(client->GetPeer().Send(again, sizeof(again), kNetHighPriority, kNetReliableOrdered, 0,
                                           Local(m_Proxy.GetPort())));
    ASSERT_TRUE(PumpProxy([&] { return log.Contains("A proxied client's initialization from"); }));
    PumpProxy([] { return false; }, 300);
    EXPECT_EQ(log.CountContaining("A proxied client's initialization from"), 1u);
    ASSERT_EQ(server->GetPlayers().size(), 1u);
    EXPECT_EQ(server->GetPlayers()[0].index, 1);
    EXPECT_FALSE(Received(server, "OnPlayerConnected", 2));
}

TEST_F(NetworkProxyTest, AProxyWithoutFreeRelayPortsGivesMinusOne)
{
    StartProxy(0);
    ASSERT_EQ(server->InitializeServer(4, 0, false), 0);
    ASSERT_TRUE(PumpProxy([&] { return Received(server, "OnServerInitialized", -1); }));
    EXPECT_EQ(server->GetRelayPort(), 0);
}

TEST_F(NetworkProxyTest, TheServerChecksAProxiedClientsPassword)
{
    StartProxy();
    server->SetIncomingPassword("keep");
    const uint16_t relayPort = StartRelayedServer();
    LogCapture log;
    ASSERT_EQ(client->ConnectToSingleIP("127.0.0.1", relayPort, 0, "wrong"), 0);
    ASSERT_TRUE(PumpProxy([&] { return Received(client, "OnFailedToConnect", kNetInvalidPassword); }));
    EXPECT_TRUE(log.Contains("The remote system is using a password and has refused our connection because we did "
                             "not set the correct password."));
    EXPECT_TRUE(server->GetPlayers().empty());
    EXPECT_FALSE(client->IsClient());

    ASSERT_EQ(client->ConnectToSingleIP("127.0.0.1", relayPort, 0, "keep"), 0);
    ASSERT_TRUE(PumpProxy([&] { return client->IsClient(); }));
    EXPECT_EQ(server->GetPlayers().size(), 1u);
}

TEST_F(NetworkProxyTest, TheProxysOwnPasswordIsPresentedToIt)
{
    StartProxy(16, "door");
    server->SetProxyPassword("door");
    const uint16_t relayPort = StartRelayedServer();
    ASSERT_NE(relayPort, 0);
    LogCapture log;
    ASSERT_EQ(client->ConnectToSingleIP("127.0.0.1", relayPort, 0, ""), 0);
    ASSERT_TRUE(PumpProxy([&] { return Received(client, "OnFailedToConnect", kNetInvalidPassword); }));
    EXPECT_TRUE(log.Contains("The proxy server is using a password and has refused our connection because we did "
                             "not set it correctly."));
}

TEST_F(NetworkProxyTest, RelayedMessagesComeOnlyFromTheProxy)
{
    StartProxy();
    StartRelayedServer();
    BitStream relayed;
    relayed.WriteUInt8(kNetworkProxyRelayed);
    Local(40000).Write(relayed);
    relayed.WriteUInt8(kNetworkClientInit);
    relayed.WriteUInt32(1);
    relayed.WriteUInt32(1);
    // From anyone else a relayed client init is dropped without a word; from the proxy a short one
    // is refused.
    const struct
    {
        NetAddress sender;
        uint32_t length;
        const char* logged;
    } cases[] = {{Local(1), relayed.GetNumberOfBytesUsed(), nullptr},
                 {Local(m_Proxy.GetPort()), 4, "Received a damaged relayed message from 127.0.0.1:"}};
    for (const auto& row : cases)
    {
        LogCapture log;
        server->GetPeer().PushBackPacket(
            NetPeer::AllocatePacket(relayed.GetData(), row.length, row.sender, NetGuid{1}));
        server->NetworkUpdate();
        EXPECT_TRUE(server->GetPlayers().empty());
        if (row.logged)
            EXPECT_TRUE(log.Contains(row.logged));
        else
            EXPECT_EQ(log.Count(), 0u);
    }
}

TEST_F(NetworkProxyTest, AServerWithoutProxySupportRefusesTheProxysWelcome)
{
    StartProxy();
    server->SetUseProxy(false);
    StartServer();
    // The proxy's address says hello although this server does not use it.
    const uint8_t accepted = kNetConnectionRequestAccepted;
    LogCapture log;
    server->GetPeer().PushBackPacket(NetPeer::AllocatePacket(&accepted, 1, Local(m_Proxy.GetPort()), NetGuid{1}));
    server->NetworkUpdate();
    EXPECT_TRUE(log.Contains("Connected to proxy server but proxy support not enabled."));
}
} // namespace
