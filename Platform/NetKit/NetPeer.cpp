// A peer's life and its queries: start-up with its service thread, the service loop, shut-down, the
// settings and what a caller may ask of its connections.
#include "Platform/NetKit/NetPeer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <ctime>
#include <ifaddrs.h>
#include <mutex>
#include <net/if.h>
#include <random>
#include <sys/eventfd.h>
#include <unistd.h>

#include "Platform/NetKit/NetConnection.h"
#include "Platform/NetKit/NetHandshake.h"
#include "Platform/NetKit/NetOfflineMessages.h"
#include "Platform/NetKit/NetPacket.h"
#include "Platform/NetKit/NetPeerInternals.h"
#include "Platform/NetKit/NetPeerService.h"
#include "Platform/NetKit/NetPlugin.h"
#include "Runtime/Foundation/Log/LogAssert.h"

using namespace NetPeerService;

namespace NetPeerService
{
// No byte swapping: ENet too keeps the host in network byte order and the port in the machine's
// own.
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
} // namespace NetPeerService

namespace
{
// The socket's receive buffer holds several whole bursts of the largest transfers: the service thread
// may be off the processor for milliseconds on a busy machine, and every datagram the kernel drops for
// want of room costs a resend after a round-trip time-out.
const int kReceiveBufferBytes = 4 * 1024 * 1024;

// The peer whose host the current thread services; ENet's intercept hook has no user pointer.
thread_local NetPeer* t_ServicedPeer = nullptr;

// ENet is initialised once for the whole process, however many peers are made and from whichever
// threads.
std::once_flag s_EnetInitialised;
std::atomic<NetPeer::ShutdownObserver> s_ShutdownObserver{nullptr};

// Returning 0 lets ENet go on to parse the datagram itself.
int InterceptCallback(ENetHost*, ENetEvent*)
{
    return t_ServicedPeer ? t_ServicedPeer->InterceptDatagram() : 0;
}

void* ServiceThreadEntry(void* peer)
{
    static_cast<NetPeer*>(peer)->ServiceLoop();
    return nullptr;
}

// The first IPv4 address, in network byte order, of an interface that is up and is not 127.0.0.1.
// Loopback is the answer when there is none or the list cannot be read.
uint32_t FirstInterfaceAddress()
{
    uint32_t found = htonl(INADDR_LOOPBACK);
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return found;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next)
    {
        // ifa_addr is null for an interface without an address, so it is tested before the family
        // is read.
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

NetPeer* NetPeer::Create()
{
    std::call_once(s_EnetInitialised, [] { enet_initialize(); });
    return new NetPeer;
}

void NetPeer::Destroy(NetPeer* peer)
{
    if (!peer)
        return;
    // Ends the service thread, which works on this peer, before the memory goes. With 0 there is
    // no wait for the other sides to confirm the goodbyes.
    peer->Shutdown(0);
    delete peer;
}

NetPeer::NetPeer() : m_Internals(new NetPeerInternals)
{
    std::random_device random;
    // Two 32-bit draws make the 64-bit GUID. All ones means unassigned, so that one draw is
    // replaced by 1.
    m_Guid.g = static_cast<uint64_t>(random()) << 32 | random();
    if (m_Guid == kUnassignedNetGuid)
        m_Guid.g = 1;
}

// Frees memory only and does not stop the service thread; Shutdown has to run first, as Destroy
// sees to.
NetPeer::~NetPeer()
{
    for (NetPacket* packet : m_SparePackets)
        delete packet;
    delete m_Internals;
}

// Opens the socket, sizes the tables kept per ENet slot and starts the thread last, since
// ServiceLoop uses all of it at once. False when the peer is already running or maxPeers is 0. The
// host is stored only after every step that can fail, so Startup may be tried again after a
// failure.
bool NetPeer::Startup(uint16_t maxPeers, int threadSleepMs, uint16_t port, int threadPriority)
{
    if (m_Internals->host || maxPeers == 0)
        return false;
    ENetAddress address;
    address.host = ENET_HOST_ANY;
    address.port = port;
    // Besides the connections it takes, the host keeps room for those it refuses and for those that have
    // sent no request yet, and one more, so that a new connection always reaches the handshake, which
    // makes room for it by pushing out the oldest of the silent ones.
    size_t pendingConnections;
    {
        std::lock_guard<std::mutex> lock(m_Internals->hostLock);
        pendingConnections = m_Internals->receiveLimits.pendingConnections;
    }
    // With 32 peers and 8 pending connections this is 41 plus kRefusalSlots. The number is fixed
    // for the host's life: SetReceiveLimits called later does not enlarge it.
    const size_t enetPeers = maxPeers + kRefusalSlots + pendingConnections + 1;
    ENetHost* host = enet_host_create(&address, enetPeers, kEnetChannels, 0, 0);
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
    // A sealed message carries its counter and tag besides the bytes the caller sent.
    host->maximumPacketSize = m_MaximumMessageBytes + kNetSealOverhead;
    host->intercept = InterceptCallback;
    m_MaximumPeers = maxPeers;
    // These tables have one entry for each ENet slot, indexed by the peer's position in
    // host->peers as GetWaitingMessages does, so they need enetPeers entries and not maxPeers.
    m_Internals->queuedCounts.reset(new NetPeerInternals::Count[enetPeers]);
    m_Internals->takenCounts.reset(new NetPeerInternals::Count[enetPeers]);
    m_Internals->waitingSlots = enetPeers;
    m_Internals->handshaking.reset(new NetPeerInternals::Handshaking[enetPeers]);
    m_Internals->host = host;
    m_Internals->socket = host->socket;
    // Zero or less becomes 1 ms; a negative number cast to unsigned would turn into a wait of
    // weeks.
    m_Internals->waitMs = threadSleepMs > 0 ? static_cast<uint32_t>(threadSleepMs) : 1u;
    m_Internals->nextWaitMs = m_Internals->waitMs;
    // Shutdown leaves this true, so without the reset a peer started again would leave ServiceLoop
    // at once.
    m_Internals->quit = false;
    m_Internals->serviceThread.SetName("NetPeerService");
    m_Internals->serviceThread.SetPriority(static_cast<ThreadPriority>(std::clamp(threadPriority, 0, 4)));
    m_Internals->serviceThread.Run(ServiceThreadEntry, this);
    return true;
}

// Body of the service thread. Each pass holds hostLock from the first hand-over of sends to the
// scheduling of the next pass, and the wait happens with the lock released, which is when callers
// of the other methods get their turn.
void NetPeer::ServiceLoop()
{
    t_ServicedPeer = this;
    while (!m_Internals->quit.load())
    {
        // Declared outside the locked block because the wait after it needs the value.
        bool gatherArrivals;
        {
            std::lock_guard<std::mutex> lock(m_Internals->hostLock);
            ENetHost* host = m_Internals->host;
            bool handed = HandOverSends(*m_Internals, false);
            EventHandler handler(*m_Internals, m_MaximumIncoming, m_TimeoutMs, m_Guid);
            ENetEvent event;
            // A time-out of 0 makes ENet return without waiting, so the loop takes the events that
            // are ready and ends on none (0) or an error (negative).
            while (enet_host_service(host, &event, 0) > 0)
                handler.Handle(event);
            const uint64_t silentDeadline = handler.DropSilentConnections();
            const uint64_t halfOpenDeadline = handler.DropHalfOpenHandshakes();
            // 0 stands for no deadline, so a plain minimum would lose the other one: 0 and 5000
            // must give 5000, while 3000 and 5000 give 3000.
            const uint64_t handshakeDeadline = silentDeadline == 0 || halfOpenDeadline == 0
                                                   ? std::max(silentDeadline, halfOpenDeadline)
                                                   : std::min(silentDeadline, halfOpenDeadline);
            handler.Flush();
            // The acknowledgements just read made room for held sends.
            handed = HandOverSends(*m_Internals, false) || handed;
            // Sends what was queued in this pass now, as the thread may be about to sleep.
            enet_host_flush(host);
            ScheduleNextPass(*m_Internals, handshakeDeadline);
            // Sends still held wait for acknowledgements, which are then read as they come.
            gatherArrivals = handed && !HoldsSends(*m_Internals);
        }
        WaitForWork(*m_Internals, gatherArrivals);
    }
    t_ServicedPeer = nullptr;
}

void NetPeer::SetShutdownObserver(ShutdownObserver observer)
{
    s_ShutdownObserver.store(observer);
}

// Says goodbye to the established connections, gives them up to blockMs to close, then stops the
// thread and releases the host. Does nothing on a peer that is not running, so a second call is
// harmless.
void NetPeer::Shutdown(uint32_t blockMs, uint8_t orderingChannel, int priority)
{
    if (!m_Internals->host)
        return;
    // The pointer is loaded once, so that the test and the call see the same observer. It runs
    // before hostLock is taken, because the mutex is not recursive and the observer may call
    // methods that lock it.
    if (ShutdownObserver observer = s_ShutdownObserver.load())
        observer(*this, blockMs, orderingChannel, priority);
    {
        std::lock_guard<std::mutex> lock(m_Internals->hostLock);
        // What was sent before, in a burst still open too, goes ahead of the goodbyes.
        QueueBurst(*m_Internals);
        HandOverSends(*m_Internals, true);
        for (auto& connection : m_Internals->connections)
        {
            // The later form lets ENet deliver the packets already queued before it disconnects.
            // Connections still in their handshake get no goodbye and are only marked as closing.
            if (connection->established && !connection->closing)
                enet_peer_disconnect_later(connection->enetPeer, kGoodbyeData);
            connection->closing = true;
        }
        PublishReachable(*m_Internals);
        enet_host_flush(m_Internals->host);
    }
    WakeForPass(*m_Internals);
    const uint64_t until = GetTime() + blockMs;
    // ServiceLoop does the closing, so the lock is held just for the look at the list and released
    // for the sleep. With blockMs of 0 the loop is skipped.
    while (GetTime() < until)
    {
        {
            std::lock_guard<std::mutex> lock(m_Internals->hostLock);
            if (m_Internals->connections.empty())
                break;
        }
        Sleep(2);
    }
    // The order matters: quit is set before the wake-up so that the woken thread sees it, and the
    // thread is joined before the host and the descriptor it uses are destroyed.
    m_Internals->quit = true;
    WakeForPass(*m_Internals);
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
        // The release increment follows the clearing, so a thread that reads the new count with
        // acquire order also sees the cleared list.
        m_Internals->reachableChanges.fetch_add(1, std::memory_order_release);
    }
    std::lock_guard<std::mutex> lock(m_Internals->queueLock);
    m_Internals->arrived.Clear();
    m_Internals->taken.Clear();
}

bool NetPeer::IsActive() const
{
    return m_Internals->host != nullptr;
}

// Works from the next pass on, when ServiceLoop gives the value to a new EventHandler. Connections
// that exist already are not closed here.
void NetPeer::SetMaximumIncomingConnections(uint16_t count)
{
    std::lock_guard<std::mutex> lock(m_Internals->hostLock);
    m_MaximumIncoming = count;
}

// Connections still in their handshake or already closing are not counted, so the result can be
// lower than the size of the list.
uint16_t NetPeer::NumberOfConnections() const
{
    std::lock_guard<std::mutex> lock(m_Internals->hostLock);
    uint16_t count = 0;
    for (const auto& connection : m_Internals->connections)
        count += connection->established && !connection->closing ? 1 : 0;
    return count;
}

void NetPeer::SetReceiveLimits(const NetReceiveLimits& limits)
{
    std::lock_guard<std::mutex> lock(m_Internals->hostLock);
    m_Internals->receiveLimits = limits;
}

NetReceiveLimits NetPeer::GetReceiveLimits() const
{
    std::lock_guard<std::mutex> lock(m_Internals->hostLock);
    return m_Internals->receiveLimits;
}

uint32_t NetPeer::GetWaitingMessages(const NetAddress& source) const
{
    std::lock_guard<std::mutex> lock(m_Internals->hostLock);
    NetConnection* connection = FindConnection(m_Internals->connections, source, false);
    if (!connection || !m_Internals->host)
        return 0;
    // ENet keeps its peers in one array, so the pointer difference is the slot number.
    const size_t slot = static_cast<size_t>(connection->enetPeer - m_Internals->host->peers);
    return slot < m_Internals->waitingSlots ? static_cast<uint32_t>(m_Internals->MessagesWaiting(slot)) : 0;
}

// A null password or a length of 0 or less clears the password. The sign is tested before the
// conversion to size_t, where a negative length would become huge. The text needs no terminator,
// and zero bytes within the length are kept.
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
    // ENet takes 0 in enet_peer_timeout as a request for its default, so the time is kept at 1 ms
    // or more.
    m_TimeoutMs = std::max<uint32_t>(milliseconds, 1);
    for (auto& connection : m_Internals->connections)
        if (connection->established)
            enet_peer_timeout(connection->enetPeer, 0, m_TimeoutMs, m_TimeoutMs);
    if (m_Internals->host)
        WakeForPass(*m_Internals);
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

// Attaching the same plug-in twice is ignored, so OnAttach runs once for each stay in the list.
// The plug-in is already listed when OnAttach runs, and already removed when OnDetach does.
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

// With notify, the connection stays in the list marked as closing while ENet finishes the
// disconnect on the service thread. Without it, the connection is gone when the call returns. An
// unknown target is ignored.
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
        // What was sent before the goodbye still goes, in a burst still open too.
        QueueBurst(*m_Internals);
        HandOverSends(*m_Internals, true);
        connection->closing = true;
        PublishReachable(*m_Internals);
        enet_peer_disconnect_later(connection->enetPeer, kGoodbyeData);
        enet_host_flush(m_Internals->host);
        WakeForPass(*m_Internals);
        return;
    }
    // Dropped without a word: the other side learns of it only by its time-out.
    ENetPeer* enetPeer = connection->enetPeer;
    // The ENet peer outlives the NetConnection its data points at, so the pointer is cleared
    // before the erase below frees the connection.
    enetPeer->data = nullptr;
    enet_peer_reset(enetPeer);
    auto& list = m_Internals->connections;
    // Destroys the connection, with its held packets and session keys; the pointer must not be
    // used after this.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == connection; }),
               list.end());
    PublishReachable(*m_Internals);
}

