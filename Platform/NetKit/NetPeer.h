#pragma once
// A peer of the networking kit over ENet: it listens on one UDP port, connects to and accepts other
// peers, and carries messages and named remote calls between them.
//
//     NetPeer* peer = NetPeer::Create();
//     peer->Startup(4, 0, 0, 0);           // up to 4 connections, any free port
//     peer->Connect("127.0.0.1", port, "", 0);
//     while (NetPacket* packet = peer->Receive()) { ...packet->data[0]...; peer->DeallocatePacket(packet); }
//     NetPeer::Destroy(peer);
//
// A connection counts only after its handshake: the connecting side sends its password and GUID
// and learns 14 (accepted), 16, 18 or 23 (refused); the accepting side learns 17. A closed
// connection gives 19, one that stops answering 20 after the time-out, and a connect that no one
// answers 15 after 12 attempts 500 ms apart. The ids 14 to 26, 28, 73 and 74 are the kit's own: a
// connection that sends a message with one of them (time-stamped or not) has it dropped, logged once.
//
// Reliability 1 maps to ENet's unreliable sequenced packets, 2 to reliable packets on a channel of
// their own, 3 to reliable packets on the named ordering channel; each kind has its own ENet channels,
// so one never waits behind another. Priorities (1 high ... 3 low) decide which waiting message goes
// to ENet first when a connection has more in flight than it takes at once; messages of one ordering
// channel keep the order they were sent in whatever their priority.
//
// Security on encrypts every session this peer makes or accepts afterwards: the handshake exchanges
// X25519 keys and every message travels sealed with ChaCha20-Poly1305 (a message that fails to open
// is reported once as 26). The handshake itself, the password included, is not encrypted.
//
// Threads: one service thread per started peer services the ENet host; what arrives reaches the
// main thread through one queue, and what the main thread sends reaches ENet through another, which
// the service thread empties on its next pass; a connection has at most about a thousand messages
// with ENet unacknowledged, later ones wait with the peer, so that a burst is not sent twice for want
// of timely acknowledgements. Between passes the thread sleeps until a datagram arrives, a send or a
// call that gives ENet work wakes it, or ENet's next timer (a resend, a ping, a time-out) is due. Every method is for
// the main thread; the few that touch ENet themselves (connect, close, ping, queries of a connection) take the host's
// lock.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Platform/NetKit/NetAddress.h"
#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetReceiveLimits.h"
#include "Platform/NetKit/NetRpcFormat.h"

class BitStream;
class NetPlugin;

struct NetPacket;
struct NetPeerInternals;

class NetPeer
{
  public:
    static NetPeer* Create();
    // Shuts the peer down without waiting and frees it; null is ignored.
    static void Destroy(NetPeer* peer);

    // maxPeers: connections in either direction; threadSleepMs: the step of the service thread's
    // timers, the shortest wait for one that is due (0 = 1 ms); port 0 picks a free one; the
    // priority of the service thread is that of the engine's threads (0 low ... 4 highest).
    bool Startup(uint16_t maxPeers, int threadSleepMs, uint16_t port, int threadPriority);
    // Tells every connected peer goodbye, waits up to blockMs for the goodbyes to leave, stops the
    // service thread and closes the socket. Unreceived packets are dropped.
    void Shutdown(uint32_t blockMs, uint8_t orderingChannel = 0, int priority = 3);
    bool IsActive() const;
    // Test hook: told what every shutdown of a started peer was asked for, before it happens (null:
    // nobody). One for the process; it runs on the thread that shuts the peer down.
    typedef void (*ShutdownObserver)(const NetPeer& peer, uint32_t blockMs, uint8_t orderingChannel, int priority);
    static void SetShutdownObserver(ShutdownObserver observer);

    void SetMaximumIncomingConnections(uint16_t count);
    uint16_t GetMaximumIncomingConnections() const { return m_MaximumIncoming; }
    uint16_t GetMaximumNumberOfPeers() const { return m_MaximumPeers; }
    uint16_t NumberOfConnections() const;

    // Sessions made or accepted from now on are encrypted; a peer that will not encrypt is refused.
    void InitializeSecurity();
    void DisableSecurity();
    bool IsSecurityRequested() const;
    // Whether the established connection to the target is encrypted.
    bool IsSecure(const NetAddress& target) const;
    // Whether the bytes pose as one of the kit's own events (14 to 26, 28, the punch-through's 73 and 74),
    // time-stamped or not.
    static bool IsKitEventMessage(const uint8_t* data, uint32_t length);
    // The largest message ENet takes from a connection (bytes); larger ones are dropped. Takes effect
    // at the next start.
    void SetMaximumMessageBytes(uint32_t bytes) { m_MaximumMessageBytes = bytes; }
    uint32_t GetMaximumMessageBytes() const { return m_MaximumMessageBytes; }

    void SetReceiveLimits(const NetReceiveLimits& limits);
    NetReceiveLimits GetReceiveLimits() const;
    // Messages of the connection from the address waiting for the main thread; 0 when there is none.
    uint32_t GetWaitingMessages(const NetAddress& source) const;

    void SetIncomingPassword(const char* password, int length);
    std::string GetIncomingPassword() const;
    // A connection that stops answering for this long is lost (default 10 s).
    void SetTimeoutTime(uint32_t milliseconds);
    // ENet measures the round trip of every connection all the time; kept for callers that ask.
    void SetOccasionalPing(bool on) { m_OccasionalPing = on; }

