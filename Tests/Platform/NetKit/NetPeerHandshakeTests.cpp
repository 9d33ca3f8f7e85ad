#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstring>
#include <enet/enet.h>
#include <memory>
#include <netinet/in.h>
#include <set>
#include <sys/socket.h>
#include <unistd.h>

#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPacket.h"
#include "Platform/NetKit/NetPeer.h"
#include "Tests/Platform/NetKit/PeerTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// A raw ENet host that reaches a kit peer but does not speak the kit's handshake.
class RawEnetClient
{
  public:
    explicit RawEnetClient(uint16_t port)
    {
        m_Host = enet_host_create(nullptr, 1, 33, 0, 0);
        ENetAddress address;
        enet_address_set_host(&address, "127.0.0.1");
        address.port = port;
        m_Peer = enet_host_connect(m_Host, &address, 33, 0);
    }
    ~RawEnetClient() { enet_host_destroy(m_Host); }

    // Services until an event of the type arrives; the time it took in ms, or -1.
    int WaitFor(ENetEventType type, uint32_t timeoutMs, NetPeer& server)
    {
        const uint64_t start = NetPeer::GetTime();
        while (NetPeer::GetTime() - start < timeoutMs)
        {
            ENetEvent event;
            while (enet_host_service(m_Host, &event, 5) > 0)
            {
                if (event.type == ENET_EVENT_TYPE_RECEIVE)
                    enet_packet_destroy(event.packet);
                if (event.type == type)
                    return static_cast<int>(NetPeer::GetTime() - start);
            }
            while (NetPacket* packet = server.Receive())
            {
                m_ServerSaw.push_back(packet->data[0]);
                server.DeallocatePacket(packet);
            }
        }
        return -1;
    }

    // Sends what is queued (at first the connect) without servicing: a client never serviced again never
    // answers ENet's verification, and the server's ENet holds a slot for it that the kit's peer never hears of.
    void Flush() { enet_host_flush(m_Host); }

    void SendOnHandshakeChannel(const uint8_t* data, size_t length)
    {
        enet_peer_send(m_Peer, 0, enet_packet_create(data, length, ENET_PACKET_FLAG_RELIABLE));
        enet_host_flush(m_Host);
    }

    std::vector<uint8_t> m_ServerSaw;

  private:
    ENetHost* m_Host;
    ENetPeer* m_Peer;
};

class NetPeerHandshakeTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_Server = NetPeer::Create();
        ASSERT_TRUE(m_Server->Startup(4, 0, 0, 2));
        m_Server->SetMaximumIncomingConnections(4);
    }
    void TearDown() override { NetPeer::Destroy(m_Server); }

    NetPeer* m_Server = nullptr;
};

TEST_F(NetPeerHandshakeTest, AConnectionThatNeverSendsItsRequestIsDropped)
{
    RawEnetClient silent(m_Server->GetInternalID().port);
    ASSERT_GE(silent.WaitFor(ENET_EVENT_TYPE_CONNECT, 5000, *m_Server), 0);
    const int dropped = silent.WaitFor(ENET_EVENT_TYPE_DISCONNECT, 10000, *m_Server);
    EXPECT_GE(dropped, 4000) << "it had 5 s to send its request";
    EXPECT_LT(dropped, 8000);
    EXPECT_TRUE(silent.m_ServerSaw.empty()) << "the server's caller never hears of it";
    EXPECT_EQ(m_Server->NumberOfConnections(), 0);
}

