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
    std::vector<uint8_t> storage; // owns what data points at
};
