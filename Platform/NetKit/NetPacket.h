#pragma once
// A message the peer hands to the main thread. Byte 0 is the message id (NetMessageIds.h, or an
// engine id of 127 and above). Made by the peer, freed with NetPeer::DeallocatePacket.
#include <cstdint>
#include <vector>

#include "Platform/NetKit/NetAddress.h"

struct NetPacket
{
    NetAddress systemAddress;
    NetGuid guid;
    uint32_t length = 0;  // bytes
    uint32_t bitSize = 0; // length x 8
    uint8_t* data = nullptr;
    // What data points at: small messages (most state and call messages) are held in the packet
    // itself, so that a packet is one allocation.
    static const uint32_t kInlineBytes = 48;
    uint8_t inlineData[kInlineBytes];
    std::vector<uint8_t> storage;
};
