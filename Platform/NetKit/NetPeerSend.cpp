// What a peer sends: the main thread queues messages, the service thread takes them to their
// connections, seals them on a secure session and hands them to ENet by priority as it has room.
#include <algorithm>
#include <cstring>
#include <poll.h>
#include <unistd.h>

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetConnection.h"
#include "Platform/NetKit/NetPeer.h"
#include "Platform/NetKit/NetPeerInternals.h"
#include "Platform/NetKit/NetPeerService.h"
#include "Platform/NetKit/NetRpcFormat.h"
#include "Platform/NetKit/NetSessionCrypto.h"

namespace NetPeerService
{
namespace
{
// How many messages a connection may have with ENet unacknowledged (queued or sent). ENet puts all it
// is given on the wire at once, and the receiving host reads up to 256 datagrams (32 messages each)
// before it acknowledges any of them; a burst that large takes the receiver longer to work through than
// the sender's resend timer (a few round trips, a millisecond or two on a local network) allows, so most
// of it went out twice. A thousand messages are some 32 datagrams, acknowledged well within the timer.
const size_t kMessagesInFlight = 1024;
// The longest the service thread sleeps when no timer of ENet's is due sooner.
const uint32_t kLongestWaitMs = 100;

size_t CountUpTo(ENetList& list, size_t limit)
{
    size_t count = 0;
    for (ENetListIterator it = enet_list_begin(&list); it != enet_list_end(&list) && count < limit;
         it = enet_list_next(it))
        ++count;
    return count;
}

// Hands a connection's held sends to ENet while it has room for them, or all of them when the
// connection is about to close; false when it handed none.
bool PassHeldSends(NetConnection& connection, bool all)
{
    if (connection.held.Empty())
        return false;
    ENetPeer* enetPeer = connection.enetPeer;
    size_t withEnet = 0;
    if (!all)
        withEnet = CountUpTo(enetPeer->outgoingCommands, kMessagesInFlight) +
                   CountUpTo(enetPeer->sentReliableCommands, kMessagesInFlight);
    NetHeldSend send;
    bool handed = false;
    std::vector<uint8_t> sealed;
    while ((all || withEnet < kMessagesInFlight) && connection.held.PopNext(send))
    {
        // A secure session's messages are sealed here, in the order ENet takes them on their channel, which
        // is the order the other side's receive counter expects.
        ENetPacket* packet = send.packet;
        if (connection.secure)
        {
            NetSeal(connection.session, send.enetChannel, send.packet->data, send.packet->dataLength, sealed);
            packet = sealed.empty() ? nullptr
                                    : enet_packet_create(sealed.data(), sealed.size(),
                                                         send.packet->flags & ~ENET_PACKET_FLAG_SENT);
        }
        // ENet counts itself among the packet's users when it takes it; a packet it refused and no other
        // connection holds is freed here.
        if (packet && enet_peer_send(enetPeer, send.enetChannel, packet) != 0 && packet != send.packet)
            enet_packet_destroy(packet);
        NetSendLanes::Release(send.packet);
        ++withEnet;
        handed = true;
    }
    return handed;
}
} // namespace

uint8_t EnetChannelFor(int reliability, uint8_t orderingChannel)
{
    switch (reliability)
    {
    case kNetReliableOrdered:
        return static_cast<uint8_t>(kFirstOrderedChannel + orderingChannel);
    case kNetUnreliableSequenced:
        return static_cast<uint8_t>(kFirstSequencedChannel + orderingChannel);
    case kNetReliable:
        return kReliableChannel;
    default:
        return kUnreliableChannel;
    }
}

enet_uint32 EnetFlagsFor(int reliability)
{
    if (reliability == kNetReliable || reliability == kNetReliableOrdered)
        return ENET_PACKET_FLAG_RELIABLE;
    // Sequenced messages go as ENet's unreliable ones, which it sequences per channel.
    return reliability == kNetUnreliableSequenced ? 0 : ENET_PACKET_FLAG_UNSEQUENCED;
}

bool IsOrderedChannel(uint8_t enetChannel)
{
    return enetChannel >= kFirstOrderedChannel && enetChannel < kFirstSequencedChannel;
}

NetConnection* FindConnection(std::vector<std::unique_ptr<NetConnection>>& connections, const NetAddress& address,
                              bool establishedOnly)
{
    for (auto& connection : connections)
        if (connection->address == address && (!establishedOnly || connection->established) && !connection->closing)
            return connection.get();
    return nullptr;
}

void PublishReachable(NetPeerInternals& internals)
{
    std::vector<NetAddress> reachable;
    for (const auto& connection : internals.connections)
        if (connection->established && !connection->closing)
            reachable.push_back(connection->address);
    std::lock_guard<std::mutex> lock(internals.outgoingLock);
    internals.reachable.swap(reachable);
    internals.reachableChanges.fetch_add(1, std::memory_order_release);
}

void TakeReachable(NetPeerInternals& internals)
{
    std::lock_guard<std::mutex> lock(internals.outgoingLock);
    internals.burstReachable = internals.reachable;
    internals.burstReachableChanges = internals.reachableChanges.load(std::memory_order_relaxed);
}

bool QueueBurst(NetPeerInternals& internals)
{
    if (internals.burst.Empty())
        return false;
    bool first;
    {
        std::lock_guard<std::mutex> lock(internals.outgoingLock);
        first = internals.outgoing.Empty();
        if (first)
            internals.outgoing.Swap(internals.burst);
        else
            internals.outgoing.Append(internals.burst);
    }
    internals.burst.Clear();
    return first;
}

void WakeServiceThread(NetPeerInternals& internals)
{
    // One write however many sends follow.
    if (!internals.sleeping.exchange(false))
        return;
    const uint64_t one = 1;
    if (write(internals.wakeFd, &one, sizeof(one)) < 0)
        return; // the counter is full, so the thread is woken already
}

bool HoldsSends(const NetPeerInternals& internals)
{
    for (const auto& connection : internals.connections)
        if (!connection->held.Empty())
            return true;
    return false;
}

bool HandOverSends(NetPeerInternals& internals, bool all)
{
    {
        std::lock_guard<std::mutex> lock(internals.outgoingLock);
        internals.handing.Swap(internals.outgoing);
    }
    NetConnection* last = nullptr;
    NetQueuedMessage send;
    // The same bytes sent to several connections (a state update to every client, whether as one send to
    // several targets or as sends in a row) are held as one ENet packet, which ENet shares between its
    // peers as it does a broadcast's. The bytes of the message it was made from stay in the queue until
    // the loop ends.
    ENetPacket* shared = nullptr;
    NetQueuedMessage sharedFrom;
    while (internals.handing.Pop(send))
    {
        const NetAddress* targets = send.targetCount > 0 ? send.targets : &send.address;
        const uint32_t targetCount = send.targetCount > 0 ? send.targetCount : 1;
        for (uint32_t t = 0; t < targetCount; ++t)
        {
            // A message for a connection that went meanwhile is dropped.
            NetConnection* connection =
                last && last->address == targets[t] ? last : FindConnection(internals.connections, targets[t], true);
            last = connection;
            if (!connection)
                continue;
            ENetPacket* packet = nullptr;
            if (shared && send.flags == sharedFrom.flags && send.length == sharedFrom.length &&
                (send.data == sharedFrom.data || std::memcmp(send.data, sharedFrom.data, send.length) == 0))
                packet = shared;
            else if ((packet = enet_packet_create(send.data, send.length, send.flags)))
            {
                shared = packet;
                sharedFrom = send;
            }
            if (!packet)
                continue;
            connection->held.Push(IsOrderedChannel(send.channel),
                                  {packet, send.channel, send.priority, internals.sendOrder++});
        }
    }
    // Each connection's datagrams leave together: ENet's flush takes its peers in turn, a datagram each,
    // so a burst to every client would reach each of them a datagram at a time, and every datagram would
    // wake the client's thread on its own.
    bool handed = false;
    for (auto& connection : internals.connections)
        if (PassHeldSends(*connection, all))
        {
            enet_host_flush(internals.host);
            handed = true;
        }
    return handed;
}

void ScheduleNextPass(NetPeerInternals& internals, uint64_t handshakeDeadline)
{
    // ENet acts on its timers only when serviced: a reliable command unacknowledged past its peer's next
    // time-out is sent again (or the peer is given up), and a peer heard from longer than its ping
    // interval ago is pinged. The earliest of those, and of the handshakes that must arrive, is the
    // longest the thread may sleep; every other event is a datagram or a wake-up.
    ENetHost* host = internals.host;
    const enet_uint32 now = enet_time_get();
    int32_t wait = static_cast<int32_t>(kLongestWaitMs);
    for (size_t i = 0; i < host->peerCount; ++i)
    {
        const ENetPeer& peer = host->peers[i];
        if (peer.state == ENET_PEER_STATE_DISCONNECTED || peer.state == ENET_PEER_STATE_ZOMBIE)
            continue;
        int32_t due;
        if (!enet_list_empty(&peer.sentReliableCommands))
            due = static_cast<int32_t>(peer.nextTimeout - now);
        else if (!enet_list_empty(&peer.outgoingCommands))
            due = 0; // held back by ENet's window or throttle: look again after the shortest wait
        else
            due = static_cast<int32_t>(peer.lastReceiveTime + peer.pingInterval - now);
        wait = std::min(wait, due);
    }
    if (handshakeDeadline != 0)
    {
        const uint64_t at = NetPeer::GetTime();
        wait = std::min<int32_t>(wait, handshakeDeadline > at ? static_cast<int32_t>(handshakeDeadline - at) : 0);
    }
    // The thread sleep setting is the step of those timers: a due one waits at least that long.
    internals.nextWaitMs = static_cast<uint32_t>(std::max<int32_t>(wait, static_cast<int32_t>(internals.waitMs)));
}

void WakeForPass(NetPeerInternals& internals)
{
    internals.sendsQueued = true;
    WakeServiceThread(internals);
}

void WaitForWork(NetPeerInternals& internals, bool gatherArrivals)
{
    // The service thread sleeps in the kernel until a datagram arrives, a send is queued or the main
    // thread changed what ENet has to do (the wake-up descriptor), or the next of ENet's timers is due,
    // so it takes no processor time from the threads it serves while nothing happens.
    if (internals.sendsQueued.exchange(false))
        return;
    internals.sleeping = true;
    bool signalled = false;
    // A send queued after the check above sees the flag and writes the descriptor.
    if (!internals.sendsQueued.load())
    {
        pollfd descriptors[2] = {{internals.wakeFd, POLLIN, 0}, {internals.socket, POLLIN, 0}};
        if (gatherArrivals)
            poll(descriptors, 1, static_cast<int>(std::min(internals.nextWaitMs, internals.waitMs)));
        else
            poll(descriptors, 2, static_cast<int>(internals.nextWaitMs));
        signalled = (descriptors[0].revents & POLLIN) != 0;
    }
    internals.sleeping = false;
    // One read takes the whole counter. A sender that wrote it after the wait ended leaves it set, and the
    // next wait ends at once to read it.
    if (!signalled)
        return;
    uint64_t wakes;
    const ssize_t got = read(internals.wakeFd, &wakes, sizeof(wakes));
    (void)got;
}
} // namespace NetPeerService

