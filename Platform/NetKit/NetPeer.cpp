#include "Platform/NetKit/NetPeer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cstring>
#include <ctime>
#include <enet/enet.h>
#include <ifaddrs.h>
#include <mutex>
#include <net/if.h>
#include <poll.h>
#include <random>
#include <sys/eventfd.h>
#include <unistd.h>

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetHandshake.h"
#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetOfflineMessages.h"
#include "Platform/NetKit/NetPacket.h"
#include "Platform/NetKit/NetPeerInternals.h"
#include "Platform/NetKit/NetPlugin.h"
#include "Runtime/Foundation/Log/LogAssert.h"

namespace
{
// ENet channel 0 carries the handshake; ordering channel c is ENet channel c + 1.
const uint8_t kHandshakeChannel = 0;
const size_t kEnetChannels = 1 + kNetOrderingChannels;
// The disconnect data that tells a goodbye from a time-out (ENet gives 0 for a time-out).
const enet_uint32 kGoodbyeData = 0x4E56;
const enet_uint32 kRefusalData = 0x4E57;
// A connection request is retried for 12 attempts 500 ms apart; ENet paces its own retries, so the
// request is given the same time in all before it counts as failed.
const enet_uint32 kConnectTimeoutMs = 12 * 500;
// Connections beyond the maximum are accepted by ENet only to be told that the peer is full.
const size_t kRefusalSlots = 4;
// The socket's receive buffer holds several whole bursts of the largest transfers: the service thread
// may be off the processor for milliseconds on a busy machine, and every datagram the kernel drops for
// want of room costs a resend after a round-trip time-out.
const int kReceiveBufferBytes = 4 * 1024 * 1024;
// An incoming connection that sends no request within this time is dropped, so that silent
// connections cannot hold the peer's slots.
const uint64_t kRequestDeadlineMs = 5000;

// The peer whose host the current thread services; ENet's intercept hook has no user pointer.
thread_local NetPeer* t_ServicedPeer = nullptr;

std::once_flag s_EnetInitialised;
std::atomic<NetPeer::ShutdownObserver> s_ShutdownObserver{nullptr};

NetAddress ToNetAddress(const ENetAddress& address)
{
    NetAddress result;
    result.binaryAddress = address.host;
    result.port = address.port;
    return result;
}

uint64_t ReadBigEndian64(const uint8_t* bytes)
{
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value = value << 8 | bytes[i];
    return value;
}

void WriteBigEndian64(uint8_t* bytes, uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<uint8_t>(value >> (56 - 8 * i));
}

NetPacket* MakePacket(const uint8_t* data, size_t length, const NetAddress& sender, const NetGuid& guid)
{
    NetPacket* packet = new NetPacket;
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

int InterceptCallback(ENetHost*, ENetEvent*)
{
    return t_ServicedPeer ? t_ServicedPeer->InterceptDatagram() : 0;
}

void* ServiceThreadEntry(void* peer)
{
    static_cast<NetPeer*>(peer)->ServiceLoop();
    return nullptr;
}

uint32_t FirstInterfaceAddress()
{
    uint32_t found = htonl(INADDR_LOOPBACK);
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return found;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next)
    {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || !(entry->ifa_flags & IFF_UP))
            continue;
        const uint32_t address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr;
        if (address != htonl(INADDR_LOOPBACK))
        {
            found = address;
            break;
        }
    }
    freeifaddrs(list);
    return found;
}

} // namespace

NetConnection::~NetConnection()
{
    for (const NetHeldSend& send : held)
        enet_packet_destroy(send.packet);
}

