// What reaches a peer: messages its connections carry (opened, checked and handed to the main thread in
// batches), unconnected pings and pongs, and the main thread's side that takes them, runs remote calls
// and hands the rest out.
#include <cstring>
#include <random>
#include <string>

#include "Platform/NetKit/NetConnection.h"
#include "Platform/NetKit/NetOfflineMessages.h"
#include "Platform/NetKit/NetPacket.h"
#include "Platform/NetKit/NetPeer.h"
#include "Platform/NetKit/NetPeerInternals.h"
#include "Platform/NetKit/NetPeerService.h"
#include "Platform/NetKit/NetPlugin.h"
#include "Platform/NetKit/NetRpcFormat.h"
#include "Runtime/Foundation/Log/LogAssert.h"

namespace NetPeerService
{
NetPacket* MakePacket(const uint8_t* data, size_t length, const NetAddress& sender, const NetGuid& guid,
                      NetPacket* reused)
{
    NetPacket* packet = reused ? reused : new NetPacket;
    if (length <= NetPacket::kInlineBytes)
    {
        packet->data = packet->inlineData;
        if (length > 0)
            std::memcpy(packet->inlineData, data, length);
    }
    else
    {
        packet->storage.assign(data, data + length);
        packet->data = packet->storage.data();
    }
    packet->length = static_cast<uint32_t>(length);
    packet->bitSize = packet->length * 8;
    packet->systemAddress = sender;
    packet->guid = guid;
    return packet;
}

void EventHandler::Flush()
{
    // Packets go over in batches, so that a burst takes the queue's lock once per batch instead of once
    // per message: the acknowledgements ENet sends only between batches of events must not wait for a
    // lock the main thread keeps taking.
    if (m_Internals.staged.Empty())
        return;
    {
        std::lock_guard<std::mutex> lock(m_Internals.queueLock);
        if (m_Internals.arrived.Empty())
            m_Internals.arrived.Swap(m_Internals.staged);
        else
            m_Internals.arrived.Append(m_Internals.staged);
    }
    m_Internals.staged.Clear();
}

uint8_t* EventHandler::Queue(const NetConnection& connection, const uint8_t* data, size_t length)
{
    const size_t kBatchSize = 64;
    if (m_Internals.staged.Count() >= kBatchSize)
        Flush();
    NetQueuedMessage message;
    message.address = connection.address;
    message.guid = connection.guid;
    const size_t slot = SlotOf(connection);
    if (slot < m_Internals.waitingSlots)
    {
        message.slot = static_cast<uint16_t>(slot);
        m_Internals.queuedCounts[slot].Add(WaitingBytes(length));
    }
    return m_Internals.staged.Push(message, data, static_cast<uint32_t>(length));
}

size_t EventHandler::SlotOf(const NetConnection& connection) const
{
    return static_cast<size_t>(connection.enetPeer - m_Internals.host->peers);
}

uint64_t WaitingBytes(size_t length)
{
    return sizeof(NetQueuedMessage) + length;
}

bool EventHandler::HoldsTooMuch(NetConnection& connection)
{
    const size_t slot = SlotOf(connection);
    if (connection.outgoing || slot >= m_Internals.waitingSlots)
        return false;
    const NetReceiveLimits& limits = m_Internals.receiveLimits;
    const uint64_t messages = m_Internals.MessagesWaiting(slot);
    const uint64_t bytes = m_Internals.BytesWaiting(slot);
    if (messages < limits.messagesWaiting && bytes < limits.bytesWaiting)
        return false;
    // The main thread does not keep up with what this connection sends: it is let go before it holds more.
    if (MayLogAbout(connection.address))
        NORVO_WARNING(("Network: " + connection.address.ToString() + " has " + std::to_string(messages) +
                       " messages (" + std::to_string(bytes) + " bytes) waiting, past the bounds of " +
                       std::to_string(limits.messagesWaiting) + " and " + std::to_string(limits.bytesWaiting) +
                       "; it is disconnected")
                          .c_str());
    QueueId(kNetDisconnectionNotification, connection);
    connection.closing = true;
    PublishReachable(m_Internals);
    enet_peer_disconnect(connection.enetPeer, kGoodbyeData);
    return true;
}

void EventHandler::QueuePayload(NetConnection& connection, uint8_t channel, const uint8_t* data, size_t length)
{
    if (connection.secure)
    {
        if (!NetOpen(connection.session, channel, data, length, m_Opened))
        {
            // Said once per connection: a flood of damaged messages must not flood the log as well.
            if (!connection.tamperingReported)
                QueueId(kNetModifiedPacket, connection);
            connection.tamperingReported = true;
            return;
        }
        data = m_Opened.data();
        length = m_Opened.size();
    }
    if (length == 0 || HoldsTooMuch(connection))
        return;
    if (NetPeer::IsKitEventMessage(data, static_cast<uint32_t>(length)))
    {
        if (!connection.forgedReported && MayLogAbout(connection.address))
            NORVO_WARNING(("Network: " + connection.address.ToString() +
                           " sent messages that pose as the kit's own events; they are dropped")
                              .c_str());
        connection.forgedReported = true;
        return;
    }
    // Time stamps arrive in the sender's clock and are handed out in this peer's.
    uint8_t* queued = Queue(connection, data, length);
    if (length >= 9 && data[0] == kNetTimestamp)
        WriteBigEndian64(queued + 1, ReadBigEndian64(data + 1) - static_cast<uint64_t>(connection.clockOffset));
}

void EventHandler::OnReceive(ENetPeer* enetPeer, uint8_t channel, const uint8_t* data, size_t length)
{
    NetConnection* connection = static_cast<NetConnection*>(enetPeer->data);
    if (!connection || connection->refused || connection->closing || length == 0)
        return;
    if (channel == kHandshakeChannel)
    {
        if (connection->established)
            return;
        if (connection->outgoing)
            OnAnswer(*connection, data, length);
        else
            OnRequest(*connection, data, length);
        return;
    }
    if (connection->established)
        QueuePayload(*connection, channel, data, length);
    else if (connection->outgoing)
        connection->early.push_back({channel, std::vector<uint8_t>(data, data + length)});
}
} // namespace NetPeerService

