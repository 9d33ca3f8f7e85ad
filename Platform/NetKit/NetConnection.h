#pragma once
// What a peer knows of one ENet connection (private to the peer). Lives from ENet's connect (or the
// peer's own connect call) until ENet reports the disconnect or the peer drops it; the ENet peer's
// data pointer points at it. Touched only under the peer's host lock.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Platform/NetKit/NetAddress.h"
#include "Platform/NetKit/NetSessionCrypto.h"

struct _ENetPeer;
struct _ENetPacket;

// A message given to the peer and not yet to ENet, with the ENet channel it goes on, its priority
// (1 high ... 3 low) and its place in the order of sends.
struct NetHeldSend
{
    _ENetPacket* packet;
    uint8_t enetChannel;
    uint8_t priority;
    uint64_t order;
};

// The held sends of one connection in lanes: an ordered channel is one lane, so its messages keep the
// order they were sent in whatever their priority; the other kinds have a lane per channel and
// priority. The next send is the front of the lane with the highest priority, the earliest on a tie.
class NetSendLanes
{
  public:
    NetSendLanes() = default;
    NetSendLanes(const NetSendLanes&) = delete;
    NetSendLanes& operator=(const NetSendLanes&) = delete;
    ~NetSendLanes(); // frees the packets

    // A held send keeps a reference to its packet, which several connections may share: the lanes
    // count themselves among the packet's users (ENet's count of them), and a send taken out and
    // handed to ENet is given back with Release, which frees the packet when no one else uses it.
    void Push(bool ordered, const NetHeldSend& send);
    bool PopNext(NetHeldSend& send);
    static void Release(_ENetPacket* packet);
    bool Empty() const { return m_Count == 0; }
    size_t Count() const { return m_Count; }

  private:
    // A lane keeps its room when it empties, so that a connection's steady stream of sends allocates
    // nothing here once its lanes have grown to a burst's size.
    struct Lane
    {
        uint32_t key;
        std::vector<NetHeldSend> sends;
        size_t next = 0; // the front
    };
    std::vector<Lane> m_Lanes; // every lane used so far
    size_t m_Count = 0;
};

// A message that arrived before the handshake's answer, with the ENet channel it came on.
struct NetEarlyMessage
{
    uint8_t channel;
    std::vector<uint8_t> bytes;
};

struct NetConnection
{
    NetConnection() = default;
    NetConnection(const NetConnection&) = delete;
    NetConnection& operator=(const NetConnection&) = delete;
    ~NetConnection(); // wipes the session keys

    _ENetPeer* enetPeer = nullptr;
    NetAddress address;
    NetGuid guid;
    bool outgoing = false;
    bool established = false;       // the handshake accepted it
    bool refused = false;           // answered with a refusal; its disconnect says nothing more
    bool closing = false;           // this peer closed it; its disconnect says nothing more
    std::string password;           // outgoing: what the request carries
    int64_t clockOffset = 0;        // the other side's clock minus ours, ms
    uint64_t openedAt = 0;          // ms, when ENet reported it; a request must follow soon
    NetAddress seenAs;              // outgoing: how the other side saw this peer
    int connectAttempts = 0;        // outgoing: connection requests made so far
    bool forgedReported = false;    // a payload that posed as the kit's own event was logged
    bool tamperingReported = false; // a message that failed to open was reported
    // A secure session: this side's key pair for the exchange and, once both halves are known, the keys.
    bool secure = false;
    NetKeyPair keyPair;
    NetSessionKeys session;
    // Messages that overtook the handshake's answer, handed out once it arrives.
    std::vector<NetEarlyMessage> early;
    // Sends waiting until ENet has acknowledgements back for enough of those it carries already.
    NetSendLanes held;
};