TEST_F(NetPeerHandshakeTest, AConnectThatNoOneAnswersFailsWith15AfterTwelveAttempts)
{
    // A socket that reads every datagram and answers none.
    const int silent = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    ASSERT_GE(silent, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    socklen_t length = sizeof(address);
    getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length);
    const uint16_t silentPort = ntohs(address.sin_port);

    ASSERT_TRUE(m_Server->Connect("127.0.0.1", silentPort, "", 0));
    const uint64_t start = NetPeer::GetTime();
    // Each attempt is a connection request of its own, with its own connect id (ENet resends one attempt's
    // request under the same id).
    std::set<uint32_t> attempts;
    bool failed = false;
    Received failure;
    while (!failed && NetPeer::GetTime() - start < 10000)
    {
        uint8_t datagram[1500];
        ssize_t size;
        while ((size = recv(silent, datagram, sizeof(datagram), 0)) > 0)
        {
            // The protocol header (peer id, with the sent time when its flag is set), then the command.
            const size_t at = (datagram[0] & 0x80) ? 4 : 2;
            const size_t kConnectIdOffset = 40;
            if (static_cast<size_t>(size) >= at + kConnectIdOffset + 4 && (datagram[at] & 0x0F) == 2)
            {
                uint32_t id;
                std::memcpy(&id, datagram + at + kConnectIdOffset, sizeof(id));
                attempts.insert(id);
            }
        }
        while (NetPacket* packet = m_Server->Receive())
        {
            if (packet->data[0] == kNetConnectionAttemptFailed)
            {
                failed = true;
                failure.sender = packet->systemAddress;
            }
            m_Server->DeallocatePacket(packet);
        }
        NetPeer::Sleep(2);
    }
    close(silent);
    ASSERT_TRUE(failed);
    EXPECT_EQ(attempts.size(), 12u);
    // Twelve attempts of 500 ms: 6 s in all.
    EXPECT_GE(NetPeer::GetTime() - start, 5500u);
    EXPECT_EQ(failure.sender, Loopback(silentPort));
    EXPECT_FALSE(m_Server->IsConnected(Loopback(silentPort)));
}

TEST_F(NetPeerHandshakeTest, ADamagedRequestIsDroppedAtOnceWithAWarning)
{
    LogCapture log;
    RawEnetClient damaged(m_Server->GetInternalID().port);
    ASSERT_GE(damaged.WaitFor(ENET_EVENT_TYPE_CONNECT, 5000, *m_Server), 0);
    const uint8_t garbage[5] = {'N', 1, 0xff, 0xff, 0xff};
    damaged.SendOnHandshakeChannel(garbage, sizeof(garbage));
    const int dropped = damaged.WaitFor(ENET_EVENT_TYPE_DISCONNECT, 5000, *m_Server);
    EXPECT_GE(dropped, 0);
    EXPECT_LT(dropped, 2000);
    EXPECT_TRUE(damaged.m_ServerSaw.empty());
    EXPECT_TRUE(log.Contains("was damaged and is dropped"));
}

TEST_F(NetPeerHandshakeTest, DamagedRequestsFromOneAddressAreLoggedWithinItsBudget)
{
    LogCapture log;
    const uint64_t start = NetPeer::GetTime();
    const uint8_t garbage[5] = {'N', 1, 0xff, 0xff, 0xff};
    for (int i = 0; i < 25; ++i)
    {
        RawEnetClient damaged(m_Server->GetInternalID().port);
        ASSERT_GE(damaged.WaitFor(ENET_EVENT_TYPE_CONNECT, 2000, *m_Server), 0);
        damaged.SendOnHandshakeChannel(garbage, sizeof(garbage));
        ASSERT_GE(damaged.WaitFor(ENET_EVENT_TYPE_DISCONNECT, 2000, *m_Server), 0);
    }
    const size_t lines = log.CountContaining("was damaged and is dropped");
    EXPECT_GE(lines, 10u);
    // Ten lines an address a second: the run may straddle the start of a second budget window.
    EXPECT_LE(lines, 10 * (2 + (NetPeer::GetTime() - start) / 1000)) << "ten lines an address a second at most";
}

// Connects a kit peer of its own to the server; the answer it got within waitMs (14 accepted, 18 full, 15
// when its attempts ran out, ...), or 0.
uint8_t AnswerToARealClient(NetPeer& server, NetPeer*& client, uint32_t waitMs = 3000)
{
    client = NetPeer::Create();
    EXPECT_TRUE(client->Startup(2, 0, 0, 2));
    EXPECT_TRUE(client->Connect("127.0.0.1", server.GetInternalID().port, "", 0));
    const uint64_t until = NetPeer::GetTime() + waitMs;
    while (NetPeer::GetTime() < until)
    {
        while (NetPacket* packet = client->Receive())
        {
            const uint8_t id = packet->data[0];
            client->DeallocatePacket(packet);
            return id;
        }
        while (NetPacket* packet = server.Receive())
            server.DeallocatePacket(packet);
        NetPeer::Sleep(2);
    }
    return 0;
}