NetSendLanes::~NetSendLanes()
{
    for (const Lane& lane : m_Lanes)
        for (size_t i = lane.next; i < lane.sends.size(); ++i)
            Release(lane.sends[i].packet);
}

void NetSendLanes::Release(_ENetPacket* packet)
{
    if (--packet->referenceCount == 0)
        enet_packet_destroy(packet);
}

void NetSendLanes::Push(bool ordered, const NetHeldSend& send)
{
    const uint32_t key = ordered ? send.enetChannel * 4u : send.enetChannel * 4u + send.priority;
    auto lane = std::find_if(m_Lanes.begin(), m_Lanes.end(), [key](const Lane& l) { return l.key == key; });
    if (lane == m_Lanes.end())
    {
        m_Lanes.emplace_back();
        lane = m_Lanes.end() - 1;
        lane->key = key;
    }
    lane->sends.push_back(send);
    ++send.packet->referenceCount;
    ++m_Count;
}

bool NetSendLanes::PopNext(NetHeldSend& send)
{
    Lane* best = nullptr;
    for (Lane& lane : m_Lanes)
    {
        if (lane.next == lane.sends.size())
            continue;
        const NetHeldSend& front = lane.sends[lane.next];
        if (!best)
        {
            best = &lane;
            continue;
        }
        const NetHeldSend& bestFront = best->sends[best->next];
        if (front.priority < bestFront.priority ||
            (front.priority == bestFront.priority && front.order < bestFront.order))
            best = &lane;
    }
    if (!best)
        return false;
    send = best->sends[best->next++];
    if (best->next == best->sends.size())
    {
        best->sends.clear();
        best->next = 0;
    }
    --m_Count;
    return true;
}

