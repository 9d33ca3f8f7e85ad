// The reliability kinds over a link worse than loopback: through a relay that loses and delays
// datagrams, reliable (unordered) messages arrive whole and once and do not wait for an ordered message
// held up on the way, and the last ping is the round trip the link takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPeer.h"
#include "Tests/Platform/NetKit/PeerTestSupport.h"
#include "Tests/Platform/NetKit/UdpRelay.h"

namespace
{
const uint8_t kNumbered = 200;
const uint8_t kHeldMark = 0xC3; // fills the ordered message the relay holds up

class NetReliabilityTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_Server = NetPeer::Create();
        ASSERT_TRUE(m_Server->Startup(4, 0, 0, 2));
        m_Server->SetMaximumIncomingConnections(2);
        m_Relay.reset(new UdpRelay(m_Server->GetInternalID().port));
        ASSERT_NE(m_Relay->GetPort(), 0);
        m_Client = NetPeer::Create();
        ASSERT_TRUE(m_Client->Startup(2, 0, 0, 2));
    }
    // The relay goes first: its rules read the fixture's state.
    void TearDown() override
    {
        m_Relay.reset();
        NetPeer::Destroy(m_Client);
        NetPeer::Destroy(m_Server);
    }

    // Connects the client through the relay and waits for both sides to hear of it.
    void Connect()
    {
        ASSERT_TRUE(m_Client->Connect("127.0.0.1", m_Relay->GetPort(), "", 0));
        ASSERT_TRUE(WaitFor(*m_Client, kNetConnectionRequestAccepted, 10000));
        ASSERT_TRUE(WaitFor(*m_Server, kNetNewIncomingConnection, 10000));
    }

    // A message numbered `index` of `size` bytes (5 at least), its bytes following from both.
    static std::vector<uint8_t> Numbered(uint32_t index, size_t size)
    {
        std::vector<uint8_t> bytes(size);
        bytes[0] = kNumbered;
        for (int k = 0; k < 4; ++k)
            bytes[1 + k] = static_cast<uint8_t>(index >> (24 - 8 * k));
        for (size_t i = 5; i < size; ++i)
            bytes[i] = static_cast<uint8_t>(index * 13 + i * 7);
        return bytes;
    }
    static uint32_t IndexOf(const std::vector<uint8_t>& bytes)
    {
        return uint32_t(bytes[1]) << 24 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 8 | bytes[4];
    }

    NetAddress Server() const { return Loopback(m_Relay->GetPort()); }

    NetPeer* m_Server = nullptr;
    NetPeer* m_Client = nullptr;
    std::unique_ptr<UdpRelay> m_Relay;
    std::minstd_rand m_Random{17};
    std::atomic<bool> m_HeldUp{false};
};
} // namespace

// One datagram in eight lost either way and each held 0 to 15 ms, so that they overtake each other:
// every reliable message, up to several datagrams long, arrives once and byte for byte.
TEST_F(NetReliabilityTest, ReliableMessagesArriveWholeAndOnceOverALossyReorderingLink)
{
    Connect();
    m_Relay->SetRule(
        [this](bool, const std::vector<uint8_t>&)
        {
            UdpRelay::Fate fate;
            fate.drop = m_Random() % 8 == 0;
            fate.delayMs = static_cast<int>(m_Random() % 16);
            return fate;
        });
    const size_t kSizes[] = {5, 48, 1400, 5000, 300, 2900};
    const uint32_t kCount = 48;
    std::map<uint32_t, std::vector<uint8_t>> sent;
    for (uint32_t i = 0; i < kCount; ++i)
    {
        sent[i] = Numbered(i, kSizes[i % 6]);
        ASSERT_TRUE(m_Client->Send(sent[i].data(), static_cast<uint32_t>(sent[i].size()), kNetHighPriority,
                                   kNetReliable, 0, Server()));
    }
    std::map<uint32_t, int> times;
    std::vector<std::vector<uint8_t>> received;
    const uint64_t until = NetPeer::GetTime() + 30000;
    while (received.size() < kCount && NetPeer::GetTime() < until)
    {
        while (NetPacket* packet = m_Server->Receive())
        {
            if (packet->length >= 5 && packet->data[0] == kNumbered)
                received.emplace_back(packet->data, packet->data + packet->length);
            m_Server->DeallocatePacket(packet);
        }
        NetPeer::Sleep(1);
    }
    ASSERT_EQ(received.size(), kCount) << "every message arrives";
    for (const std::vector<uint8_t>& message : received)
    {
        const uint32_t index = IndexOf(message);
        ASSERT_TRUE(sent.count(index)) << index;
        EXPECT_EQ(message, sent[index]) << "message " << index << " arrives whole";
        EXPECT_EQ(++times[index], 1) << "message " << index << " arrives once";
    }
}

