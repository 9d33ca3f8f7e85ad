#pragma once
// What one connection that a peer (NetPeer.h) accepted may make it hold, and how many one address may have. A
// connection whose messages waiting for the main thread (received, not yet taken by Receive) pass
// either bound is closed with a goodbye, said once in the log, and its player learns 19 as for any
// goodbye; the main thread learns 19 as well, after the messages that came before. Connections this
// peer made itself are not bounded: a client trusts its server to send what it takes, and may stop
// taking messages for a while (a level load). An address whose connections would pass
// connectionsPerAddress is refused as full; a new connection from an address with pendingPerAddress
// connections that sent no request yet, or from anyone while pendingConnections wait in all, pushes out
// the oldest of those.
#include <cstdint>

struct NetReceiveLimits
{
    uint32_t messagesWaiting = 16384;
    uint64_t bytesWaiting = 8u * 1024 * 1024; // message bytes and the queue's own record of each
    uint16_t connectionsPerAddress = 8;
    uint16_t pendingPerAddress = 4;
    uint16_t pendingConnections = 16;
};