bool NetPeer::Send(const BitStream& stream, int priority, int reliability, uint8_t orderingChannel,
                   const NetAddress& target)
{
    return Send(stream.GetData(), stream.GetNumberOfBytesUsed(), priority, reliability, orderingChannel, target);
}

bool NetPeer::Send(const uint8_t* data, uint32_t length, int priority, int reliability, uint8_t orderingChannel,
                   const NetAddress& target)
{
    return Send(data, length, priority, reliability, orderingChannel, &target, 1) == 1;
}

size_t NetPeer::Send(const BitStream& stream, int priority, int reliability, uint8_t orderingChannel,
                     const NetAddress* targets, size_t targetCount)
{
    return Send(stream.GetData(), stream.GetNumberOfBytesUsed(), priority, reliability, orderingChannel, targets,
                targetCount);
}

size_t NetPeer::Send(const uint8_t* data, uint32_t length, int priority, int reliability, uint8_t orderingChannel,
                     const NetAddress* targets, size_t targetCount)
{
    using namespace NetPeerService;
    if (!m_Internals->host || !data || length == 0 || orderingChannel >= kNetOrderingChannels || !targets)
        return 0;
    NetQueuedMessage message;
    message.flags = EnetFlagsFor(reliability);
    message.channel = EnetChannelFor(reliability, orderingChannel);
    message.priority = static_cast<uint8_t>(
        std::clamp(priority, static_cast<int>(kNetHighPriority), static_cast<int>(kNetLowPriority)));
    // The targets with an established connection, in the order given.
    const size_t kListed = 64;
    NetAddress listed[kListed];
    std::vector<NetAddress> more;
    NetAddress* reached = targetCount <= kListed ? listed : (more.resize(targetCount), more.data());
    size_t reachedCount = 0;
    auto reach = [&](const std::vector<NetAddress>& reachable)
    {
        for (size_t i = 0; i < targetCount; ++i)
            if (std::find(reachable.begin(), reachable.end(), targets[i]) != reachable.end())
                reached[reachedCount++] = targets[i];
    };
    auto queue = [&](NetMessageQueue& into)
    {
        if (reachedCount == 1)
        {
            message.address = reached[0];
            into.Push(message, data, length);
        }
        else
            into.Push(message, reached, static_cast<uint32_t>(reachedCount), data, length);
    };
    if (m_Internals->sendBursts > 0)
    {
        // A burst's sends gather on this thread and join the queue together at its end, so that the lock is
        // taken once for all of them. They reach the connections established at the time of each send, as
        // outside a burst: the copy is taken again when those changed (one that goes between the send and
        // the burst's end is passed over by the service thread).
        if (m_Internals->reachableChanges.load(std::memory_order_acquire) != m_Internals->burstReachableChanges)
            TakeReachable(*m_Internals);
        reach(m_Internals->burstReachable);
        if (reachedCount > 0)
            queue(m_Internals->burst);
        return reachedCount;
    }
    bool first;
    {
        std::lock_guard<std::mutex> lock(m_Internals->outgoingLock);
        reach(m_Internals->reachable);
        if (reachedCount == 0)
            return 0;
        first = m_Internals->outgoing.Empty();
        queue(m_Internals->outgoing);
    }
    // The service thread hands the message to ENet on its next pass, which follows at once; messages
    // sent together share datagrams. Only the send that finds the queue empty signals: the pass that
    // takes it takes every send queued behind it too.
    if (first)
    {
        m_Internals->sendsQueued = true;
        WakeServiceThread(*m_Internals);
    }
    return reachedCount;
}

