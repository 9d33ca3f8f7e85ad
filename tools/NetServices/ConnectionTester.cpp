/*
 * Drains the peer's queue and branches on the first byte of each packet. A NAT type request is
 * answered on the spot, while a port request starts an outgoing connection whose outcome arrives
 * later as a packet of its own. m_Attempts links the two: ConnectBack files the asker under the
 * address being tried, and the packet that reports the outcome looks it up there and removes it.
 */
#include "tools/NetServices/ConnectionTester.h"

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPacket.h"
#include "Platform/NetKit/NetPeer.h"

namespace
{
const uint8_t kPublicAddressRequest = 253;
const uint8_t kPublicAddressUnreachable = 254;

// The port fills the low 16 bits, so two different pairs cannot share a key: 0x7F000001 with port
// 80 gives 0x7F0000010050. The cast comes before the shift because 32 bits would lose the top of
// the address.
uint64_t Key(const NetAddress& address)
{
    return static_cast<uint64_t>(address.binaryAddress) << 16 | address.port;
}
} // namespace

ConnectionTester::ConnectionTester() : m_Peer(NetPeer::Create()) {}

ConnectionTester::~ConnectionTester()
{
    NetPeer::Destroy(m_Peer);
}

bool ConnectionTester::Start(uint16_t port, uint8_t natType, uint16_t maximumPeers)
{
    m_NatType = natType;
    if (!m_Peer->Startup(maximumPeers, 0, port, 2))
        return false;
    m_Peer->SetMaximumIncomingConnections(maximumPeers);
    return true;
}

uint16_t ConnectionTester::GetPort() const
{
    return m_Peer->GetInternalID().port;
}

void ConnectionTester::Serve()
{
    while (NetPacket* packet = m_Peer->Receive())
    {
        Handle(*packet);
        m_Peer->DeallocatePacket(packet);
    }
}

void ConnectionTester::Handle(const NetPacket& packet)
{
    if (packet.length == 0)
        return;
    const NetAddress from = packet.systemAddress;
    switch (packet.data[0])
    {
    case kNetNatTypeDetectionRequest:
    {
        const uint8_t answer[2] = {kNetNatTypeDetectionResult, m_NatType};
        m_Peer->Send(answer, sizeof(answer), kNetHighPriority, kNetReliableOrdered, 0, from);
        break;
    }
    case kPublicAddressRequest:
    {
        BitStream stream(packet.data, packet.length);
        stream.IgnoreBits(8);
        uint16_t port = 0;
        if (stream.ReadUInt16(port))
            ConnectBack(from, port);
        break;
    }
    case kNetConnectionRequestAccepted:
        // The asker's port answered: it has seen this tester connect; nothing more to say.
        if (m_Attempts.erase(Key(from)))
            m_Peer->CloseConnection(from, true);
        break;
    case kNetConnectionAttemptFailed:
    case kNetAlreadyConnected:
    case kNetNoFreeIncomingConnections:
    case kNetInvalidPassword:
    case kNetConnectionBanned:
        // These notices carry the address that was tried, not the asker's; Unreachable finds the
        // asker from it.
        Unreachable(from);
        break;
    default:
        break;
    }
}

void ConnectionTester::ConnectBack(const NetAddress& asker, uint16_t port)
{
    NetAddress target = asker;
    target.port = port;
    // Filed before Connect, since the failure path below finds the asker through this entry. A
    // second request for the same address and port replaces the first asker.
    m_Attempts[Key(target)] = asker;
    // With port 0 or a Connect that does not start, no outcome packet can be waited for, so the
    // asker is told at once.
    if (port == 0 || !m_Peer->Connect(target.ToString(false).c_str(), port, "", 0))
        Unreachable(target);
}

void ConnectionTester::Unreachable(const NetAddress& target)
{
    auto found = m_Attempts.find(Key(target));
    if (found == m_Attempts.end())
        return;
    const uint8_t answer = kPublicAddressUnreachable;
    m_Peer->Send(&answer, 1, kNetHighPriority, kNetReliableOrdered, 0, found->second);
    // Erased after the send, which still reads the asker's address from the entry. Once it is
    // gone, a further failure notice for this address sends nothing.
    m_Attempts.erase(found);
}