    // The handler is called on the main thread, from Receive or HandleRpcPacket.
    void RegisterRpc(const char* name, NetRpcHandler handler);
    void UnregisterRpc(const char* name);
    void AttachPlugin(NetPlugin* plugin);
    void DetachPlugin(NetPlugin* plugin);

    // Sends the connection request: up to 12 attempts, each given 500 ms, before 15. False when the host
    // text does not resolve, the peer is not started or all connections are in use.
    bool Connect(const char* host, uint16_t port, const char* password, int passwordLength);
    // notify: say goodbye (the other side gets 19); otherwise drop at once (it gets 20 later).
    void CloseConnection(const NetAddress& target, bool notify, uint8_t orderingChannel = 0, int priority = 3);
    bool IsConnected(const NetAddress& target) const;
    // Sends an unconnected ping; an answer arrives as 28 followed by the 64-bit time it was sent.
    bool Ping(const char* host, uint16_t port);
    // The last measured round trip in ms, -1 when not connected.
    int GetLastPing(const NetAddress& target) const;
    // Reliable messages sent again to the target for want of an acknowledgement in time, counted by
    // ENet over its current ten-second loss period; 0 when not connected. For diagnostics and benchmarks.
    uint32_t GetResentMessages(const NetAddress& target) const;

    // This peer's address: the first non-loopback IPv4 interface (127.0.0.1 without one) and its port.
    NetAddress GetInternalID() const;
    // The address the target saw this peer connect from; this peer's own address when unknown.
    NetAddress GetExternalID(const NetAddress& target) const;
    NetGuid GetMyGUID() const { return m_Guid; }
    NetGuid GetGuidFromSystemAddress(const NetAddress& address) const;

    // Sends made between these two hand ENet their messages together: the service thread is woken once, at
    // the end, so that a burst (a state tick's updates to every client) leaves in full datagrams rather than
    // in the pieces that a thread passing while the sends are still being made would put out. Nested pairs
    // count as one; the sends are queued and ordered as any others.
    void BeginSendBurst();
    void EndSendBurst();

    bool Send(const BitStream& stream, int priority, int reliability, uint8_t orderingChannel,
              const NetAddress& target);
    bool Send(const uint8_t* data, uint32_t length, int priority, int reliability, uint8_t orderingChannel,
              const NetAddress& target);
    // The same message to each of several targets, in their order, its bytes queued once: as a Send to
    // each of them in turn. Returns how many of them it went to (a target that Send refuses is skipped).
    size_t Send(const BitStream& stream, int priority, int reliability, uint8_t orderingChannel,
                const NetAddress* targets, size_t targetCount);
    size_t Send(const uint8_t* data, uint32_t length, int priority, int reliability, uint8_t orderingChannel,
                const NetAddress* targets, size_t targetCount);
    // timestamp null: no time stamp. origin: the player a relayed call comes from (NetRpcFormat.h), null
    // for none.
    bool RPC(const char* name, const BitStream* parameters, int priority, int reliability, uint8_t orderingChannel,
             const NetAddress& target, const uint64_t* timestamp, const int32_t* origin = nullptr);
    // The form a proxy relays: proxyMessageId and the final receiver ahead of the call.
    bool RPC(const char* name, const BitStream* parameters, int priority, int reliability, uint8_t orderingChannel,
             const NetAddress& target, const uint64_t* timestamp, uint8_t proxyMessageId,
             const NetAddress& finalReceiver, const int32_t* origin = nullptr);

    // Next packet, remote calls handled inside (their handlers run, the packet is not returned).
    NetPacket* Receive();
    // Next packet, remote calls included.
    NetPacket* ReceiveRaw();
    // Runs the handler of a remote-call packet; empty on success, else what was wrong.
    std::string HandleRpcPacket(const uint8_t* data, uint32_t length, const NetAddress& sender);
    void DeallocatePacket(NetPacket* packet);
    // For plug-ins: a packet of their own, handed out by the next receive after those waiting.
    static NetPacket* AllocatePacket(const uint8_t* data, uint32_t length, const NetAddress& sender,
                                     const NetGuid& guid);
    void PushBackPacket(NetPacket* packet);

    // Monotonic milliseconds; the clock time stamps are in.
    static uint64_t GetTime();
    static void Sleep(uint32_t milliseconds);

    // The service thread's body and its ENet callbacks.
    void ServiceLoop();
    int InterceptDatagram();

  private:
    NetPeer();
    ~NetPeer();
    NetPeer(const NetPeer&) = delete;
    NetPeer& operator=(const NetPeer&) = delete;

    NetPacket* ReceiveNext(bool handleRpcs);

    NetPeerInternals* m_Internals;
    NetGuid m_Guid;
    uint16_t m_MaximumPeers = 0;
    uint16_t m_MaximumIncoming = 0;
    uint32_t m_TimeoutMs = 10000;
    uint32_t m_MaximumMessageBytes = kNetDefaultMaximumMessageBytes;
    bool m_OccasionalPing = false;
    std::map<std::string, NetRpcHandler> m_RpcHandlers;
    std::vector<NetPlugin*> m_Plugins;
    // Packets given back, handed out again by the next receives (main thread).
    std::vector<NetPacket*> m_SparePackets;
};

// Begins a send burst on the peer for its scope.
class NetSendBurst
{
  public:
    explicit NetSendBurst(NetPeer& peer) : m_Peer(peer) { m_Peer.BeginSendBurst(); }
    ~NetSendBurst() { m_Peer.EndSendBurst(); }
    NetSendBurst(const NetSendBurst&) = delete;
    NetSendBurst& operator=(const NetSendBurst&) = delete;

  private:
    NetPeer& m_Peer;
};
