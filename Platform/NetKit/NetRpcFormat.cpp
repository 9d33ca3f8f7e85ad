/*
 * Puts a named call and its parameter bits into one packet and takes it apart again.
 * WriteRpcPacket and ParseRpcPacket must keep the same order of fields, since nothing in the
 * packet marks where one starts. The parser copies the name but leaves the parameters in the
 * packet, so the packet must outlive the use of call.input.
 */
#include "Platform/NetKit/NetRpcFormat.h"

#include <cstring>

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetMessageIds.h"

bool WriteRpcPacket(BitStream& output, const char* name, const BitStream* parameters, const uint64_t* timestamp,
                    const int32_t* origin)
{
    const size_t nameLength = name ? std::strlen(name) : 0;
    // The length travels in one byte: a name of 256 bytes would go out with length 0, which the
    // parser refuses. Checked before the first write, so a refusal leaves output as it was.
    if (nameLength == 0 || nameLength > kNetMaximumRpcNameLength)
        return false;
    if (timestamp)
    {
        output.WriteUInt8(kNetTimestamp);
        output.WriteUInt64(*timestamp);
    }
    output.WriteUInt8(kNetRpc);
    output.WriteUInt8(static_cast<uint8_t>(nameLength));
    output.WriteBytes(name, nameLength);
    const uint32_t bits = parameters ? parameters->GetNumberOfBitsUsed() : 0;
    output.WriteUInt32(bits);
    if (bits)
        output.WriteBytes(parameters->GetData(), parameters->GetNumberOfBytesUsed());
    if (origin)
        output.WriteUInt32(static_cast<uint32_t>(*origin));
    return true;
}

bool IsRpcPacket(const uint8_t* data, size_t length)
{
    if (length >= 1 && data[0] == kNetRpc)
        return true;
    // The time fills bytes 1 to 8, so the inner id is byte 9. Only ids are checked here;
    // ParseRpcPacket may still refuse the packet.
    return length >= 10 && data[0] == kNetTimestamp && data[9] == kNetRpc;
}

bool ParseRpcPacket(const uint8_t* data, size_t length, NetRpcCall& call, std::string& error)
{
    // Every field of a call is whole bytes, so the packet is read in place.
    size_t at = 0;
    if (length < 1)
    {
        error = "Remote call packet is empty";
        return false;
    }
    uint8_t id = data[at++];
    call.hasTimestamp = false;
    if (id == kNetTimestamp)
    {
        // With at being 1, nine more bytes cover the time and the id after it.
        if (length < at + 9)
        {
            error = "Remote call packet ends inside its time stamp";
            return false;
        }
        call.remoteTimestamp = 0;
        for (int i = 0; i < 8; ++i)
            call.remoteTimestamp = call.remoteTimestamp << 8 | data[at++];
        id = data[at++];
        call.hasTimestamp = true;
    }
    if (id != kNetRpc)
    {
        error = "Packet is no remote call";
        return false;
    }
    const uint8_t nameLength = at < length ? data[at] : 0;
    // The test of at comes first because length - at - 1 would wrap around at the packet's end.
    if (at >= length || nameLength == 0 || length - at - 1 < nameLength)
    {
        error = "Remote call packet has a damaged name";
        return false;
    }
    ++at;
    call.functionName.assign(reinterpret_cast<const char*>(data + at), nameLength);
    at += nameLength;
    if (length - at < 4)
    {
        error = "Remote call packet ends before its parameters";
        return false;
    }
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits = bits << 8 | data[at++];
    const uint64_t bytes = (static_cast<uint64_t>(bits) + 7) / 8;
    // No flag announces an origin; the bytes left over tell. For 13 bits (2 bytes), 6 bytes left
    // mean an origin, 2 mean none, and any other count is refused.
    call.hasOrigin = bytes + 4 == length - at;
    call.origin = -1;
    if (call.hasOrigin)
    {
        const uint8_t* tail = data + at + bytes;
        call.origin = static_cast<int32_t>(uint32_t(tail[0]) << 24 | uint32_t(tail[1]) << 16 | uint32_t(tail[2]) << 8 |
                                           uint32_t(tail[3]));
    }
    else if (bytes != length - at)
    {
        error = "Remote call packet's parameters do not match their length";
        return false;
    }
    call.input = data + at;
    call.numberOfBitsOfData = bits;
    return true;
}