void NetPeer::BeginSendBurst()
{
    if (m_Internals->sendBursts++ > 0)
        return;
    NetPeerService::TakeReachable(*m_Internals);
}

void NetPeer::EndSendBurst()
{
    if (m_Internals->sendBursts == 0 || --m_Internals->sendBursts > 0 || m_Internals->burst.Empty())
        return;
    if (!m_Internals->host)
    {
        m_Internals->burst.Clear();
        return;
    }
    if (NetPeerService::QueueBurst(*m_Internals))
    {
        m_Internals->sendsQueued = true;
        NetPeerService::WakeServiceThread(*m_Internals);
    }
}

bool NetPeer::RPC(const char* name, const BitStream* parameters, int priority, int reliability, uint8_t orderingChannel,
                  const NetAddress& target, const uint64_t* timestamp, const int32_t* origin)
{
    BitStream packet;
    if (!WriteRpcPacket(packet, name, parameters, timestamp, origin))
        return false;
    return Send(packet, priority, reliability, orderingChannel, target);
}

bool NetPeer::RPC(const char* name, const BitStream* parameters, int priority, int reliability, uint8_t orderingChannel,
                  const NetAddress& target, const uint64_t* timestamp, uint8_t proxyMessageId,
                  const NetAddress& finalReceiver, const int32_t* origin)
{
    // The header is whole bytes, so the call is written straight behind it.
    BitStream packet;
    packet.WriteUInt8(proxyMessageId);
    finalReceiver.Write(packet);
    if (!WriteRpcPacket(packet, name, parameters, timestamp, origin))
        return false;
    return Send(packet, priority, reliability, orderingChannel, target);
}