using namespace NetPeerService;

namespace
{
uint64_t Mix(uint64_t h)
{
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    return h ^ (h >> 33);
}
} // namespace

bool NetRecentDatagrams::Find(uint64_t hash, size_t& slot) const
{
    const uint32_t bits = HashBits(hash);
    for (slot = Home(bits); m_Slots[slot] != 0; slot = (slot + 1) & (kSlots - 1))
    {
        const uint32_t entry = m_Slots[slot];
        if ((entry >> kPlaceBits) == bits && m_Order[(entry & kPlaceMask) - 1] == hash)
            return true;
    }
    return false;
}

// Linear probing's deletion: the entries after the freed slot in its run move back into it where their
// own slot allows, so that every one stays reachable from its own.
void NetRecentDatagrams::Forget(size_t place)
{
    const uint32_t entryPlace = static_cast<uint32_t>(place + 1);
    size_t hole = Home(HashBits(m_Order[place]));
    while (m_Slots[hole] != 0 && (m_Slots[hole] & kPlaceMask) != entryPlace)
        hole = (hole + 1) & (kSlots - 1);
    if (m_Slots[hole] == 0)
        return;
    m_Slots[hole] = 0;
    for (size_t next = (hole + 1) & (kSlots - 1); m_Slots[next] != 0; next = (next + 1) & (kSlots - 1))
    {
        const size_t home = Home(m_Slots[next] >> kPlaceBits);
        // The entry at next may fill the hole when its home does not lie after the hole up to next.
        const bool stays = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
        if (stays)
            continue;
        m_Slots[hole] = m_Slots[next];
        m_Slots[next] = 0;
        hole = next;
    }
}