namespace
{
NetConnection* FindConnection(std::vector<std::unique_ptr<NetConnection>>& connections, const NetAddress& address,
                              bool establishedOnly)
{
    for (auto& connection : connections)
        if (connection->address == address && (!establishedOnly || connection->established) && !connection->closing)
            return connection.get();
    return nullptr;
}

// Under the host lock: tells senders which connections take messages now.
void PublishReachable(NetPeerInternals& internals)
{
    std::vector<NetAddress> reachable;
    for (const auto& connection : internals.connections)
        if (connection->established && !connection->closing)
            reachable.push_back(connection->address);
    std::lock_guard<std::mutex> lock(internals.outgoingLock);
    internals.reachable.swap(reachable);
}

// From a sender: wakes the service thread when it sleeps, with one write however many sends follow.
void WakeServiceThread(NetPeerInternals& internals)
{
    if (!internals.sleeping.exchange(false))
        return;
    const uint64_t one = 1;
    if (write(internals.wakeFd, &one, sizeof(one)) < 0)
        return; // the counter is full, so the thread is woken already
}

// How many messages a connection may have with ENet unacknowledged (queued or sent). ENet puts all it
// is given on the wire at once, and the receiving host reads up to 256 datagrams (32 messages each)
// before it acknowledges any of them; a burst that large takes the receiver longer to work through than
// the sender's resend timer (a few round trips, a millisecond or two on a local network) allows, so most
// of it went out twice. A thousand messages are some 32 datagrams, acknowledged well within the timer.
const size_t kMessagesInFlight = 1024;

size_t CountUpTo(ENetList& list, size_t limit)
{
    size_t count = 0;
    for (ENetListIterator it = enet_list_begin(&list); it != enet_list_end(&list) && count < limit;
         it = enet_list_next(it))
        ++count;
    return count;
}

// Under the host lock: hands a connection's held sends to ENet while it has room for them, or all of
// them when the connection is about to close.
void PassHeldSends(NetConnection& connection, bool all)
{
    if (connection.held.empty())
        return;
    ENetPeer* enetPeer = connection.enetPeer;
    size_t withEnet = 0;
    if (!all)
        withEnet = CountUpTo(enetPeer->outgoingCommands, kMessagesInFlight) +
                   CountUpTo(enetPeer->sentReliableCommands, kMessagesInFlight);
    while (!connection.held.empty() && (all || withEnet < kMessagesInFlight))
    {
        const NetHeldSend send = connection.held.front();
        connection.held.pop_front();
        if (enet_peer_send(enetPeer, send.enetChannel, send.packet) != 0)
            enet_packet_destroy(send.packet);
        ++withEnet;
    }
}

// Under the host lock: takes the sends the main thread queued, in the order they were made, to their
// connections, and hands to ENet what it has room for (everything with all); a message for a connection
// that went meanwhile is dropped.
void HandOverSends(NetPeerInternals& internals, bool all)
{
    {
        std::lock_guard<std::mutex> lock(internals.outgoingLock);
        internals.handing.Swap(internals.outgoing);
    }
    NetConnection* last = nullptr;
    NetQueuedMessage send;
    while (internals.handing.Pop(send))
    {
        NetConnection* connection =
            last && last->address == send.address ? last : FindConnection(internals.connections, send.address, true);
        last = connection;
        if (!connection)
            continue;
        if (ENetPacket* packet = enet_packet_create(send.data, send.length, send.flags))
            connection->held.push_back({packet, send.channel});
    }
    for (auto& connection : internals.connections)
        PassHeldSends(*connection, all);
}

// The service thread sleeps in the kernel until a datagram arrives, a send is queued (the wake-up
// descriptor) or the wait ends, so it takes no processor time from the threads it serves; ENet's own
// timers (resends, pings, time-outs) need no finer step than the wait.
void WaitForWork(NetPeerInternals& internals)
{
    if (internals.sendsQueued.exchange(false))
        return;
    internals.sleeping = true;
    // A send queued after the check above sees the flag and writes the descriptor.
    if (!internals.sendsQueued.load())
    {
        pollfd descriptors[2] = {{internals.socket, POLLIN, 0}, {internals.wakeFd, POLLIN, 0}};
        poll(descriptors, 2, static_cast<int>(internals.waitMs));
    }
    internals.sleeping = false;
    uint64_t wakes;
    while (read(internals.wakeFd, &wakes, sizeof(wakes)) > 0)
        ;
}

// Runs on the service thread under the host lock.
class EventHandler
{
  public:
    EventHandler(NetPeerInternals& internals, uint16_t maximumIncoming, uint32_t timeoutMs, NetGuid guid)
        : m_Internals(internals), m_MaximumIncoming(maximumIncoming), m_TimeoutMs(timeoutMs), m_Guid(guid)
    {
    }
    ~EventHandler() { Flush(); }

