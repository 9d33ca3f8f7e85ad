#include "Runtime/LegacyNetworking/IcmpEcho.h"

#include <cstring>

uint16_t InternetChecksum(const void* data, size_t length)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    uint32_t sum = 0;
    while (length > 1)
    {
        uint16_t word;
        std::memcpy(&word, bytes, 2);
        sum += word;
        bytes += 2;
        length -= 2;
    }
    if (length)
    {
        // The odd byte stands where the first byte of a word would.
        uint16_t word = 0;
        std::memcpy(&word, bytes, 1);
        sum += word;
    }
    while (sum >> 16)
        sum = (sum & 0xFFFFu) + (sum >> 16);
    return static_cast<uint16_t>(~sum);
}

void BuildEchoRequest(uint8_t (&message)[kIcmpEchoSize])
{
    std::memset(message, 0, sizeof(message));
    message[0] = 8; // echo request
    message[1] = 0;
    std::memset(message + 8, 'X', 55);
    const uint16_t checksum = InternetChecksum(message, sizeof(message));
    std::memcpy(message + 2, &checksum, 2);
}
