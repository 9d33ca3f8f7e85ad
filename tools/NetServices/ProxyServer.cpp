/*
 * Routes messages between servers and clients that are all connected to this one peer. A server
 * first gets an entry in m_Relays from OpenRelay; AdmitClient then ties a client to one of those
 * servers in m_Clients. From there ForwardToServer and ForwardToClient use m_Clients to choose or
 * check the other end, so a message from a client that was not admitted goes nowhere. Forget
 * undoes both maps when a peer leaves. The relay port is just a key in m_Relays: no socket is
 * opened for it.
 */
#include "tools/NetServices/ProxyServer.h"

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPacket.h"
#include "Platform/NetKit/NetPeer.h"

#include <iterator>

namespace
{
// The engine's proxy messages.
const uint8_t kProxiedClientInit = 132;
const uint8_t kClientWrapper = 133;
const uint8_t kServerWrapper = 134;
const uint8_t kRelayed = 135;
const uint8_t kServerInit = 136;
const uint8_t kClientInit = 131;
const uint32_t kProxyVersion = 1;
// A wrapper: its id and an address (48 bits) ahead of the message it carries.
const uint32_t kWrappedOffset = 7;
// The lowest id that is passed on to a server for its number alone; below it the default case in
// Handle lets through just calls and timestamped messages.
const uint8_t kFirstEngineMessage = 127;

// Address in the high bits, port in the low 16. Forget takes the key apart again, so the two must
// change together.
uint64_t Key(const NetAddress& address)
{
    return static_cast<uint64_t>(address.binaryAddress) << 16 | address.port;
}
} // namespace

ProxyServer::ProxyServer() : m_Peer(NetPeer::Create()) {}

ProxyServer::~ProxyServer()
{
    NetPeer::Destroy(m_Peer);
}

bool ProxyServer::Start(uint16_t port, uint16_t relayPorts, const std::string& password, uint16_t maximumPeers)
{
    if (!m_Peer->Startup(maximumPeers, 0, port, 2))
        return false;
    m_Peer->SetMaximumIncomingConnections(maximumPeers);
    if (!password.empty())
        m_Peer->SetIncomingPassword(password.data(), static_cast<int>(password.size()));
    // Relay ports lie above the proxy's own and cannot pass 65535. On port 65530 there is room for
    // 5, so a wish for 16 is cut to 5. GetPort is read after Startup because port 0 is replaced by
    // a real number there.
    const uint32_t room = 0xFFFFu - GetPort();
    m_RelayPorts = static_cast<uint16_t>(relayPorts < room ? relayPorts : room);
    return true;
}

uint16_t ProxyServer::GetPort() const
{
    return m_Peer->GetInternalID().port;
}

void ProxyServer::Serve()
{
    while (NetPacket* packet = m_Peer->ReceiveRaw())
    {
        // Handle reads the first byte without looking at the length, so an empty packet must be
        // stopped by its caller.
        if (packet->length > 0)
            Handle(*packet);
        m_Peer->DeallocatePacket(packet);
    }
}

void ProxyServer::Handle(const NetPacket& packet)
{
    const NetAddress& sender = packet.systemAddress;
    // Stays at end() when the sender is not an admitted client, as with a server.
    auto client = m_Clients.find(Key(sender));
    switch (packet.data[0])
    {
    case kServerInit:
        OpenRelay(sender);
        return;
    case kProxiedClientInit:
        AdmitClient(packet);
        return;
    case kServerWrapper:
        ForwardToClient(packet);
        return;
    case kNetDisconnectionNotification:
    case kNetConnectionLost:
        if (client != m_Clients.end())
        {
            const uint8_t goodbye = kNetDisconnectionNotification;
            ForwardToServer(sender, &goodbye, 1);
        }
        // Must come after the goodbye above, which needs the client's entry to find its server.
        Forget(sender);
        return;
    case kClientWrapper:
        // A call of the kit's extended form: the final receiver is the client's server.
        if (client != m_Clients.end() && packet.length > kWrappedOffset)
            ForwardToServer(sender, packet.data + kWrappedOffset, packet.length - kWrappedOffset);
        return;
    default:
        // The engine's messages and the calls a client sends are meant for its server; the kit's own
        // notices stay here.
        if (client != m_Clients.end() &&
            (packet.data[0] == kNetRpc || packet.data[0] == kNetTimestamp || packet.data[0] >= kFirstEngineMessage))
            ForwardToServer(sender, packet.data, packet.length);
        return;
    }
}

void ProxyServer::OpenRelay(const NetAddress& server)
{
    uint16_t port = 0;
    // A server that asks again is given the port it already has, so it does not use up a second
    // one.
    for (auto& relay : m_Relays)
        if (relay.second == server)
            port = relay.first;
    // Takes the lowest free number. A proxy on 10746 with 16 relay ports tries 10747 to 10762; if
    // all are taken, port stays 0 and that is the answer. The counter has 32 bits so that it can
    // step past 65535 and end the loop.
    for (uint32_t candidate = GetPort() + 1u; port == 0 && candidate <= GetPort() + m_RelayPorts; ++candidate)
        if (m_Relays.find(static_cast<uint16_t>(candidate)) == m_Relays.end())
        {
            port = static_cast<uint16_t>(candidate);
            m_Relays[port] = server;
        }
    BitStream answer;
    answer.WriteUInt8(kServerInit);
    answer.WriteUInt32(kProxyVersion);
    answer.WriteUInt16(port);
    Send(answer, server);
}