bool NetPeer::IsConnected(const NetAddress& target) const
{
    std::lock_guard<std::mutex> lock(m_Internals->hostLock);
    return FindConnection(m_Internals->connections, target, true) != nullptr;
}

// Sends one datagram straight through the host's socket, with no connection involved. True means
// that the system took all of it, not that it arrived.
bool NetPeer::Ping(const char* host, uint16_t port)
{
    if (!m_Internals->host || !host)
        return false;
    ENetAddress address;
    // The name is resolved before the lock is taken: a slow lookup under hostLock would stall the
    // service thread.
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
    // The round trip of the last acknowledged reliable message (ENet pings an idle connection twice a
    // second), not ENet's smoothed mean.
    return connection ? static_cast<int>(connection->enetPeer->lastRoundTripTime) : -1;
}

uint32_t NetPeer::GetResentMessages(const NetAddress& target) const
{
    std::lock_guard<std::mutex> lock(m_Internals->hostLock);
    NetConnection* connection = FindConnection(m_Internals->connections, target, true);
    return connection ? connection->enetPeer->packetsLost : 0;
}

// The port is 0 while the peer is not running; the address is looked up either way.
NetAddress NetPeer::GetInternalID() const
{
    NetAddress address;
    address.binaryAddress = FirstInterfaceAddress();
    std::lock_guard<std::mutex> lock(m_Internals->hostLock);
    address.port = m_Internals->host ? m_Internals->host->address.port : 0;
    return address;
}

