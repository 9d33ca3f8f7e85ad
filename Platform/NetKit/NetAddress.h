#pragma once
// IPv4 addresses and peer GUIDs of the kit. An address is the IPv4 value in network byte order and
// a port; the unassigned address is 255.255.255.255 port 65535, the unassigned GUID all ones.
// Texts: "a.b.c.d" or "a.b.c.d:port".
#include <cstdint>
#include <string>

class BitStream;

struct NetAddress
{
    uint32_t binaryAddress = 0xFFFFFFFFu; // network byte order
    uint16_t port = 0xFFFF;

    bool operator==(const NetAddress& other) const
    {
        return binaryAddress == other.binaryAddress && port == other.port;
    }
    bool operator!=(const NetAddress& other) const { return !(*this == other); }
    bool operator<(const NetAddress& other) const
    {
        return binaryAddress != other.binaryAddress ? binaryAddress < other.binaryAddress : port < other.port;
    }

    std::string ToString(bool withPort = true) const;
    // Accepts "a.b.c.d" (port kept) or "a.b.c.d:port"; false, and nothing changed, on any other text.
    bool FromString(const std::string& text);
    // The form inside engine messages: the IPv4 value bitwise inverted, then the port, 16 bits
    // big-endian (48 bits).
    void Write(BitStream& stream) const;
    bool Read(BitStream& stream);
};

extern const NetAddress kUnassignedNetAddress;

struct NetGuid
{
    uint64_t g = 0xFFFFFFFFFFFFFFFFull;

    bool operator==(const NetGuid& other) const { return g == other.g; }
    bool operator!=(const NetGuid& other) const { return g != other.g; }
    // Decimal text.
    std::string ToString() const;
};

extern const NetGuid kUnassignedNetGuid;

// Resolves a host name or dotted text to dotted IPv4 text; empty when it cannot be resolved.
std::string ResolveHostName(const char* host);
