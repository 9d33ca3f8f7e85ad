#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstring>
#include <enet/enet.h>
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
} // namespace