// The ordered message's datagram is lost on the way, so it arrives only when it is sent again; a
// reliable message sent after it is not held back behind it.
TEST_F(NetReliabilityTest, AReliableMessageDoesNotWaitForAnOrderedOneHeldUpOnTheWay)
{
    Connect();
    std::atomic<bool>& heldUp = m_HeldUp;
    m_Relay->SetRule(
        [this](bool toServer, const std::vector<uint8_t>& datagram)
        {
            UdpRelay::Fate fate;
            const std::vector<uint8_t> mark(16, kHeldMark);
            if (toServer && !m_HeldUp &&
                std::search(datagram.begin(), datagram.end(), mark.begin(), mark.end()) != datagram.end())
                fate.drop = m_HeldUp = true;
            return fate;
        });
    std::vector<uint8_t> ordered(600, kHeldMark);
    ordered[0] = kNumbered;
    ordered[1] = ordered[2] = ordered[3] = ordered[4] = 0;
    ASSERT_TRUE(m_Client->Send(ordered.data(), static_cast<uint32_t>(ordered.size()), kNetHighPriority,
                               kNetReliableOrdered, 0, Server()));
    for (int waited = 0; !heldUp && waited < 5000; ++waited)
        NetPeer::Sleep(1);
    ASSERT_TRUE(heldUp) << "the ordered message went out";
    const std::vector<uint8_t> reliable = Numbered(1, 40);
    ASSERT_TRUE(m_Client->Send(reliable.data(), static_cast<uint32_t>(reliable.size()), kNetHighPriority, kNetReliable,
                               0, Server()));
    std::vector<uint32_t> order;
    const uint64_t until = NetPeer::GetTime() + 10000;
    while (order.size() < 2 && NetPeer::GetTime() < until)
    {
        while (NetPacket* packet = m_Server->Receive())
        {
            if (packet->length >= 5 && packet->data[0] == kNumbered)
                order.push_back(IndexOf(std::vector<uint8_t>(packet->data, packet->data + 5)));
            m_Server->DeallocatePacket(packet);
        }
        NetPeer::Sleep(1);
    }
    EXPECT_EQ(order, (std::vector<uint32_t>{1, 0})) << "the reliable message first, the ordered one once sent again";
}

// Each datagram held 40 ms either way: the last ping, once the link has been pinged, is about the
// 80 ms round trip, where loopback alone takes a millisecond or two.
TEST_F(NetReliabilityTest, TheLastPingIsTheRoundTripTheLinkTakes)
{
    m_Relay->SetRule(
        [](bool, const std::vector<uint8_t>&)
        {
            UdpRelay::Fate fate;
            fate.delayMs = 40;
            return fate;
        });
    Connect();
    // The idle connection is pinged twice a second.
    NetPeer::Sleep(2500);
    const int ping = m_Client->GetLastPing(Server());
    // 80 ms less a few: each end's clock counts whole milliseconds and the relay wakes every few.
    EXPECT_GE(ping, 75);
    EXPECT_LE(ping, 200);
}