// The address the other side reported seeing this peer at, known only for connections this peer
// opened. An unassigned target takes the first established one of these; when none fits, the
// internal address is returned.
NetAddress NetPeer::GetExternalID(const NetAddress& target) const
{
    {
        std::lock_guard<std::mutex> lock(m_Internals->hostLock);
        for (const auto& connection : m_Internals->connections)
            if (connection->established && connection->outgoing &&
                (target == kUnassignedNetAddress || connection->address == target))
                return connection->seenAs;
    }
    // Outside the block above because GetInternalID locks hostLock itself, and locking it twice on
    // one thread would hang.
    return GetInternalID();
}

NetGuid NetPeer::GetGuidFromSystemAddress(const NetAddress& address) const
{
    std::lock_guard<std::mutex> lock(m_Internals->hostLock);
    NetConnection* connection = FindConnection(m_Internals->connections, address, true);
    return connection ? connection->guid : kUnassignedNetGuid;
}

// The monotonic clock does not jump when the wall clock is set. Its starting point is arbitrary,
// so another machine's times mean nothing here until the clock offset from the handshake is
// applied.
uint64_t NetPeer::GetTime()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    // 12 s and 345678901 ns give 12000 + 345 = 12345; the rest of a millisecond is cut off.
    return static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
}

void NetPeer::Sleep(uint32_t milliseconds)
{
    // The thread class takes seconds, so 2 ms becomes 0.002; an integer division would make it 0.
    Thread::Sleep(milliseconds / 1000.0);
}
