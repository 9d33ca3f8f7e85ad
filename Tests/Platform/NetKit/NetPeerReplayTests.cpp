// A secure session through a path that loses a fifth of the datagrams each way and on which someone
// sends the client's datagrams again: no message opens twice, the sequenced ones keep their order with
// gaps, the reliable ones all arrive once in order, and the session lasts.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <set>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPacket.h"
#include "Platform/NetKit/NetPeer.h"
#include "Tests/Platform/NetKit/PeerTestSupport.h"

namespace
{
const uint8_t kSequenced = 201;
const uint8_t kReliable = 202;

// One UDP socket between the client and the server: what comes from the server goes to the last
// client address heard, everything else goes to the server. Once losing (after the handshake, whose own
// retries over such a path can outlast any wait on a loaded machine), each way a fifth is lost, and after
// each datagram of the client's one of its earlier datagrams is sent again with a chance of one in three.
class LossyReplayingPath
{
  public:
    LossyReplayingPath(uint16_t serverPort, unsigned seed) : m_Random(seed)
    {
        m_Socket = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
        sockaddr_in own{};
        own.sin_family = AF_INET;
        own.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_Socket, reinterpret_cast<sockaddr*>(&own), sizeof(own));
        socklen_t length = sizeof(own);
        getsockname(m_Socket, reinterpret_cast<sockaddr*>(&own), &length);
        m_Port = ntohs(own.sin_port);
        m_Server.sin_family = AF_INET;
        m_Server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_Server.sin_port = htons(serverPort);
        m_Thread = std::thread([this] { Run(); });
    }
    ~LossyReplayingPath()
    {
        m_Quit = true;
        m_Thread.join();
        close(m_Socket);
    }
    uint16_t Port() const { return m_Port; }
    size_t Replayed() const { return m_Replayed.load(); }
    void StartLosing() { m_Losing = true; }

  private:
    void Run()
    {
        std::vector<std::vector<uint8_t>> sent;
        while (!m_Quit)
        {
            pollfd descriptor{m_Socket, POLLIN, 0};
            if (poll(&descriptor, 1, 5) <= 0)
                continue;
            uint8_t datagram[2048];
            sockaddr_in from{};
            socklen_t length = sizeof(from);
            const ssize_t size =
                recvfrom(m_Socket, datagram, sizeof(datagram), 0, reinterpret_cast<sockaddr*>(&from), &length);
            if (size <= 0)
                continue;
            const bool fromServer = from.sin_port == m_Server.sin_port;
            if (!fromServer)
                m_Client = from;
            const bool losing = m_Losing.load();
            const bool lost = losing && m_Random() % 5 == 0;
            const sockaddr_in& to = fromServer ? m_Client : m_Server;
            if (!lost)
                sendto(m_Socket, datagram, static_cast<size_t>(size), 0, reinterpret_cast<const sockaddr*>(&to),
                       sizeof(to));
            if (fromServer || !losing)
                continue;
            sent.emplace_back(datagram, datagram + size);
            if (sent.size() > 2 && m_Random() % 3 == 0)
            {
                const std::vector<uint8_t>& again = sent[m_Random() % (sent.size() - 1)];
                sendto(m_Socket, again.data(), again.size(), 0, reinterpret_cast<const sockaddr*>(&m_Server),
                       sizeof(m_Server));
                ++m_Replayed;
            }
        }
    }

    int m_Socket = -1;
    uint16_t m_Port = 0;
    sockaddr_in m_Server{};
    sockaddr_in m_Client{};
    std::mt19937 m_Random;
    std::atomic<bool> m_Quit{false};
    std::atomic<bool> m_Losing{false};
    std::atomic<size_t> m_Replayed{0};
    std::thread m_Thread;
};

uint32_t Number(const std::vector<uint8_t>& bytes)
{
    return static_cast<uint32_t>(bytes[1]) << 24 | static_cast<uint32_t>(bytes[2]) << 16 |
           static_cast<uint32_t>(bytes[3]) << 8 | bytes[4];
}

TEST(NetPeerReplayTest, ASecureSessionThroughALossyPathWhereDatagramsAreSentAgainOpensEachMessageOnce)
{
    const int kSessions = 3;
    const uint32_t kMessages = 150;
    for (int session = 0; session < kSessions; ++session)
    {
        NetPeer* server = NetPeer::Create();
        ASSERT_TRUE(server->Startup(4, 0, 0, 2));
        server->SetMaximumIncomingConnections(4);
        server->InitializeSecurity();
        LossyReplayingPath path(server->GetInternalID().port, 1000u + static_cast<unsigned>(session));
        NetPeer* client = NetPeer::Create();
        ASSERT_TRUE(client->Startup(2, 0, 0, 2));
        client->InitializeSecurity();
        ASSERT_TRUE(client->Connect("127.0.0.1", path.Port(), "", 0));
        ASSERT_TRUE(WaitFor(*client, kNetConnectionRequestAccepted, 8000)) << session;
        path.StartLosing();
        std::vector<uint32_t> sequenced, reliable;
        bool lost = false;
        auto take = [&]
        {
            while (NetPacket* packet = server->Receive())
            {
                const std::vector<uint8_t> bytes(packet->data, packet->data + packet->length);
                server->DeallocatePacket(packet);
                if (bytes[0] == kNetConnectionLost || bytes[0] == kNetDisconnectionNotification)
                    lost = true;
                else if (bytes[0] == kSequenced && bytes.size() == 5)
                    sequenced.push_back(Number(bytes));
                else if (bytes[0] == kReliable && bytes.size() == 5)
                    reliable.push_back(Number(bytes));
            }
        };
        for (uint32_t n = 0; n < kMessages; ++n)
        {
            const uint8_t number[4] = {static_cast<uint8_t>(n >> 24), static_cast<uint8_t>(n >> 16),
                                       static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n)};
            for (uint8_t id : {kSequenced, kReliable})
            {
                const uint8_t message[5] = {id, number[0], number[1], number[2], number[3]};
                client->Send(message, sizeof(message), kNetHighPriority,
                             id == kSequenced ? kNetUnreliableSequenced : kNetReliableOrdered, 0,
                             Loopback(path.Port()));
            }
            take();
            NetPeer::Sleep(5);
        }
        const uint64_t until = NetPeer::GetTime() + 8000;
        while (reliable.size() < kMessages && !lost && NetPeer::GetTime() < until)
        {
            take();
            NetPeer::Sleep(5);
        }
        EXPECT_FALSE(lost) << session;
        EXPECT_GT(path.Replayed(), 20u) << session;
        // Each sequenced message at most once, in the order sent; a fifth of them or so lost.
        for (size_t i = 1; i < sequenced.size(); ++i)
            EXPECT_LT(sequenced[i - 1], sequenced[i]) << session << " at " << i;
        EXPECT_GT(sequenced.size(), kMessages / 2) << session;
        // Every reliable one once, in order.
        ASSERT_EQ(reliable.size(), kMessages) << session;
        for (uint32_t i = 0; i < kMessages; ++i)
            EXPECT_EQ(reliable[i], i) << session;
        NetPeer::Destroy(client);
        NetPeer::Destroy(server);
    }
}
} // namespace