    // Hands what arrived to the main thread. Packets go over in batches, so that a burst takes the
    // queue's lock once per batch instead of once per message: the acknowledgements ENet sends only
    // between batches of events must not wait for a lock the main thread keeps taking.
    void Flush()
    {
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

    void Handle(ENetEvent& event)
    {
        switch (event.type)
        {
        case ENET_EVENT_TYPE_CONNECT:
            OnConnect(event.peer);
            break;
        case ENET_EVENT_TYPE_RECEIVE:
            OnReceive(event.peer, event.channelID, event.packet->data, event.packet->dataLength);
            enet_packet_destroy(event.packet);
            break;
        case ENET_EVENT_TYPE_DISCONNECT:
            OnDisconnect(event.peer, event.data);
            break;
        default:
            break;
        }
    }

    void DropSilentConnections()
    {
        const uint64_t now = NetPeer::GetTime();
        std::vector<NetConnection*> silent;
        for (const auto& connection : m_Internals.connections)
            if (!connection->outgoing && !connection->established && !connection->refused &&
                now - connection->openedAt > kRequestDeadlineMs)
                silent.push_back(connection.get());
        for (NetConnection* connection : silent)
            DropAtOnce(*connection);
    }

  private:
    // Returns the queued copy of the bytes, for changes in place until the next message is queued.
    uint8_t* Queue(const NetConnection& connection, const uint8_t* data, size_t length)
    {
        const size_t kBatchSize = 64;
        if (m_Internals.staged.Count() >= kBatchSize)
            Flush();
        NetQueuedMessage message;
        message.address = connection.address;
        message.guid = connection.guid;
        return m_Internals.staged.Push(message, data, static_cast<uint32_t>(length));
    }

    void QueueId(uint8_t id, const NetConnection& connection) { Queue(connection, &id, 1); }

    void OnConnect(ENetPeer* enetPeer)
    {
        NetConnection* connection = static_cast<NetConnection*>(enetPeer->data);
        if (!connection)
        {
            auto incoming = std::make_unique<NetConnection>();
            incoming->enetPeer = enetPeer;
            incoming->address = ToNetAddress(enetPeer->address);
            incoming->openedAt = NetPeer::GetTime();
            connection = incoming.get();
            enetPeer->data = connection;
            m_Internals.connections.push_back(std::move(incoming));
            enet_peer_timeout(enetPeer, 0, m_TimeoutMs, m_TimeoutMs);
            return;
        }
        NetHandshakeRequest request;
        request.guid = m_Guid;
        request.time = NetPeer::GetTime();
        request.password = connection->password;
        BitStream stream;
        WriteHandshakeRequest(stream, request);
        SendOn(enetPeer, kHandshakeChannel, stream);
    }

    static void SendOn(ENetPeer* enetPeer, uint8_t channel, const BitStream& stream)
    {
        ENetPacket* packet =
            enet_packet_create(stream.GetData(), stream.GetNumberOfBytesUsed(), ENET_PACKET_FLAG_RELIABLE);
        if (enet_peer_send(enetPeer, channel, packet) != 0)
            enet_packet_destroy(packet);
    }

    size_t EstablishedIncoming() const
    {
        size_t count = 0;
        for (const auto& connection : m_Internals.connections)
            count += connection->established && !connection->outgoing ? 1 : 0;
        return count;
    }

    bool GuidConnected(const NetGuid& guid) const
    {
        for (const auto& connection : m_Internals.connections)
            if (connection->established && connection->guid == guid)
                return true;
        return false;
    }

    void OnRequest(NetConnection& connection, const uint8_t* data, size_t length)
    {
        NetHandshakeRequest request;
        if (!ReadHandshakeRequest(data, length, request))
        {
            NORVO_WARNING(
                ("Network: a connection request from " + connection.address.ToString() + " was damaged and is dropped")
                    .c_str());
            DropAtOnce(connection);
            return;
        }
        NetHandshakeAnswer answer;
        answer.guid = m_Guid;
        answer.time = NetPeer::GetTime();
        answer.seenAddress = connection.address;
        if (!PasswordsMatch(m_Internals.incomingPassword, request.password))
            answer.code = kNetInvalidPassword;
        else if (GuidConnected(request.guid))
            answer.code = kNetAlreadyConnected;
        else if (EstablishedIncoming() >= m_MaximumIncoming)
            answer.code = kNetNoFreeIncomingConnections;
        else
            answer.code = kNetConnectionRequestAccepted;
        BitStream stream;
        WriteHandshakeAnswer(stream, answer);
        SendOn(connection.enetPeer, kHandshakeChannel, stream);
        if (answer.code != kNetConnectionRequestAccepted)
        {
            connection.refused = true;
            enet_peer_disconnect_later(connection.enetPeer, kRefusalData);
            return;
        }
        connection.established = true;
        connection.guid = request.guid;
        connection.clockOffset = static_cast<int64_t>(request.time - answer.time);
        PublishReachable(m_Internals);
        QueueId(kNetNewIncomingConnection, connection);
    }

    void OnAnswer(NetConnection& connection, const uint8_t* data, size_t length)
    {
        NetHandshakeAnswer answer;
        if (!ReadHandshakeAnswer(data, length, answer))
        {
            NORVO_WARNING(
                ("Network: the answer of " + connection.address.ToString() + " to a connection request was damaged")
                    .c_str());
            answer.code = kNetConnectionAttemptFailed;
        }
        connection.guid = answer.guid;
        if (answer.code != kNetConnectionRequestAccepted)
        {
            QueueId(answer.code, connection);
            DropAtOnce(connection);
            return;
        }
        connection.established = true;
        connection.clockOffset = static_cast<int64_t>(answer.time - NetPeer::GetTime());
        connection.seenAs = answer.seenAddress;
        enet_peer_timeout(connection.enetPeer, 0, m_TimeoutMs, m_TimeoutMs);
        PublishReachable(m_Internals);
        QueueId(kNetConnectionRequestAccepted, connection);
        for (const auto& message : connection.early)
            QueueMessage(connection, message.data(), message.size());
        connection.early.clear();
    }

    // Time stamps arrive in the sender's clock and are handed out in this peer's.
    void QueueMessage(const NetConnection& connection, const uint8_t* data, size_t length)
    {
        uint8_t* queued = Queue(connection, data, length);
        if (length >= 9 && data[0] == kNetTimestamp)
            WriteBigEndian64(queued + 1, ReadBigEndian64(data + 1) - static_cast<uint64_t>(connection.clockOffset));
    }

    void OnReceive(ENetPeer* enetPeer, uint8_t channel, const uint8_t* data, size_t length)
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
            QueueMessage(*connection, data, length);
        else if (connection->outgoing)
            connection->early.emplace_back(data, data + length);
    }