TEST_F(NetPeerHandshakeTest, SilentConnectionsMakeRoomForARealOne)
{
    LogCapture log;
    const uint64_t start = NetPeer::GetTime();
    // Sixteen connections from this address that never send a request, more than the host has room for
    // besides its four players.
    std::vector<std::unique_ptr<RawEnetClient>> silent;
    for (int i = 0; i < 16; ++i)
    {
        silent.push_back(std::make_unique<RawEnetClient>(m_Server->GetInternalID().port));
        silent.back()->WaitFor(ENET_EVENT_TYPE_CONNECT, 200, *m_Server);
        // Serviced a little longer, so that the server has its acknowledgement and counts it connected.
        silent.back()->WaitFor(ENET_EVENT_TYPE_NONE, 20, *m_Server);
    }
    NetPeer* client = nullptr;
    EXPECT_EQ(AnswerToARealClient(*m_Server, client), kNetConnectionRequestAccepted);
    EXPECT_EQ(m_Server->NumberOfConnections(), 1);
    const size_t lines = log.CountContaining("closed to make room for new ones");
    EXPECT_GE(lines, 1u);
    // Ten lines an address a second: the run may straddle the start of a second budget window.
    EXPECT_LE(lines, 10 * (2 + (NetPeer::GetTime() - start) / 1000)) << "ten lines an address a second at most";
    NetPeer::Destroy(client);
}

TEST_F(NetPeerHandshakeTest, HalfOpenHandshakesAreDroppedSoThatARealClientJoins)
{
    // A server whose host has 16 ENet slots: its 4 players, 4 for refusals and 7 pending connections, and
    // one more; 16 half-open handshakes take them all.
    NetPeer* server = NetPeer::Create();
    NetReceiveLimits limits;
    limits.pendingConnections = 7;
    server->SetReceiveLimits(limits);
    ASSERT_TRUE(server->Startup(4, 0, 0, 2));
    server->SetMaximumIncomingConnections(4);
    LogCapture log;
    std::vector<std::unique_ptr<RawEnetClient>> halfOpen;
    for (int i = 0; i < 16; ++i)
    {
        halfOpen.push_back(std::make_unique<RawEnetClient>(server->GetInternalID().port));
        halfOpen.back()->Flush();
    }
    // The real client's attempts last 6 s, ENet's own time-out for the half-open ones 15 s and more: past its
    // attempts the client hears 15.
    NetPeer* client = nullptr;
    EXPECT_EQ(AnswerToARealClient(*server, client, 8000), kNetConnectionRequestAccepted);
    EXPECT_EQ(server->NumberOfConnections(), 1);
    EXPECT_GE(log.CountContaining("did not finish its handshake is dropped"), 1u);
    NetPeer::Destroy(client);
    NetPeer::Destroy(server);
}

TEST_F(NetPeerHandshakeTest, AnAddressWithItsShareOfConnectionsIsRefusedAsFull)
{
    NetReceiveLimits limits;
    limits.connectionsPerAddress = 2;
    m_Server->SetReceiveLimits(limits);
    NetPeer* clients[3] = {};
    EXPECT_EQ(AnswerToARealClient(*m_Server, clients[0]), kNetConnectionRequestAccepted);
    EXPECT_EQ(AnswerToARealClient(*m_Server, clients[1]), kNetConnectionRequestAccepted);
    EXPECT_EQ(AnswerToARealClient(*m_Server, clients[2]), kNetNoFreeIncomingConnections);
    // One that leaves gives its place back.
    NetPeer::Destroy(clients[0]);
    const uint64_t until = NetPeer::GetTime() + 3000;
    while (m_Server->NumberOfConnections() > 1 && NetPeer::GetTime() < until)
        NetPeer::Sleep(5);
    NetPeer::Destroy(clients[2]);
    EXPECT_EQ(AnswerToARealClient(*m_Server, clients[2]), kNetConnectionRequestAccepted);
    NetPeer::Destroy(clients[1]);
    NetPeer::Destroy(clients[2]);
}

