#pragma once
// Helpers of the peer tests: waiting for a message while other peers are serviced, and loopback
// addresses.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Platform/NetKit/NetAddress.h"
#include "Platform/NetKit/NetPacket.h"
#include "Platform/NetKit/NetPeer.h"

struct Received
{
    std::vector<uint8_t> bytes;
    NetAddress sender;
    NetGuid guid;
};

// Receives until a packet with `id` arrives or `timeoutMs` pass; other packets go to `others`.
// `meanwhile` runs between receives (another peer's loop).
inline bool WaitFor(NetPeer& peer, uint8_t id, uint32_t timeoutMs, Received* found = nullptr,
                    std::vector<Received>* others = nullptr, const std::function<void()>& meanwhile = {})
{
    const uint64_t until = NetPeer::GetTime() + timeoutMs;
    while (NetPeer::GetTime() < until)
    {
        while (NetPacket* packet = peer.Receive())
        {
            Received copy{std::vector<uint8_t>(packet->data, packet->data + packet->length), packet->systemAddress,
                          packet->guid};
            peer.DeallocatePacket(packet);
            if (copy.bytes[0] == id)
            {
                if (found)
                    *found = copy;
                return true;
            }
            if (others)
                others->push_back(copy);
        }
        if (meanwhile)
            meanwhile();
        NetPeer::Sleep(1);
    }
    return false;
}

inline NetAddress Loopback(uint16_t port)
{
    NetAddress address;
    address.FromString("127.0.0.1:" + std::to_string(port));
    return address;
}