    void OnDisconnect(ENetPeer* enetPeer, enet_uint32 data)
    {
        NetConnection* connection = static_cast<NetConnection*>(enetPeer->data);
        if (!connection)
            return;
        if (!connection->closing && !connection->refused)
        {
            if (connection->established)
                QueueId(data == kGoodbyeData ? kNetDisconnectionNotification : kNetConnectionLost, *connection);
            else if (connection->outgoing)
                QueueId(kNetConnectionAttemptFailed, *connection);
        }
        DropConnection(*connection);
    }

    // Ends a connection that never counted, without a disconnect event.
    void DropAtOnce(NetConnection& connection)
    {
        connection.refused = true;
        enet_peer_disconnect_now(connection.enetPeer, kRefusalData);
        DropConnection(connection);
    }

    void DropConnection(NetConnection& connection)
    {
        connection.enetPeer->data = nullptr;
        auto& list = m_Internals.connections;
        list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &connection; }),
                   list.end());
        PublishReachable(m_Internals);
    }

    NetPeerInternals& m_Internals;
    uint16_t m_MaximumIncoming;
    uint32_t m_TimeoutMs;
    NetGuid m_Guid;
};
} // namespace

NetPeer* NetPeer::Create()
{
    std::call_once(s_EnetInitialised, [] { enet_initialize(); });
    return new NetPeer;
}