NetRecentDatagrams::NetRecentDatagrams()
{
    std::random_device source;
    for (uint64_t& word : m_Key)
        word = (uint64_t(source()) << 32) ^ source();
}

uint64_t NetRecentDatagrams::HashOf(uint32_t host, uint16_t port, const uint8_t* data, size_t length) const
{
    // The sender, the length and the bytes eight at a time, each word mixed into one of four lanes in
    // turn (four chains of multiplies run side by side), then the words left and the tail, the lanes
    // mixed together at the end; the lanes start from the record's key.
    const uint64_t kMultiplier = 0x9e3779b97f4a7c15ull;
    uint64_t lanes[4] = {Mix(m_Key[0] ^ (uint64_t(host) << 16 | port) ^ (uint64_t(length) << 48)), m_Key[1], m_Key[2],
                         m_Key[3]};
    auto take = [&](uint64_t& lane, const uint8_t* at)
    {
        uint64_t word;
        std::memcpy(&word, at, 8);
        lane = (lane ^ word) * kMultiplier;
        lane ^= lane >> 29;
    };
    size_t at = 0;
    for (; at + 32 <= length; at += 32)
        for (int lane = 0; lane < 4; ++lane)
            take(lanes[lane], data + at + 8 * lane);
    for (int lane = 0; at + 8 <= length; at += 8, ++lane)
        take(lanes[lane], data + at);
    uint64_t tail = 0;
    if (at < length)
        std::memcpy(&tail, data + at, length - at);
    uint64_t hash = Mix(lanes[0] ^ tail);
    for (int lane = 1; lane < 4; ++lane)
        hash = Mix((hash ^ lanes[lane]) * kMultiplier);
    return hash;
}

bool NetRecentDatagrams::SeenBefore(uint32_t host, uint16_t port, const uint8_t* data, size_t length)
{
    const uint64_t hash = HashOf(host, port, data, length);
    size_t slot;
    if (Find(hash, slot))
        return true;
    size_t place = m_Count;
    if (m_Count < kRemembered)
        ++m_Count;
    else
    {
        place = m_Next;
        Forget(place);
        m_Next = (m_Next + 1) % kRemembered;
        Find(hash, slot); // the empty slot may have moved back
    }
    m_Order[place] = hash;
    m_Slots[slot] = (HashBits(hash) << kPlaceBits) | static_cast<uint32_t>(place + 1);
    return false;
}

bool NetPeer::IsKitEventMessage(const uint8_t* data, uint32_t length)
{
    if (!data || length == 0)
        return false;
    uint8_t id = data[0];
    if (id == kNetTimestamp && length > 9)
        id = data[9];
    // The connection events (14 to 26), the unconnected pong and the punch-through's results are said only
    // by the kit itself.
    return (id >= kNetConnectionRequestAccepted && id <= kNetModifiedPacket) || id == kNetPong ||
           id == kNetNatPunchthroughFailed || id == kNetNatPunchthroughSucceeded;
}

int NetPeer::InterceptDatagram()
{
    ENetHost* host = m_Internals->host;
    uint64_t time = 0;
    if (ReadUnconnectedPing(host->receivedData, host->receivedDataLength, time))
    {
        uint8_t pong[kNetOfflineMessageSize];
        WriteUnconnectedPong(pong, time);
        ENetBuffer buffer;
        buffer.data = pong;
        buffer.dataLength = sizeof(pong);
        enet_socket_send(host->socket, &host->receivedAddress, &buffer, 1);
        return 1;
    }
    if (ReadUnconnectedPong(host->receivedData, host->receivedDataLength, time))
    {
        uint8_t bytes[9] = {kNetPong};
        WriteBigEndian64(bytes + 1, time);
        NetQueuedMessage message;
        message.address = ToNetAddress(host->receivedAddress);
        message.guid = kUnassignedNetGuid;
        std::lock_guard<std::mutex> lock(m_Internals->queueLock);
        m_Internals->arrived.Push(message, bytes, sizeof(bytes));
        return 1;
    }
    // A datagram that is the copy of one that came lately was sent again by someone on the way: ENet's
    // own resends carry a new time and sequence, and handing ENet an old datagram again gives it old
    // acknowledgements and round-trip times that slow and can end the session.
    return m_Internals->recentDatagrams.SeenBefore(host->receivedAddress.host, host->receivedAddress.port,
                                                   host->receivedData, host->receivedDataLength)
               ? 1
               : 0;
}

