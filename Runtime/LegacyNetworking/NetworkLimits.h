#pragma once
// What a server takes from its peers at most, so that no client can grow its memory or its frame
// without bound. Every field is a setting of the network manager (SetLimits) with the default a game
// ships with.
#include <cstdint>

#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetReceiveLimits.h"

struct NetworkLimits
{
    // Buffered calls a server keeps for one player, and for all players together; a call over either
    // bound is refused (neither relayed nor buffered), and a player over its own bound is disconnected.
    int bufferedCallsPerPlayer = 1000;
    int bufferedCallsInAll = 10000;
    // Remote calls and network instantiations handled in one frame; the rest wait, in order, for the
    // next frames.
    int callsPerFrame = 500;
    // What handling arriving messages may cost a frame, and what one peer's may cost in a second
    // (microseconds of the main thread): past the first the rest wait for the next frame; a client past
    // the second is disconnected, so that no one player's calls (a method that logs a line, say) take
    // the frame from the others.
    int64_t handlingMicrosecondsPerFrame = 8000;
    int64_t handlingMicrosecondsPerPeerPerSecond = 250000;
    // What one connection may have waiting to be handled, and how many connections one address may have
    // (the kit's bounds, NetReceiveLimits).
    NetReceiveLimits receive;
    // A connection that has not introduced itself (the client init) this many seconds after it was
    // accepted is closed, so that connections which never become players cannot hold the slots.
    double clientInitSeconds = 5;
    // The largest message taken from a peer, bytes; larger ones are dropped.
    uint32_t bytesPerMessage = kNetDefaultMaximumMessageBytes;
    // Log lines one peer's messages may cause per second; the rest are not written.
    int logLinesPerPeerPerSecond = 10;
};