void NetPeer::Destroy(NetPeer* peer)
{
    if (!peer)
        return;
    peer->Shutdown(0);
    delete peer;
}

NetPeer::NetPeer() : m_Internals(new NetPeerInternals)
{
    std::random_device random;
    m_Guid.g = static_cast<uint64_t>(random()) << 32 | random();
    if (m_Guid == kUnassignedNetGuid)
        m_Guid.g = 1;
}

NetPeer::~NetPeer()
{
    delete m_Internals;
}

bool NetPeer::Startup(uint16_t maxPeers, int threadSleepMs, uint16_t port, int threadPriority)
{
    if (m_Internals->host || maxPeers == 0)
        return false;
    ENetAddress address;
    address.host = ENET_HOST_ANY;
    address.port = port;
    ENetHost* host = enet_host_create(&address, maxPeers + kRefusalSlots, kEnetChannels, 0, 0);
    if (!host)
    {
        NORVO_ERROR(("Network: could not open UDP port " + std::to_string(port)).c_str());
        return false;
    }
    m_Internals->wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_Internals->wakeFd < 0)
    {
        NORVO_ERROR("Network: could not create the service thread's wake-up descriptor");
        enet_host_destroy(host);
        return false;
    }
    enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, kReceiveBufferBytes);
    host->intercept = InterceptCallback;
    m_MaximumPeers = maxPeers;
    m_Internals->host = host;
    m_Internals->socket = host->socket;
    m_Internals->waitMs = threadSleepMs > 0 ? static_cast<uint32_t>(threadSleepMs) : 1u;
    m_Internals->quit = false;
    m_Internals->serviceThread.SetName("NetPeerService");
    m_Internals->serviceThread.SetPriority(static_cast<ThreadPriority>(std::clamp(threadPriority, 0, 4)));
    m_Internals->serviceThread.Run(ServiceThreadEntry, this);
    return true;
}

void NetPeer::ServiceLoop()
{
    t_ServicedPeer = this;
    while (!m_Internals->quit.load())
    {
        {
            std::lock_guard<std::mutex> lock(m_Internals->hostLock);
            ENetHost* host = m_Internals->host;
            HandOverSends(*m_Internals, false);
            EventHandler handler(*m_Internals, m_MaximumIncoming, m_TimeoutMs, m_Guid);
            ENetEvent event;
            while (enet_host_service(host, &event, 0) > 0)
                handler.Handle(event);
            handler.DropSilentConnections();
            handler.Flush();
            // The acknowledgements just read made room for held sends.
            HandOverSends(*m_Internals, false);
            enet_host_flush(host);
        }
        WaitForWork(*m_Internals);
    }
    t_ServicedPeer = nullptr;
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
    return 0;
}

void NetPeer::SetShutdownObserver(ShutdownObserver observer)
{
    s_ShutdownObserver.store(observer);
}

