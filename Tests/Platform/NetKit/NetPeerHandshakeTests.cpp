#include <gtest/gtest.h>

#include <enet/enet.h>

#include "Platform/NetKit/NetMessageIds.h"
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

TEST_F(NetPeerHandshakeTest, AConnectThatNoOneAnswersFailsWith15AfterItsAttempts)
{
    NetPeer* gone = NetPeer::Create();
    ASSERT_TRUE(gone->Startup(1, 0, 0, 2));
    const uint16_t silentPort = gone->GetInternalID().port;
    NetPeer::Destroy(gone);
    ASSERT_TRUE(m_Server->Connect("127.0.0.1", silentPort, "", 0));
    const uint64_t start = NetPeer::GetTime();
    Received failed;
    ASSERT_TRUE(::WaitFor(*m_Server, kNetConnectionAttemptFailed, 10000, &failed));
    // Twelve attempts 500 ms apart: 6 s in all.
    EXPECT_GE(NetPeer::GetTime() - start, 5500u);
    EXPECT_EQ(failed.sender, Loopback(silentPort));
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
} // namespace
