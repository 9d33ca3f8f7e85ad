#pragma once
// The input of a service's fuzz target: a run of records, each what one of four peers' connections
// hands the service, as its peer hands it out. Record: a head byte (bits 0-1 the peer), a length byte,
// then that many bytes (at least one, the message id; the kit's connection events 17, 19 and 20 are
// messages of one byte). The services' peers are never started, so what they answer goes nowhere.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/NetKit/NetAddress.h"
#include "Platform/NetKit/NetPacket.h"
#include "Platform/NetKit/NetPeer.h"

namespace ServicePackets
{
const int kPeers = 4;

inline NetAddress PeerAddress(int peer)
{
    NetAddress address;
    address.FromString("127.0.0.1:" + std::to_string(42000 + peer));
    return address;
}

// Calls handle(packet) for every record.
template <class Handler> void ForEach(const uint8_t* data, size_t size, Handler handle)
{
    size_t at = 0;
    while (at + 1 < size)
    {
        const int peer = data[at] % kPeers;
        const size_t length = std::min<size_t>(data[at + 1], size - at - 2);
        at += 2;
        if (length == 0)
            continue;
        NetGuid guid;
        guid.g = 500 + static_cast<uint64_t>(peer);
        NetPacket* packet = NetPeer::AllocatePacket(data + at, static_cast<uint32_t>(length), PeerAddress(peer), guid);
        handle(*packet);
        delete packet;
        at += length;
    }
}

inline void Add(std::vector<uint8_t>& input, int peer, const std::vector<uint8_t>& message)
{
    input.push_back(static_cast<uint8_t>(peer));
    input.push_back(static_cast<uint8_t>(message.size()));
    input.insert(input.end(), message.begin(), message.end());
}

inline std::vector<uint8_t> Bytes(const uint8_t* data, size_t size)
{
    return std::vector<uint8_t>(data, data + size);
}
} // namespace ServicePackets