void NetPeer::Shutdown(uint32_t blockMs, uint8_t orderingChannel, int priority)
{
    if (!m_Internals->host)
        return;
    if (ShutdownObserver observer = s_ShutdownObserver.load())
        observer(*this, blockMs, orderingChannel, priority);
    {
        std::lock_guard<std::mutex> lock(m_Internals->hostLock);
        HandOverSends(*m_Internals, true);
        for (auto& connection : m_Internals->connections)
        {
            if (connection->established && !connection->closing)
                enet_peer_disconnect_later(connection->enetPeer, kGoodbyeData);
            connection->closing = true;
        }
        PublishReachable(*m_Internals);
        enet_host_flush(m_Internals->host);
    }
    const uint64_t until = GetTime() + blockMs;
    while (GetTime() < until)
    {
        {
            std::lock_guard<std::mutex> lock(m_Internals->hostLock);
            if (m_Internals->connections.empty())
                break;
        }
        Sleep(2);
    }
    m_Internals->quit = true;
    m_Internals->serviceThread.WaitForExit();
    enet_host_destroy(m_Internals->host);
    m_Internals->host = nullptr;
    m_Internals->socket = -1;
    close(m_Internals->wakeFd);
    m_Internals->wakeFd = -1;
    m_Internals->connections.clear();
    m_Internals->staged.Clear();
    m_Internals->handing.Clear();
    {
        std::lock_guard<std::mutex> lock(m_Internals->outgoingLock);
        m_Internals->outgoing.Clear();
        m_Internals->reachable.clear();
    }
    std::lock_guard<std::mutex> lock(m_Internals->queueLock);
    m_Internals->arrived.Clear();
    m_Internals->taken.Clear();
}

bool NetPeer::IsActive() const
{
    return m_Internals->host != nullptr;
}

void NetPeer::SetMaximumIncomingConnections(uint16_t count)
{
    std::lock_guard<std::mutex> lock(m_Internals->hostLock);
    m_MaximumIncoming = count;
}

uint16_t NetPeer::NumberOfConnections() const
{
    std::lock_guard<std::mutex> lock(m_Internals->hostLock);
    uint16_t count = 0;
    for (const auto& connection : m_Internals->connections)
        count += connection->established && !connection->closing ? 1 : 0;
    return count;
}

void NetPeer::InitializeSecurity()
{
    m_SecurityRequested = true;
    if (m_SecurityNoticeGiven)
        return;
    m_SecurityNoticeGiven = true;
    NORVO_WARNING("Network: security was asked for, but connections are not encrypted");
}

void NetPeer::DisableSecurity()
{
    m_SecurityRequested = false;
}

void NetPeer::SetIncomingPassword(const char* password, int length)
{
    std::lock_guard<std::mutex> lock(m_Internals->hostLock);
    if (!password || length <= 0)
        m_Internals->incomingPassword.clear();
    else
        m_Internals->incomingPassword.assign(password, std::min<size_t>(length, kNetMaximumPasswordLength));
}

std::string NetPeer::GetIncomingPassword() const
{
    std::lock_guard<std::mutex> lock(m_Internals->hostLock);
    return m_Internals->incomingPassword;
}

void NetPeer::SetTimeoutTime(uint32_t milliseconds)
{
    std::lock_guard<std::mutex> lock(m_Internals->hostLock);
    m_TimeoutMs = std::max<uint32_t>(milliseconds, 1);
    for (auto& connection : m_Internals->connections)
        if (connection->established)
            enet_peer_timeout(connection->enetPeer, 0, m_TimeoutMs, m_TimeoutMs);
}

void NetPeer::RegisterRpc(const char* name, NetRpcHandler handler)
{
    if (name && handler)
        m_RpcHandlers[name] = handler;
}

void NetPeer::UnregisterRpc(const char* name)
{
    if (name)
        m_RpcHandlers.erase(name);
}

void NetPeer::AttachPlugin(NetPlugin* plugin)
{
    if (!plugin || std::find(m_Plugins.begin(), m_Plugins.end(), plugin) != m_Plugins.end())
        return;
    m_Plugins.push_back(plugin);
    plugin->OnAttach(*this);
}

