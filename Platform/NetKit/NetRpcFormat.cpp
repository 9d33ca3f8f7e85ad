#include "Platform/NetKit/NetRpcFormat.h"

#include <cstring>

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetMessageIds.h"

bool WriteRpcPacket(BitStream& output, const char* name, const BitStream* parameters, const uint64_t* timestamp)
{
    const size_t nameLength = name ? std::strlen(name) : 0;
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
    return true;
}

bool IsRpcPacket(const uint8_t* data, size_t length)
{
    if (length >= 1 && data[0] == kNetRpc)
        return true;
    return length >= 10 && data[0] == kNetTimestamp && data[9] == kNetRpc;
}

bool ParseRpcPacket(const uint8_t* data, size_t length, NetRpcCall& call, std::vector<uint8_t>& parameters,
                    std::string& error)
{
    BitStream stream(data, length);
    uint8_t id = 0;
    if (!stream.ReadUInt8(id))
    {
        error = "Remote call packet is empty";
        return false;
    }
    call.hasTimestamp = false;
    if (id == kNetTimestamp)
    {
        if (!stream.ReadUInt64(call.remoteTimestamp) || !stream.ReadUInt8(id))
        {
            error = "Remote call packet ends inside its time stamp";
            return false;
        }
        call.hasTimestamp = true;
    }
    if (id != kNetRpc)
    {
        error = "Packet is no remote call";
        return false;
    }
    uint8_t nameLength = 0;
    if (!stream.ReadUInt8(nameLength) || nameLength == 0 || stream.GetNumberOfUnreadBits() / 8 < nameLength)
    {
        error = "Remote call packet has a damaged name";
        return false;
    }
    call.functionName.resize(nameLength);
    stream.ReadBytes(&call.functionName[0], nameLength);
    uint32_t bits = 0;
    if (!stream.ReadUInt32(bits))
    {
        error = "Remote call packet ends before its parameters";
        return false;
    }
    const uint32_t bytes = static_cast<uint32_t>((static_cast<uint64_t>(bits) + 7) / 8);
    if (bytes != stream.GetNumberOfUnreadBits() / 8)
    {
        error = "Remote call packet's parameters do not match their length";
        return false;
    }
    parameters.resize(bytes);
    if (bytes)
        stream.ReadBytes(parameters.data(), bytes);
    call.input = parameters.data();
    call.numberOfBitsOfData = bits;
    return true;
}
