// A peer's connections from their first datagram to their last: the connection request with its
// attempts, the handshake that accepts or refuses it (and exchanges the session keys), and the end of
// a connection by goodbye, time-out or refusal.
#include <algorithm>
#include <cstring>

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetConnection.h"
#include "Platform/NetKit/NetHandshake.h"
#include "Platform/NetKit/NetPeer.h"
#include "Platform/NetKit/NetPeerInternals.h"
#include "Platform/NetKit/NetPeerService.h"
#include "Runtime/Foundation/Log/LogAssert.h"

namespace NetPeerService
{
namespace
{
// An incoming connection that sends no request within this time is dropped, so that silent
// connections cannot hold the peer's slots.
const uint64_t kRequestDeadlineMs = 5000;
// An incoming ENet handshake (a connect whose verification is never acknowledged) that has not finished
// within this time is reset: a real one takes a round trip, and its sender tries again when it is lost.
const uint64_t kEnetHandshakeDeadlineMs = 3000;

// True for an accepted connection whose request has not been answered yet. One that was refused is
// left out although it stays listed until its disconnect completes, so it does not count against
// the pending limits.
bool IsPending(const NetConnection& connection)
{
    return !connection.outgoing && !connection.established && !connection.refused && !connection.closing;
}

void SendOn(ENetPeer* enetPeer, uint8_t channel, const BitStream& stream)
{
    // ENet copies the bytes here, so the stream may go out of scope as soon as this returns.
    ENetPacket* packet = enet_packet_create(stream.GetData(), stream.GetNumberOfBytesUsed(), ENET_PACKET_FLAG_RELIABLE);
    // A successful send hands the packet to ENet, which frees it. After a failed one it still
    // belongs to the caller, and without the destroy it would leak.
    if (enet_peer_send(enetPeer, channel, packet) != 0)
        enet_packet_destroy(packet);
}
} // namespace

// The incoming limit and the time-out are taken by value: a later change to the peer's settings
// does not reach a handler that already exists.
EventHandler::EventHandler(NetPeerInternals& internals, uint16_t maximumIncoming, uint32_t timeoutMs, NetGuid guid)
    : m_Internals(internals), m_MaximumIncoming(maximumIncoming), m_TimeoutMs(timeoutMs), m_Guid(guid)
{
}

void EventHandler::Handle(ENetEvent& event)
{
    switch (event.type)
    {
    case ENET_EVENT_TYPE_CONNECT:
        OnConnect(event.peer);
        break;
    case ENET_EVENT_TYPE_RECEIVE:
        // The bytes belong to the event's packet, which is destroyed right after, so whatever has
        // to outlive the call must be copied inside it.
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

// Returns the time at which the next silent connection falls due, 0 when none is waiting, so that
// the caller knows when to look again.
uint64_t EventHandler::DropSilentConnections()
{
    const uint64_t now = NetPeer::GetTime();
    std::vector<NetConnection*> silent;
    uint64_t deadline = 0;
    for (const auto& connection : m_Internals.connections)
        if (!connection->outgoing && !connection->established && !connection->refused)
        {
            // The extra millisecond grants the full five seconds: a connection opened at 1000 is
            // dropped from 6001 on, not at 6000.
            const uint64_t dropAt = connection->openedAt + kRequestDeadlineMs + 1;
            if (now >= dropAt)
                silent.push_back(connection.get());
            else if (deadline == 0 || dropAt < deadline)
                deadline = dropAt;
        }
    // Dropping erases from the list walked above, which would invalidate its iterators, hence the
    // separate pass over the collected pointers.
    for (NetConnection* connection : silent)
        DropAtOnce(*connection);
    return deadline;
}

// Watches ENet's own slots, because a handshake that ENet has not finished has raised no connect
// event and so has no entry in the connection list. Like DropSilentConnections, it returns the
// next due time or 0.
uint64_t EventHandler::DropHalfOpenHandshakes()
{
    ENetHost* host = m_Internals.host;
    const size_t slots = std::min(host->peerCount, m_Internals.waitingSlots);
    const uint64_t now = NetPeer::GetTime();
    uint64_t deadline = 0;
    for (size_t i = 0; i < slots; ++i)
    {
        ENetPeer& peer = host->peers[i];
        NetPeerInternals::Handshaking& handshake = m_Internals.handshaking[i];
        // This peer's own connects carry their connection from the start; ENet has told of every other
        // peer that has finished its handshake.
        const bool halfOpen = !peer.data && (peer.state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT ||
                                             peer.state == ENET_PEER_STATE_CONNECTION_PENDING ||
                                             peer.state == ENET_PEER_STATE_CONNECTION_SUCCEEDED);
        if (!halfOpen)
        {
            // Zero means that no handshake is being timed in this slot, so the next one to use it
            // starts with a fresh clock.
            handshake.since = 0;
            continue;
        }
        // ENet reuses slots. A changed connect ID means another handshake took this one between
        // two passes, and it must not inherit the time its predecessor used up. With a start at
        // 10000 the slot is reset from 13000 on; a pass at 12000 reports 13000 as the deadline.
        if (handshake.since == 0 || handshake.connectID != peer.connectID)
        {
            handshake.connectID = peer.connectID;
            handshake.since = now;
        }
        const uint64_t dropAt = handshake.since + kEnetHandshakeDeadlineMs;
        if (now >= dropAt)
        {
            if (MayLogAbout(ToNetAddress(peer.address)))
                NORVO_WARNING(("Network: a connection from " + ToNetAddress(peer.address).ToString() +
                               " that did not finish its handshake is dropped")
                                  .c_str());
            // A reset frees the slot without telling the other side and without raising a
            // disconnect event. No NetConnection exists for it, so nothing else needs tidying.
            enet_peer_reset(&peer);
            handshake.since = 0;
        }
        else if (deadline == 0 || dropAt < deadline)
            deadline = dropAt;
    }
    return deadline;
}

// Called once the new connection is in the list, so it counts itself. With a limit of 2 per
// address, a third pending connection from one address pushes out the first of them.
void EventHandler::MakeRoomForPending(const NetConnection& arrived)
{
    // The oldest connection still silent goes, of the same address past its share, else of all past theirs;
    // connections are listed in the order they came.
    const NetReceiveLimits& limits = m_Internals.receiveLimits;
    // Each round drops at most one connection and counts afresh, since the drop changes the list
    // and frees the pointers gathered from it. The share of the address is settled before the
    // overall limit.
    for (;;)
    {
        size_t pending = 0, pendingOfAddress = 0;
        NetConnection* oldest = nullptr;
        NetConnection* oldestOfAddress = nullptr;
        for (const auto& connection : m_Internals.connections)
        {
            if (!IsPending(*connection))
                continue;
            ++pending;
            if (!oldest)
                oldest = connection.get();
            if (connection->address.binaryAddress == arrived.address.binaryAddress)
            {
                ++pendingOfAddress;
                if (!oldestOfAddress)
                    oldestOfAddress = connection.get();
            }
        }
        NetConnection* pushedOut = nullptr;
        if (pendingOfAddress > limits.pendingPerAddress)
            pushedOut = oldestOfAddress;
        else if (pending > limits.pendingConnections)
            pushedOut = oldest;
        // The newcomer is last in the list, so it can be the oldest pending one just when it is
        // the sole candidate, as with a limit of 0. It is then kept, which also keeps the caller's
        // reference valid.
        if (!pushedOut || pushedOut == &arrived)
            return;
        if (MayLogAbout(pushedOut->address))
        {
            NORVO_WARNING(("Network: connections that sent no request are closed to make room for new ones, such as " +
                           pushedOut->address.ToString())
                              .c_str());
        }
        DropAtOnce(*pushedOut);
    }
}

// Asking spends one line of the address's budget, so call it directly before logging and not as a
// mere query. The port plays no part: all connections from one IP address share the budget.
bool EventHandler::MayLogAbout(const NetAddress& address)
{
    const int kLinesPerSecond = 10;
    const uint64_t second = NetPeer::GetTime() / 1000;
    auto& budgets = m_Internals.logBudgets;
    // Addresses heard from in earlier seconds are forgotten now and then.
    const size_t kRemembered = 1024;
    // Entries of the current second survive the sweep, so the map can grow past this size while
    // many addresses are active at once. In the condition, the first "second" is the map's value
    // and the next one the budget's time.
    if (budgets.size() >= kRemembered)
        for (auto it = budgets.begin(); it != budgets.end();)
            it = it->second.second == second ? std::next(it) : budgets.erase(it);
    NetPeerInternals::LogBudget& budget = budgets[address.binaryAddress];
    if (budget.second != second)
        budget = {second, 0};
    // The count is compared before it is raised: calls 1 to 10 within a second see 0 to 9 and may
    // log, the eleventh sees 10 and may not.
    return budget.lines++ < kLinesPerSecond;
}

// The asking connection is not established yet and so does not count itself. With a limit of 3,
// three established ones make the fourth request fail. Connections being closed no longer count
// here, though EstablishedIncoming still includes them.
bool EventHandler::AddressFull(const NetConnection& asking) const
{
    size_t count = 0;
    for (const auto& connection : m_Internals.connections)
        count += connection->established && !connection->outgoing && !connection->closing &&
                         connection->address.binaryAddress == asking.address.binaryAddress
                     ? 1
                     : 0;
    return count >= m_Internals.receiveLimits.connectionsPerAddress;
}

size_t EventHandler::EstablishedIncoming() const
{
    size_t count = 0;
    for (const auto& connection : m_Internals.connections)
        count += connection->established && !connection->outgoing ? 1 : 0;
    return count;
}

// Looks at both directions: a peer this one has already connected to is also recognised when it
// sends a request of its own.
bool EventHandler::GuidConnected(const NetGuid& guid) const
{
    for (const auto& connection : m_Internals.connections)
        if (connection->established && connection->guid == guid)
            return true;
    return false;
}

void EventHandler::OnConnect(ENetPeer* enetPeer)
{
    // Connect and RetryConnect store their connection in the ENet peer before any event can
    // arrive, so a null pointer here marks a connection opened by the other side.
    NetConnection* connection = static_cast<NetConnection*>(enetPeer->data);
    if (!connection)
    {
        auto incoming = std::make_unique<NetConnection>();
        incoming->enetPeer = enetPeer;
        incoming->address = ToNetAddress(enetPeer->address);
        incoming->openedAt = NetPeer::GetTime();
        connection = incoming.get();
        // A plain pointer into an object the list owns. It stays valid when the list grows,
        // because the list holds pointers, and DropConnection clears it before the object goes.
        enetPeer->data = connection;
        m_Internals.connections.push_back(std::move(incoming));
        // The 0 selects ENet's default resend limit. With minimum and maximum equal, elapsed time
        // alone decides when the connection is lost, however many resends there were.
        enet_peer_timeout(enetPeer, 0, m_TimeoutMs, m_TimeoutMs);
        MakeRoomForPending(*connection);
        return;
    }
    // The request goes now; the attempts left are the time its answer may take.
    const enet_uint32 answerMs =
        kConnectAttemptMs * static_cast<enet_uint32>(kConnectAttempts - connection->connectAttempts + 1);
    // With 12 attempts of 500 ms, a connection made on the first attempt leaves 6000 ms for the
    // answer, one made on the third 500 * (12 - 3 + 1) = 5000 ms, and one on the last 500 ms.
    enet_peer_timeout(enetPeer, 0, answerMs, answerMs);
    NetHandshakeRequest request;
    request.guid = m_Guid;
    request.time = NetPeer::GetTime();
    request.password = connection->password;
    request.wantsSecurity = m_Internals.securityRequested.load();
    if (NetMakeKeyPair(connection->keyPair))
        std::memcpy(request.publicKey, connection->keyPair.publicKey, kNetPublicKeyBytes);
    BitStream stream;
    WriteHandshakeRequest(stream, request);
    SendOn(enetPeer, kHandshakeChannel, stream);
}

// Decides on an incoming connection. The connection may be destroyed inside, on a damaged request
// or an unusable key, so a caller must not touch it afterwards.
void EventHandler::OnRequest(NetConnection& connection, const uint8_t* data, size_t length)
{
    NetHandshakeRequest request;
    if (!ReadHandshakeRequest(data, length, request))
    {
        if (MayLogAbout(connection.address))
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
    // The first failing check picks the code, so a peer with a wrong password hears about that and
    // not whether its GUID is connected or slots are free.
    if (!PasswordsMatch(m_Internals.incomingPassword, request.password))
        answer.code = kNetInvalidPassword;
    else if (GuidConnected(request.guid))
        answer.code = kNetAlreadyConnected;
    else if (EstablishedIncoming() >= m_MaximumIncoming || AddressFull(connection))
        answer.code = kNetNoFreeIncomingConnections;
    else
        answer.code = kNetConnectionRequestAccepted;
    // One side asking for encryption is enough. A refused request gets no keys, as no session
    // follows.
    const bool secure =
        answer.code == kNetConnectionRequestAccepted && (request.wantsSecurity || m_Internals.securityRequested.load());
    if (secure)
    {
        // The flag tells the two ends apart in the derivation: false on the accepting side, true
        // in OnAnswer on the connecting side.
        if (!NetMakeKeyPair(connection.keyPair) ||
            !NetDeriveSessionKeys(connection.keyPair, request.publicKey, false, connection.session))
        {
            if (MayLogAbout(connection.address))
                NORVO_WARNING(
                    ("Network: the key of " + connection.address.ToString() + " is unusable; refused").c_str());
            DropAtOnce(connection);
            return;
        }
        answer.secure = true;
        std::memcpy(answer.publicKey, connection.keyPair.publicKey, kNetPublicKeyBytes);
    }
    // The private key has served its purpose once the session keys exist. The early return above
    // skips this line, but the destructor wipes the key there.
    NetWipe(connection.keyPair.privateKey, sizeof(connection.keyPair.privateKey));
    BitStream stream;
    WriteHandshakeAnswer(stream, answer);
    SendOn(connection.enetPeer, kHandshakeChannel, stream);
    if (answer.code != kNetConnectionRequestAccepted)
    {
        connection.refused = true;
        // ENet first delivers what is queued and then disconnects, so the refusal code reaches the
        // other side. DropAtOnce would discard the answer. The connection stays listed until
        // OnDisconnect removes it, which stays silent because of the refused flag.
        enet_peer_disconnect_later(connection.enetPeer, kRefusalData);
        return;
    }
    connection.established = true;
    connection.secure = secure;
    connection.guid = request.guid;
    // The other clock minus this one, travel time included. The unsigned difference wraps and the
    // cast restores its sign: 1000 there and 5000 here gives -4000. OnAnswer keeps the same sign
    // convention.
    connection.clockOffset = static_cast<int64_t>(request.time - answer.time);
    PublishReachable(m_Internals);
    QueueId(kNetNewIncomingConnection, connection);
}

void EventHandler::OnAnswer(NetConnection& connection, const uint8_t* data, size_t length)
{
    NetHandshakeAnswer answer;
    if (!ReadHandshakeAnswer(data, length, answer))
    {
        NORVO_WARNING(
            ("Network: the answer of " + connection.address.ToString() + " to a connection request was damaged")
                .c_str());
        // A damaged answer takes the same way out as a refusal, so the main thread still learns
        // that the attempt is over.
        answer.code = kNetConnectionAttemptFailed;
    }
    connection.guid = answer.guid;
    // A peer that asked for security takes no plain session.
    if (answer.code == kNetConnectionRequestAccepted && !answer.secure && m_Internals.securityRequested.load())
    {
        NORVO_WARNING(("Network: " + connection.address.ToString() + " answered without encryption; refused").c_str());
        answer.code = kNetConnectionAttemptFailed;
    }
    if (answer.code == kNetConnectionRequestAccepted && answer.secure &&
        !NetDeriveSessionKeys(connection.keyPair, answer.publicKey, true, connection.session))
        answer.code = kNetConnectionAttemptFailed;
    NetWipe(connection.keyPair.privateKey, sizeof(connection.keyPair.privateKey));
    if (answer.code != kNetConnectionRequestAccepted)
    {
        // The message must be queued before the drop, which destroys the connection it is made
        // from.
        QueueId(answer.code, connection);
        DropAtOnce(connection);
        return;
    }
    connection.established = true;
    connection.secure = answer.secure;
    connection.clockOffset = static_cast<int64_t>(answer.time - NetPeer::GetTime());
    connection.seenAs = answer.seenAddress;
    // Replaces the shrinking allowance for the answer, which would otherwise cut off the
    // established connection after a short stall.
    enet_peer_timeout(connection.enetPeer, 0, m_TimeoutMs, m_TimeoutMs);
    PublishReachable(m_Internals);
    QueueId(kNetConnectionRequestAccepted, connection);
    // These messages came in before the answer. They are queued behind the acceptance, so the main
    // thread hears of the connection before its first message.
    std::vector<NetEarlyMessage> early;
    early.swap(connection.early);
    for (const NetEarlyMessage& message : early)
        QueuePayload(connection, message.channel, message.bytes.data(), message.bytes.size());
}

// Starts the next attempt with a new ENet peer but the same NetConnection, so password and attempt
// count carry over. False means that the attempts are used up or ENet has no free slot, and the
// caller then reports the failure.
bool EventHandler::RetryConnect(NetConnection& connection)
{
    if (connection.connectAttempts >= kConnectAttempts)
        return false;
    ENetAddress address;
    address.host = connection.address.binaryAddress;
    address.port = connection.address.port;
    ENetPeer* enetPeer = enet_host_connect(m_Internals.host, &address, kEnetChannels, 0);
    if (!enetPeer)
        return false;
    ++connection.connectAttempts;
    connection.enetPeer = enetPeer;
    // Messages held from the previous attempt belong to a session that no longer exists.
    connection.early.clear();
    enetPeer->data = &connection;
    enet_peer_timeout(enetPeer, 0, kConnectAttemptMs, kConnectAttemptMs);
    return true;
}

void EventHandler::OnDisconnect(ENetPeer* enetPeer, enet_uint32 data)
{
    NetConnection* connection = static_cast<NetConnection*>(enetPeer->data);
    if (!connection)
        return;
    // ENet will reuse this slot. A pointer left behind would make OnConnect take a stranger's
    // connection for one of this peer's own.
    enetPeer->data = nullptr;
    // A connection closed or refused on this side ends without a message. An incoming one that was
    // not yet accepted also ends silently, since the main thread was not told of it.
    if (!connection->closing && !connection->refused)
    {
        if (connection->established)
            QueueId(data == kGoodbyeData ? kNetDisconnectionNotification : kNetConnectionLost, *connection);
        else if (connection->outgoing)
        {
            // The connection lives on with its new ENet peer, so it must not reach the drop below.
            if (RetryConnect(*connection))
                return;
            QueueId(kNetConnectionAttemptFailed, *connection);
        }
    }
    DropConnection(*connection);
}

// Frees the connection before returning, so the reference is dead afterwards. ENet raises no
// disconnect event for an immediate disconnect, which is why the removal happens here and not in
// OnDisconnect.
void EventHandler::DropAtOnce(NetConnection& connection)
{
    connection.refused = true;
    enet_peer_disconnect_now(connection.enetPeer, kRefusalData);
    DropConnection(connection);
}

void EventHandler::DropConnection(NetConnection& connection)
{
    // The slot may have been cleared already, as OnDisconnect does, and a pointer to some other
    // connection must stay untouched.
    if (connection.enetPeer->data == &connection)
        connection.enetPeer->data = nullptr;
    auto& list = m_Internals.connections;
    // The predicate compares addresses without looking into the objects, because the one being
    // removed can be destroyed while the rest move up.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &connection; }),
               list.end());
    PublishReachable(m_Internals);
}
} // namespace NetPeerService

NetConnection::~NetConnection()
{
    // Covers connections that end before the handshake wiped their keys. The session is wiped as
    // raw bytes ahead of its own destruction, so it must hold plain data and no members that own
    // memory.
    NetWipe(&session, sizeof(session));
    NetWipe(keyPair.privateKey, sizeof(keyPair.privateKey));
}

// True means that an attempt is under way; its outcome arrives later as a message. The password is
// kept with the connection, because OnConnect sends it once ENet has connected.
bool NetPeer::Connect(const char* host, uint16_t port, const char* password, int passwordLength)
{
    using namespace NetPeerService;
    if (!m_Internals->host || !host)
        return false;
    ENetAddress address;
    // Resolving a name can block for long, so it is done before taking the lock, which would
    // otherwise stall the service thread.
    if (enet_address_set_host(&address, host) != 0)
        return false;
    address.port = port;
    std::lock_guard<std::mutex> lock(m_Internals->hostLock);
    // Every listed connection counts, in both directions and whether or not its handshake is
    // complete.
    if (m_Internals->connections.size() >= m_MaximumPeers)
        return false;
    ENetPeer* enetPeer = enet_host_connect(m_Internals->host, &address, kEnetChannels, 0);
    if (!enetPeer)
        return false;
    auto connection = std::make_unique<NetConnection>();
    connection->enetPeer = enetPeer;
    connection->address = ToNetAddress(address);
    connection->outgoing = true;
    connection->connectAttempts = 1;
    // The sign is checked first, as a negative length would turn into a huge size_t. A longer
    // password is cut to the maximum without an error.
    if (password && passwordLength > 0)
        connection->password.assign(password, std::min<size_t>(passwordLength, kNetMaximumPasswordLength));
    enetPeer->data = connection.get();
    m_Internals->connections.push_back(std::move(connection));
    enet_peer_timeout(enetPeer, 0, kConnectAttemptMs, kConnectAttemptMs);
    // Puts the connect datagram on the wire now; the wake-up that follows lets the service thread
    // take the new attempt's timer into account.
    enet_host_flush(m_Internals->host);
    WakeForPass(*m_Internals);
    return true;
}