void NetPeer::DetachPlugin(NetPlugin* plugin)
{
    auto found = std::find(m_Plugins.begin(), m_Plugins.end(), plugin);
    if (found == m_Plugins.end())
        return;
    m_Plugins.erase(found);
    plugin->OnDetach();
}

bool NetPeer::Connect(const char* host, uint16_t port, const char* password, int passwordLength)
{
    if (!m_Internals->host || !host)
        return false;
    ENetAddress address;
    if (enet_address_set_host(&address, host) != 0)
        return false;
    address.port = port;
    std::lock_guard<std::mutex> lock(m_Internals->hostLock);
    if (m_Internals->connections.size() >= m_MaximumPeers)
        return false;
    ENetPeer* enetPeer = enet_host_connect(m_Internals->host, &address, kEnetChannels, 0);
    if (!enetPeer)
        return false;
    auto connection = std::make_unique<NetConnection>();
    connection->enetPeer = enetPeer;
    connection->address = ToNetAddress(address);
    connection->outgoing = true;
    if (password && passwordLength > 0)
        connection->password.assign(password, std::min<size_t>(passwordLength, kNetMaximumPasswordLength));
    enetPeer->data = connection.get();
    m_Internals->connections.push_back(std::move(connection));
    enet_peer_timeout(enetPeer, 0, kConnectTimeoutMs, kConnectTimeoutMs);
    enet_host_flush(m_Internals->host);
    return true;
}

void NetPeer::CloseConnection(const NetAddress& target, bool notify, uint8_t, int)
{
    if (!m_Internals->host)
        return;
    std::lock_guard<std::mutex> lock(m_Internals->hostLock);
    NetConnection* connection = FindConnection(m_Internals->connections, target, false);
    if (!connection)
        return;
    if (notify)
    {
        HandOverSends(*m_Internals, true); // what was sent before the goodbye still goes
        connection->closing = true;
        PublishReachable(*m_Internals);
        enet_peer_disconnect_later(connection->enetPeer, kGoodbyeData);
        enet_host_flush(m_Internals->host);
        return;
    }
    // Dropped without a word: the other side learns of it only by its time-out.
    ENetPeer* enetPeer = connection->enetPeer;
    enetPeer->data = nullptr;
    enet_peer_reset(enetPeer);
    auto& list = m_Internals->connections;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == connection; }),
               list.end());
    PublishReachable(*m_Internals);
}

bool NetPeer::IsConnected(const NetAddress& target) const
{
    std::lock_guard<std::mutex> lock(m_Internals->hostLock);
    return FindConnection(m_Internals->connections, target, true) != nullptr;
}

bool NetPeer::Ping(const char* host, uint16_t port)
{
    if (!m_Internals->host || !host)
        return false;
    ENetAddress address;
    if (enet_address_set_host(&address, host) != 0)
        return false;
    address.port = port;
    uint8_t ping[kNetOfflineMessageSize];
    WriteUnconnectedPing(ping, GetTime());
    ENetBuffer buffer;
    buffer.data = ping;
    buffer.dataLength = sizeof(ping);
    std::lock_guard<std::mutex> lock(m_Internals->hostLock);
    return enet_socket_send(m_Internals->host->socket, &address, &buffer, 1) == static_cast<int>(sizeof(ping));
}

int NetPeer::GetLastPing(const NetAddress& target) const
{
    std::lock_guard<std::mutex> lock(m_Internals->hostLock);
    NetConnection* connection = FindConnection(m_Internals->connections, target, true);
    return connection ? static_cast<int>(connection->enetPeer->roundTripTime) : -1;
}

uint32_t NetPeer::GetResentMessages(const NetAddress& target) const
{
    std::lock_guard<std::mutex> lock(m_Internals->hostLock);
    NetConnection* connection = FindConnection(m_Internals->connections, target, true);
    return connection ? connection->enetPeer->packetsLost : 0;
}

