#pragma once
// One connected peer as the network manager knows it: on a server one record per client, on a client
// one for its server. A player is known to scripts by its index; the server is index 0.
#include <cstdint>
#include <string>

#include "Platform/NetKit/NetAddress.h"

struct NetworkPlayerRecord
{
    int32_t index = -1;
    // Dense index of a connected client in the per-view bit arrays; 0 in a client's record of its server.
    int32_t slot = 0;
    NetAddress address;
    uint32_t receivingMask = 0xFFFFFFFFu; // bit g: state and calls of group g from this player are taken
    uint32_t sendingMask = 0xFFFFFFFFu;   // bit g: state and calls of group g go to this player
    // Set while the player's disconnection is handled; broadcasts skip such a record.
    bool disconnected = false;
    bool proxied = false;
    std::string guid; // the connection's GUID in decimal; empty in a client's record of its server
};

// The player index of a server as reached through the proxy server (only on a server that uses it).
const int kNetworkProxiedServerIndex = -2;

// Connection-error codes of the start and connect operations (also the argument of "OnFailedToConnect").
enum NetworkConnectionError
{
    kNetworkNoError = 0,
    kNetworkCreateSocketOrThreadFailure = -2,
    kNetworkIncorrectParameters = -3,
    kNetworkEmptyConnectTarget = -4,
    kNetworkInternalDirectConnectFailed = -5,
};

// Peer types.
enum NetworkPeerType
{
    kNetworkDisconnected = 0,
    kNetworkServer = 1,
    kNetworkClient = 2,
};
