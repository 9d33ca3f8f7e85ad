#pragma once
// One call of a server's RPC buffer: what a player who joins later must still receive, in arrival order.
#include <string>

#include "Platform/NetKit/BitStream.h"
#include "Runtime/Mono/Serialization/Networking/NetworkViewID.h"

struct BufferedRPC
{
    std::string name;
    // Unassigned for relayed network instantiations.
    NetworkViewID viewID;
    int playerIndex = 0; // who made the call; 0 for the server's own
    int group = 0;
    // A copy of the parameter stream, its bit count rounded up to whole bytes.
    BitStream parameters;
};
