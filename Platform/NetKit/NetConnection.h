#pragma once
// What a peer knows of one ENet connection (private to the peer). Lives from ENet's connect (or the
// peer's own connect call) until ENet reports the disconnect or the peer drops it; the ENet peer's
// data pointer points at it. Touched only under the peer's host lock.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "Platform/NetKit/NetAddress.h"

struct _ENetPeer;
struct _ENetPacket;

// A message given to the peer and not yet to ENet, with the ENet channel it goes on.
struct NetHeldSend
{
    _ENetPacket* packet;
    uint8_t enetChannel;
};

struct NetConnection
{
    NetConnection() = default;
    NetConnection(const NetConnection&) = delete;
    NetConnection& operator=(const NetConnection&) = delete;
    ~NetConnection(); // frees the held sends

    _ENetPeer* enetPeer = nullptr;
    NetAddress address;
    NetGuid guid;
    bool outgoing = false;
    bool established = false; // the handshake accepted it
    bool refused = false;     // answered with a refusal; its disconnect says nothing more
    bool closing = false;     // this peer closed it; its disconnect says nothing more
    std::string password;     // outgoing: what the request carries
    int64_t clockOffset = 0;  // the other side's clock minus ours, ms
    uint64_t openedAt = 0;    // ms, when ENet reported it; a request must follow soon
    NetAddress seenAs;        // outgoing: how the other side saw this peer
    // Messages that overtook the handshake's answer, handed out once it arrives.
    std::vector<std::vector<uint8_t>> early;
    // Sends waiting, in the order they were made, until ENet has acknowledgements back for enough of
    // those it carries already.
    std::deque<NetHeldSend> held;
};