NetPacket* NetPeer::ReceiveNext(bool handleRpcs)
{
    for (NetPlugin* plugin : m_Plugins)
        plugin->Update();
    for (;;)
    {
        NetQueuedMessage message;
        if (!m_Internals->taken.Pop(message))
        {
            std::lock_guard<std::mutex> lock(m_Internals->queueLock);
            if (m_Internals->arrived.Empty())
                return nullptr;
            m_Internals->taken.Swap(m_Internals->arrived);
            continue;
        }
        if (message.slot < m_Internals->waitingSlots)
        {
            m_Internals->takenCounts[message.slot].Add(WaitingBytes(message.length));
        }
        NetPacket* spare = nullptr;
        if (!m_SparePackets.empty())
        {
            spare = m_SparePackets.back();
            m_SparePackets.pop_back();
        }
        NetPacket* packet = MakePacket(message.data, message.length, message.address, message.guid, spare);
        bool taken = false;
        for (NetPlugin* plugin : m_Plugins)
            if ((taken = plugin->OnReceive(*packet)))
                break;
        if (!taken && handleRpcs && IsRpcPacket(packet->data, packet->length))
        {
            const std::string error = HandleRpcPacket(packet->data, packet->length, packet->systemAddress);
            if (!error.empty())
                NORVO_ERROR(("Network: " + error).c_str());
            taken = true;
        }
        if (!taken)
            return packet;
        DeallocatePacket(packet);
    }
}

NetPacket* NetPeer::Receive()
{
    return ReceiveNext(true);
}

NetPacket* NetPeer::ReceiveRaw()
{
    return ReceiveNext(false);
}

std::string NetPeer::HandleRpcPacket(const uint8_t* data, uint32_t length, const NetAddress& sender)
{
    NetRpcCall call;
    std::string error;
    if (!data || !ParseRpcPacket(data, length, call, error))
        return error.empty() ? std::string("Remote call packet is empty") : error;
    auto handler = m_RpcHandlers.find(call.functionName);
    if (handler == m_RpcHandlers.end())
        return "Remote call \"" + call.functionName + "\" is not registered";
    call.sender = sender;
    call.recipient = this;
    handler->second(call);
    return std::string();
}

void NetPeer::DeallocatePacket(NetPacket* packet)
{
    // A burst of arrivals is handed out and given back a packet at a time: a few spare packets serve it
    // without the allocator. One that held a large message gives its room back first.
    const size_t kSparePackets = 64;
    const size_t kLargestKeptBytes = 4096;
    if (!packet)
        return;
    if (m_SparePackets.size() >= kSparePackets)
    {
        delete packet;
        return;
    }
    if (packet->storage.capacity() > kLargestKeptBytes)
        std::vector<uint8_t>().swap(packet->storage);
    m_SparePackets.push_back(packet);
}

NetPacket* NetPeer::AllocatePacket(const uint8_t* data, uint32_t length, const NetAddress& sender, const NetGuid& guid)
{
    return MakePacket(data, length, sender, guid);
}

void NetPeer::PushBackPacket(NetPacket* packet)
{
    if (!packet)
        return;
    NetQueuedMessage message;
    message.address = packet->systemAddress;
    message.guid = packet->guid;
    {
        std::lock_guard<std::mutex> lock(m_Internals->queueLock);
        m_Internals->arrived.Push(message, packet->data, packet->length);
    }
    delete packet;
}
