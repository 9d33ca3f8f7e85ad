/*
 * Converts IPv4 addresses between the stored network-order value, dotted text and the 48-bit wire
 * form, and resolves host names through the system resolver. FromString and Read check their input
 * before they assign to the address, so a failed call leaves it as it was.
 */
#include "Platform/NetKit/NetAddress.h"

#include <arpa/inet.h>
#include <cstdlib>
#include <netdb.h>
#include <sys/socket.h>

#include "Platform/NetKit/BitStream.h"

const NetAddress kUnassignedNetAddress;
const NetGuid kUnassignedNetGuid;

std::string NetAddress::ToString(bool withPort) const
{
    char text[INET_ADDRSTRLEN] = {};
    in_addr address;
    address.s_addr = binaryAddress;
    inet_ntop(AF_INET, &address, text, sizeof(text));
    std::string result = text;
    if (withPort)
        result += ":" + std::to_string(port);
    return result;
}

bool NetAddress::FromString(const std::string& text)
{
    const size_t colon = text.find(':');
    // Without a colon find gives npos, and substr(0, npos) takes the whole text as the host.
    const std::string host = text.substr(0, colon);
    in_addr address;
    if (inet_pton(AF_INET, host.c_str(), &address) != 1)
        return false;
    uint16_t newPort = port;
    if (colon != std::string::npos)
    {
        const std::string digits = text.substr(colon + 1);
        // strtoul would accept signs and leading spaces, so only digits get through, and five at
        // most rule out overflow. "70000" passes here and fails the range test below.
        if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        const unsigned long value = std::strtoul(digits.c_str(), nullptr, 10);
        if (value > 65535)
            return false;
        newPort = static_cast<uint16_t>(value);
    }
    binaryAddress = address.s_addr;
    port = newPort;
    return true;
}

void NetAddress::Write(BitStream& stream) const
{
    stream.WriteUInt32(~ntohl(binaryAddress));
    stream.WriteUInt16(port);
}

bool NetAddress::Read(BitStream& stream)
{
    // Covers both reads below, whose results are therefore not tested.
    if (stream.GetNumberOfUnreadBits() < 48)
        return false;
    uint32_t inverted = 0;
    stream.ReadUInt32(inverted);
    stream.ReadUInt16(port);
    binaryAddress = htonl(~inverted);
    return true;
}

std::string NetGuid::ToString() const
{
    return std::to_string(g);
}

std::string ResolveHostName(const char* host)
{
    if (!host || !*host)
        return std::string();
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found)
        return std::string();
    char text[INET_ADDRSTRLEN] = {};
    const sockaddr_in* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    inet_ntop(AF_INET, &address->sin_addr, text, sizeof(text));
    // Only the first result is used, and its text is already copied out of the list freed here.
    freeaddrinfo(found);
    return text;
}
