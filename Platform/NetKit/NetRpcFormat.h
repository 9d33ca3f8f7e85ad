#pragma once
// Named remote calls as they travel inside one packet: an optional time stamp (27, then 64 bits of
// the sender's clock), then 11, the name's byte count (8 bits) and bytes, the parameter bit count
// (32 bits) and the parameter bytes. The extended form puts a proxy message id and the final
// receiver's address in front, so that a proxy can relay the call without decoding it. A call a server
// passes on for one of its players may end in that player's index (32 bits), its origin.
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/NetKit/NetAddress.h"

class BitStream;
class NetPeer;

// What a remote-call handler gets. `input` stays valid only during the call.
struct NetRpcCall
{
    const uint8_t* input = nullptr;
    uint32_t numberOfBitsOfData = 0;
    NetAddress sender;
    bool hasTimestamp = false;
    uint64_t remoteTimestamp = 0; // in the receiving peer's clock
    std::string functionName;
    NetPeer* recipient = nullptr;
    bool hasOrigin = false;
    int32_t origin = -1; // the player the call comes from, as its relay says (trust it only from a server)
};

typedef void (*NetRpcHandler)(const NetRpcCall& call);

const uint32_t kNetMaximumRpcNameLength = 255;

// False (nothing written) when the name is empty or longer than kNetMaximumRpcNameLength.
bool WriteRpcPacket(BitStream& output, const char* name, const BitStream* parameters, const uint64_t* timestamp,
                    const int32_t* origin = nullptr);
// Whether the packet is a remote call, time-stamped or not.
bool IsRpcPacket(const uint8_t* data, size_t length);
// Fills `call` (input points into `data`); false with `error` set when the bytes are no call.
bool ParseRpcPacket(const uint8_t* data, size_t length, NetRpcCall& call, std::string& error);
