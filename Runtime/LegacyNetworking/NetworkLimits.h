#pragma once
// What a server takes from its peers at most, so that no client can grow its memory or its frame
// without bound. Every field is a setting of the network manager (SetLimits) with the default a game
// ships with.
#include <cstdint>

#include "Platform/NetKit/NetMessageIds.h"

struct NetworkLimits
{
    // Buffered calls a server keeps for one player, and for all players together; a call over either
    // bound is refused (neither relayed nor buffered), and a player over its own bound is disconnected.
    int bufferedCallsPerPlayer = 1000;
    int bufferedCallsInAll = 10000;
    // Remote calls and network instantiations handled in one frame; the rest wait, in order, for the
    // next frames.
    int callsPerFrame = 500;
    // The largest message taken from a peer, bytes; larger ones are dropped.
    uint32_t bytesPerMessage = kNetDefaultMaximumMessageBytes;
    // Log lines one peer's messages may cause per second; the rest are not written.
    int logLinesPerPeerPerSecond = 10;
};
