/*
 * Keeps a map from GUID to address of the peers now connected and uses it to introduce two of them
 * to each other. Handle fills and trims the map from the peer's connection notices, and a
 * punch-through request goes on to Introduce, which looks the target up. The facilitator only
 * passes addresses on; it takes no part in the traffic that follows.
 */
#include "tools/NetServices/Facilitator.h"

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPacket.h"
#include "Platform/NetKit/NetPeer.h"

Facilitator::Facilitator() : m_Peer(NetPeer::Create()) {}

Facilitator::~Facilitator()
{
    NetPeer::Destroy(m_Peer);
}

bool Facilitator::Start(uint16_t port, uint16_t maximumPeers)
{
    if (!m_Peer->Startup(maximumPeers, 0, port, 2))
        return false;
    m_Peer->SetMaximumIncomingConnections(maximumPeers);
    return true;
}

uint16_t Facilitator::GetPort() const
{
    return m_Peer->GetInternalID().port;
}

void Facilitator::Serve()
{
    while (NetPacket* packet = m_Peer->Receive())
    {
        Handle(*packet);
        m_Peer->DeallocatePacket(packet);
    }
}

void Facilitator::Handle(const NetPacket& packet)
{
    if (packet.length == 0)
        return;
    switch (packet.data[0])
    {
    case kNetNewIncomingConnection:
        // A GUID that connects again overwrites its old address, so introductions use the newest
        // one.
        m_Connected[packet.guid.g] = packet.systemAddress;
        break;
    case kNetDisconnectionNotification:
    case kNetConnectionLost:
        m_Connected.erase(packet.guid.g);
        break;
    case kNetNatPunchthroughRequest:
    {
        BitStream stream(packet.data, packet.length);
        stream.IgnoreBits(8);
        NetGuid target;
        // A request too short to hold a GUID is dropped with no answer.
        if (stream.ReadUInt64(target.g))
            Introduce(packet.systemAddress, packet.guid, target);
        break;
    }
    default:
        break;
    }
}

void Facilitator::Introduce(const NetAddress& asker, const NetGuid& askerGuid, const NetGuid& target)
{
    auto found = m_Connected.find(target.g);
    // The map alone is not enough: an entry stays until the target's disconnection packet has been
    // handled, so a target that has just left can still be found here. The peer's own state
    // settles it.
    if (found == m_Connected.end() || !m_Peer->IsConnected(found->second))
    {
        BitStream answer;
        answer.WriteUInt8(kNetNatTargetNotConnected);
        answer.WriteUInt64(target.g);
        m_Peer->Send(answer, kNetHighPriority, kNetReliableOrdered, 0, asker);
        return;
    }
    // Each side gets the other's GUID and address, and the last bit tells the asker from the
    // target. When A asks for B, A receives B's GUID, B's address and 1, and B receives A's GUID,
    // A's address and 0.
    SendConnectAt(asker, target, found->second, true);
    SendConnectAt(found->second, askerGuid, asker, false);
}

void Facilitator::SendConnectAt(const NetAddress& to, const NetGuid& guid, const NetAddress& at, bool asked)
{
    BitStream message;
    message.WriteUInt8(kNetNatConnectAt);
    message.WriteUInt64(guid.g);
    at.Write(message);
    message.WriteBit(asked);
    m_Peer->Send(message, kNetHighPriority, kNetReliableOrdered, 0, to);
}