void ProxyServer::AdmitClient(const NetPacket& packet)
{
    BitStream stream(packet.data, packet.length);
    stream.IgnoreBits(8);
    uint32_t version = 0;
    NetAddress named;
    bool hasPassword = false;
    std::string password;
    uint32_t length = 0;
    // The length comes from the client, so it is held against what is left in the packet before
    // any memory is taken for it. With 83 bits unread, at most 10 bytes are accepted. A request
    // that fails here gets no reply.
    if (!stream.ReadUInt32(version) || !named.Read(stream) || !stream.ReadBit(hasPassword) ||
        (hasPassword && (!stream.ReadUInt32(length) || length > stream.GetNumberOfUnreadBits() / 8)))
        return;
    password.resize(length);
    if (length > 0)
        stream.ReadBytes(&password[0], length);

    // The server by its own address, or by the proxy's and its relay port.
    const NetAddress* server = nullptr;
    for (auto& relay : m_Relays)
        if (relay.second == named || relay.first == named.port)
            server = &relay.second;
    // A server can be gone while its relay is still listed, until its disconnection packet is
    // handled, so the connection is checked as well. The client is told that the attempt failed
    // and is not entered in m_Clients.
    if (!server || !m_Peer->IsConnected(*server))
    {
        const uint8_t failed = kNetConnectionAttemptFailed;
        m_Peer->Send(&failed, 1, kNetHighPriority, kNetReliableOrdered, 0, packet.systemAddress);
        return;
    }
    // From here on the client's messages have a destination. A client that sends another init is
    // moved to the server it names then.
    m_Clients[Key(packet.systemAddress)] = *server;
    BitStream init;
    // The init starts with the same id and address as every relayed message, so the server can
    // unwrap it in the same way. Inside are the proxy's version, then the client's own version,
    // then the password bit and, if set, the length and bytes.
    init.WriteUInt8(kRelayed);
    packet.systemAddress.Write(init);
    init.WriteUInt8(kClientInit);
    init.WriteUInt32(kProxyVersion);
    init.WriteUInt32(version);
    init.WriteBit(hasPassword);
    if (hasPassword)
    {
        init.WriteUInt32(length);
        init.WriteBytes(password.data(), password.size());
    }
    Send(init, *server);
}

void ProxyServer::ForwardToClient(const NetPacket& packet)
{
    BitStream stream(packet.data, packet.length);
    stream.IgnoreBits(8);
    NetAddress client;
    // A wrapper needs at least one byte after its 7 bytes of id and address; one with nothing
    // inside is dropped, as the length passed on below would be 0.
    if (packet.length <= kWrappedOffset || !client.Read(stream))
        return;
    auto found = m_Clients.find(Key(client));
    // A server speaks only to its own clients.
    if (found == m_Clients.end() || found->second != packet.systemAddress)
        return;
    m_Peer->Send(packet.data + kWrappedOffset, packet.length - kWrappedOffset, kNetHighPriority, kNetReliableOrdered, 0,
                 client);
    // The server refused the client: the relay for it ends.
    if (packet.length == kWrappedOffset + 2 && packet.data[kWrappedOffset] == kRelayed &&
        packet.data[kWrappedOffset + 1] == kNetInvalidPassword)
        m_Clients.erase(found);
}

// Puts the id and the client's address in front, so a message of 20 bytes leaves as 27. A client
// without an entry in m_Clients is ignored.
void ProxyServer::ForwardToServer(const NetAddress& client, const uint8_t* data, uint32_t length)
{
    auto found = m_Clients.find(Key(client));
    if (found == m_Clients.end())
        return;
    BitStream relayed;
    relayed.WriteUInt8(kRelayed);
    client.Write(relayed);
    relayed.WriteBytes(data, length);
    Send(relayed, found->second);
}

// The peer may have been a client, a server or neither. All three steps run each time, and those
// that do not apply find nothing to erase.
void ProxyServer::Forget(const NetAddress& peer)
{
    m_Clients.erase(Key(peer));
    // A server that leaves takes its relay and its clients with it.
    for (auto relay = m_Relays.begin(); relay != m_Relays.end();)
        relay = relay->second == peer ? m_Relays.erase(relay) : std::next(relay);
    for (auto client = m_Clients.begin(); client != m_Clients.end();)
    {
        // The iterator is advanced by hand here and by erase below, as an erased entry cannot be
        // stepped from.
        if (client->second != peer)
        {
            ++client;
            continue;
        }
        // The key is the one record of the client's address, so it is unpacked: 0x7F0000010050
        // gives back 0x7F000001 and port 80.
        NetAddress address;
        address.binaryAddress = static_cast<uint32_t>(client->first >> 16);
        address.port = static_cast<uint16_t>(client->first & 0xFFFF);
        // Without its server the client has nobody to talk to through the proxy, so its connection
        // is closed as well.
        m_Peer->CloseConnection(address, true);
        client = m_Clients.erase(client);
    }
}

// Gives back the peer's own result; the callers in this class do not look at it.
bool ProxyServer::Send(const BitStream& stream, const NetAddress& target)
{
    return m_Peer->Send(stream, kNetHighPriority, kNetReliableOrdered, 0, target);
}