// A real client connected to the server, which closes a connection with `messages` waiting.
bool ConnectUnderABound(NetPeer& server, uint32_t messages, NetPeer*& client)
{
    NetReceiveLimits limits;
    limits.messagesWaiting = messages;
    server.SetReceiveLimits(limits);
    return AnswerToARealClient(server, client) == kNetConnectionRequestAccepted;
}

TEST_F(NetPeerHandshakeTest, WhatTheCallerTakesNoLongerCountsAgainstTheBound)
{
    // Ten times the bound in all, in batches of half of it that the server's caller takes in full before
    // the next is sent: the count of what waits rises with each batch and falls back to nothing, and the
    // connection stays open.
    NetPeer* client = nullptr;
    ASSERT_TRUE(ConnectUnderABound(*m_Server, 100, client));
    const NetAddress server = Loopback(m_Server->GetInternalID().port);
    const NetAddress clientSeenByServer = Loopback(client->GetInternalID().port);
    // The connection's own news first.
    while (NetPacket* packet = m_Server->Receive())
        m_Server->DeallocatePacket(packet);
    ASSERT_EQ(m_Server->GetWaitingMessages(clientSeenByServer), 0u);
    const uint32_t kBatch = 50;
    for (uint32_t batch = 0; batch < 20; ++batch)
    {
        for (uint32_t i = 0; i < kBatch; ++i)
        {
            const uint8_t message[3] = {200, static_cast<uint8_t>(batch), static_cast<uint8_t>(i)};
            ASSERT_TRUE(client->Send(message, sizeof(message), kNetHighPriority, kNetReliableOrdered, 0, server))
                << "batch " << batch;
        }
        const uint64_t until = NetPeer::GetTime() + 5000;
        while (m_Server->GetWaitingMessages(clientSeenByServer) < kBatch && NetPeer::GetTime() < until)
            NetPeer::Sleep(1);
        ASSERT_EQ(m_Server->GetWaitingMessages(clientSeenByServer), kBatch) << "batch " << batch;
        uint32_t taken = 0;
        while (NetPacket* packet = m_Server->Receive())
        {
            EXPECT_NE(packet->data[0], kNetDisconnectionNotification) << "batch " << batch;
            taken += packet->data[0] == 200 ? 1 : 0;
            m_Server->DeallocatePacket(packet);
        }
        EXPECT_EQ(taken, kBatch) << "batch " << batch;
        EXPECT_EQ(m_Server->GetWaitingMessages(clientSeenByServer), 0u) << "batch " << batch;
    }
    EXPECT_EQ(m_Server->NumberOfConnections(), 1u);
    NetPeer::Destroy(client);
}

TEST_F(NetPeerHandshakeTest, AConnectionWhoseBacklogPassesItsBoundIsClosedOnce)
{
    NetPeer* client = nullptr;
    ASSERT_TRUE(ConnectUnderABound(*m_Server, 100, client));
    LogCapture log;
    // The server's caller takes nothing while 500 messages are sent (the later ones may find the
    // connection closed already).
    for (uint32_t i = 0; i < 500; ++i)
    {
        const uint8_t message[5] = {200, static_cast<uint8_t>(i >> 8), static_cast<uint8_t>(i), 0, 0};
        if (!client->Send(message, sizeof(message), kNetHighPriority, kNetReliableOrdered, 0,
                          Loopback(m_Server->GetInternalID().port)))
        {
            ASSERT_GE(i, 90u) << "only a connection closed at its bound refuses them";
        }
    }
    EXPECT_TRUE(WaitFor(*client, kNetDisconnectionNotification, 5000)) << "the client is told goodbye";
    std::vector<Received> arrived;
    WaitFor(*m_Server, kNetDisconnectionNotification, 1000, nullptr, &arrived);
    size_t messages = 0;
    for (const Received& r : arrived)
        messages += r.bytes[0] == 200 ? 1 : 0;
    EXPECT_LE(messages, 100u) << "what came past the bound is dropped";
    EXPECT_GT(messages, 0u);
    EXPECT_EQ(log.CountContaining("past the bounds of 100"), 1u);
    EXPECT_EQ(m_Server->GetWaitingMessages(Loopback(client->GetInternalID().port)), 0u);
    NetPeer::Destroy(client);
}
} // namespace
