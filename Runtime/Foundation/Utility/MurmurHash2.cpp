/*
 * Mixes the input four bytes at a time into a 32-bit state, then the remaining one to three bytes,
 * then scrambles the result. The length enters the state at the start, so it must be known up
 * front.
 */
#include "Runtime/Foundation/Utility/MurmurHash2.h"

#include <cstring>

uint32_t MurmurHash2(const void* bytes, size_t length, uint32_t seed)
{
    const uint32_t m = 0x5bd1e995;
    const int r = 24;
    uint32_t h = seed ^ static_cast<uint32_t>(length);
    const unsigned char* data = static_cast<const unsigned char*>(bytes);
    while (length >= 4)
    {
        uint32_t k;
        // Copied because data may not be aligned for a 32-bit read.
        std::memcpy(&k, data, 4);
        k *= m;
        k ^= k >> r;
        k *= m;
        h *= m;
        h ^= k;
        data += 4;
        length -= 4;
    }
    // For 7 bytes, one word is mixed above and three bytes remain, entering at bits 16, 8 and 0;
    // the multiplication then runs once. A multiple of 4 skips the switch.
    switch (length)
    {
    case 3:
        h ^= static_cast<uint32_t>(data[2]) << 16;
        [[fallthrough]];
    case 2:
        h ^= static_cast<uint32_t>(data[1]) << 8;
        [[fallthrough]];
    case 1:
        h ^= data[0];
        h *= m;
    }
    h ^= h >> 13;
    h *= m;
    h ^= h >> 15;
    return h;
}