NetAddress NetPeer::GetInternalID() const
{
    NetAddress address;
    address.binaryAddress = FirstInterfaceAddress();
    std::lock_guard<std::mutex> lock(m_Internals->hostLock);
    address.port = m_Internals->host ? m_Internals->host->address.port : 0;
    return address;
}

NetAddress NetPeer::GetExternalID(const NetAddress& target) const
{
    {
        std::lock_guard<std::mutex> lock(m_Internals->hostLock);
        for (const auto& connection : m_Internals->connections)
            if (connection->established && connection->outgoing &&
                (target == kUnassignedNetAddress || connection->address == target))
                return connection->seenAs;
    }
    return GetInternalID();
}

NetGuid NetPeer::GetGuidFromSystemAddress(const NetAddress& address) const
{
    std::lock_guard<std::mutex> lock(m_Internals->hostLock);
    NetConnection* connection = FindConnection(m_Internals->connections, address, true);
    return connection ? connection->guid : kUnassignedNetGuid;
}

bool NetPeer::Send(const BitStream& stream, int priority, int reliability, uint8_t orderingChannel,
                   const NetAddress& target)
{
    return Send(stream.GetData(), stream.GetNumberOfBytesUsed(), priority, reliability, orderingChannel, target);
}

bool NetPeer::Send(const uint8_t* data, uint32_t length, int, int reliability, uint8_t orderingChannel,
                   const NetAddress& target)
{
    if (!m_Internals->host || !data || length == 0 || orderingChannel >= kNetOrderingChannels)
        return false;
    enet_uint32 flags = 0; // unreliable sequenced
    if (reliability == kNetReliable || reliability == kNetReliableOrdered)
        flags = ENET_PACKET_FLAG_RELIABLE;
    else if (reliability == kNetUnreliable)
        flags = ENET_PACKET_FLAG_UNSEQUENCED;
    NetQueuedMessage message;
    message.address = target;
    message.flags = flags;
    message.channel = static_cast<uint8_t>(orderingChannel + 1);
    bool first;
    {
        std::lock_guard<std::mutex> lock(m_Internals->outgoingLock);
        const auto& reachable = m_Internals->reachable;
        if (std::find(reachable.begin(), reachable.end(), target) == reachable.end())
            return false;
        first = m_Internals->outgoing.Empty();
        m_Internals->outgoing.Push(message, data, length);
    }
    // The service thread hands the message to ENet on its next pass, which follows at once; messages
    // sent together share datagrams. Only the send that finds the queue empty signals: the pass that
    // takes it takes every send queued behind it too.
    if (first)
    {
        m_Internals->sendsQueued = true;
        WakeServiceThread(*m_Internals);
    }
    return true;
}

bool NetPeer::RPC(const char* name, const BitStream* parameters, int priority, int reliability, uint8_t orderingChannel,
                  const NetAddress& target, const uint64_t* timestamp)
{
    BitStream packet;
    if (!WriteRpcPacket(packet, name, parameters, timestamp))
        return false;
    return Send(packet, priority, reliability, orderingChannel, target);
}

bool NetPeer::RPC(const char* name, const BitStream* parameters, int priority, int reliability, uint8_t orderingChannel,
                  const NetAddress& target, const uint64_t* timestamp, uint8_t proxyMessageId,
                  const NetAddress& finalReceiver)
{
    // The header is whole bytes, so the call is written straight behind it.
    BitStream packet;
    packet.WriteUInt8(proxyMessageId);
    finalReceiver.Write(packet);
    if (!WriteRpcPacket(packet, name, parameters, timestamp))
        return false;
    return Send(packet, priority, reliability, orderingChannel, target);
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
        NetPacket* packet = MakePacket(message.data, message.length, message.address, message.guid);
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
    delete packet;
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

uint64_t NetPeer::GetTime()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
}

void NetPeer::Sleep(uint32_t milliseconds)
{
    Thread::Sleep(milliseconds / 1000.0);
}
