#pragma once
// The record the session targets read their input as: a head byte (bits 0-1 the connection, bit 2 a kit
// event rather than a message, bit 3 a frame follows), then for a message its length byte and bytes, for
// an event one byte choosing 17, 19 or 20.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPacket.h"
#include "Platform/NetKit/NetPeer.h"

namespace SessionRecord
{
struct Read
{
    uint8_t head;
    bool pushed; // false for a message the kit's check drops
};

// Reads the record at `at` (at < size) and hands it to `peer` as a packet of connection (head & 3), from
// `address` of it with the guid `guidBase` + connection. What a connection carries passes the kit's check
// first, as on the wire, so forged kit events are dropped where the kit drops them.
inline Read PushNext(NetPeer& peer, const uint8_t* data, size_t size, size_t& at, NetAddress (*address)(int),
                     uint64_t guidBase)
{
    Read read{data[at++], false};
    const int connection = read.head & 3;
    const NetAddress sender = address(connection);
    const NetGuid guid{guidBase + static_cast<uint64_t>(connection)};
    if (read.head & 4)
    {
        const uint8_t events[] = {kNetNewIncomingConnection, kNetDisconnectionNotification, kNetConnectionLost};
        const uint8_t event = events[(at < size ? data[at++] : 0) % 3];
        peer.PushBackPacket(NetPeer::AllocatePacket(&event, 1, sender, guid));
        read.pushed = true;
        return read;
    }
    size_t length = 0;
    if (at < size)
    {
        const size_t asked = data[at++];
        length = std::min<size_t>(asked, size - at);
    }
    if (!NetPeer::IsKitEventMessage(data + at, static_cast<uint32_t>(length)))
    {
        peer.PushBackPacket(NetPeer::AllocatePacket(data + at, static_cast<uint32_t>(length), sender, guid));
        read.pushed = true;
    }
    at += length;
    return read;
}
} // namespace SessionRecord
