#pragma once
// What the files of a peer share (private to NetPeer*.cpp): the layout of ENet channels, the helpers
// that run under the host lock, and the handler of ENet's events on the service thread.
//
// ENet channel 0 carries the handshake. Each reliability kind has channels of its own, so that one
// kind never waits behind another: reliable ordered messages of ordering channel c go on 1 + c,
// unreliable sequenced ones on 1 + 32 + c, reliable unordered ones on one channel and unreliable ones
// on another after those.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <enet/enet.h>
#include <memory>
#include <vector>

#include "Platform/NetKit/NetAddress.h"
#include "Platform/NetKit/NetMessageIds.h"

struct NetConnection;
struct NetPacket;
struct NetPeerInternals;

namespace NetPeerService
{
const uint8_t kHandshakeChannel = 0;
const uint8_t kFirstOrderedChannel = 1;
const uint8_t kFirstSequencedChannel = kFirstOrderedChannel + kNetOrderingChannels;
const uint8_t kReliableChannel = kFirstSequencedChannel + kNetOrderingChannels;
const uint8_t kUnreliableChannel = kReliableChannel + 1;
const size_t kEnetChannels = kUnreliableChannel + 1;

// The disconnect data that tells a goodbye from a time-out (ENet gives 0 for a time-out).
const enet_uint32 kGoodbyeData = 0x4E56;
const enet_uint32 kRefusalData = 0x4E57;
// A connection request is made up to 12 times, each given 500 ms to be answered, before 15.
const int kConnectAttempts = 12;
const enet_uint32 kConnectAttemptMs = 500;
// Connections beyond the maximum are accepted by ENet only to be told that the peer is full.
const size_t kRefusalSlots = 4;

NetAddress ToNetAddress(const ENetAddress& address);
uint64_t ReadBigEndian64(const uint8_t* bytes);
void WriteBigEndian64(uint8_t* bytes, uint64_t value);
// A packet holding a copy of the bytes; reused, when given, is filled instead of a new one.
// What a waiting arrival of this many bytes counts against its connection's bound.
uint64_t WaitingBytes(size_t length);
NetPacket* MakePacket(const uint8_t* data, size_t length, const NetAddress& sender, const NetGuid& guid,
                      NetPacket* reused = nullptr);

// The ENet channel and packet flags a send of this reliability and ordering channel goes with.
uint8_t EnetChannelFor(int reliability, uint8_t orderingChannel);
enet_uint32 EnetFlagsFor(int reliability);
bool IsOrderedChannel(uint8_t enetChannel);

// Under the host lock.
NetConnection* FindConnection(std::vector<std::unique_ptr<NetConnection>>& connections, const NetAddress& address,
                              bool establishedOnly);
// Tells senders which connections take messages now.
void PublishReachable(NetPeerInternals& internals);
// On the main thread: its copy of the reachable connections for the sends of a burst.
void TakeReachable(NetPeerInternals& internals);
// On the main thread: the sends of the bursts open join the outgoing queue, as at the outermost end or
// ahead of a goodbye, which must not overtake them. True when the queue was empty before.
bool QueueBurst(NetPeerInternals& internals);
// Takes the sends the main thread queued to their connections (sealed on a secure one) and hands to
// ENet what it has room for, highest priority first (everything with all). True when it handed ENet
// anything.
bool HandOverSends(NetPeerInternals& internals, bool all);
// Whether any connection holds sends that wait for ENet to have room.
bool HoldsSends(const NetPeerInternals& internals);
// From a sender: wakes the service thread when it sleeps.
void WakeServiceThread(NetPeerInternals& internals);
// From the main thread after it gave ENet something to do (a connect, a goodbye, new time-outs): the
// service thread passes again and looks anew at when its timers are due.
void WakeForPass(NetPeerInternals& internals);
// At the end of a pass, under the host lock: how long the wait may last, until ENet's next timer or
// the handshake deadline (ms of NetPeer::GetTime, 0 for none).
void ScheduleNextPass(NetPeerInternals& internals, uint64_t handshakeDeadline);
// The service thread's wait between passes. After a pass that gave ENet everything it had to send, the
// datagrams that arrive for a step (the acknowledgements of what went) are read together on the next
// pass rather than each on a pass of its own; a send, a call that gives ENet work or a due timer still
// ends the wait at once.
void WaitForWork(NetPeerInternals& internals, bool gatherArrivals);

// Runs on the service thread under the host lock, one pass at a time.
class EventHandler
{
  public:
    EventHandler(NetPeerInternals& internals, uint16_t maximumIncoming, uint32_t timeoutMs, NetGuid guid);
    ~EventHandler() { Flush(); }

    // Hands what arrived to the main thread, in batches.
    void Flush();
    void Handle(ENetEvent& event);
    // Drops incoming connections that sent no request in time; gives when the next of the others is
    // due to be dropped (ms of NetPeer::GetTime, 0 for none).
    uint64_t DropSilentConnections();
    // Resets the ENet peers of incoming connections whose ENet handshake has not finished in time (a
    // sender that never acknowledges ENet's verification holds a slot of the host until ENet's own
    // time-out, 15 to 30 s, without this peer hearing of it); gives when the next is due, as above.
    uint64_t DropHalfOpenHandshakes();

  private:
    uint8_t* Queue(const NetConnection& connection, const uint8_t* data, size_t length);
    void QueueId(uint8_t id, const NetConnection& connection) { Queue(connection, &id, 1); }
    size_t SlotOf(const NetConnection& connection) const;
    // Whether an accepted connection has more waiting than its bounds (NetReceiveLimits): it is then
    // closed, and what it sent is dropped.
    bool HoldsTooMuch(NetConnection& connection);
    // A message a connection carried: opened when the session is secure, refused when it poses as one
    // of the kit's own events, its time stamp turned into this peer's clock.
    void QueuePayload(NetConnection& connection, uint8_t channel, const uint8_t* data, size_t length);

    void OnConnect(ENetPeer* enetPeer);
    void OnRequest(NetConnection& connection, const uint8_t* data, size_t length);
    void OnAnswer(NetConnection& connection, const uint8_t* data, size_t length);
    void OnReceive(ENetPeer* enetPeer, uint8_t channel, const uint8_t* data, size_t length);
    void OnDisconnect(ENetPeer* enetPeer, enet_uint32 data);
    // Makes the connection's next request when attempts are left.
    bool RetryConnect(NetConnection& connection);
    // Ends a connection that never counted, without a disconnect event.
    void DropAtOnce(NetConnection& connection);
    void DropConnection(NetConnection& connection);
    size_t EstablishedIncoming() const;
    // A connection just came: the oldest of those still silent go while their address or all of them
    // have more than their share (NetReceiveLimits).
    void MakeRoomForPending(const NetConnection& arrived);
    // Whether a line about the address may still be said this second (ten a second).
    bool MayLogAbout(const NetAddress& address);
    // Whether the address has as many accepted connections as it may.
    bool AddressFull(const NetConnection& asking) const;
    bool GuidConnected(const NetGuid& guid) const;

    NetPeerInternals& m_Internals;
    uint16_t m_MaximumIncoming;
    uint32_t m_TimeoutMs;
    NetGuid m_Guid;
    std::vector<uint8_t> m_Opened;
};
} // namespace NetPeerService
