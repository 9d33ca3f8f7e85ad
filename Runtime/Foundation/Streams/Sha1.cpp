#include "Runtime/Foundation/Streams/Sha1.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace
{
inline uint32_t Rotate(uint32_t value, int bits)
{
    return (value << bits) | (value >> (32 - bits));
}

void ProcessChunk(uint32_t state[5], const uint8_t chunk[64])
{
    uint32_t w[80];
    for (int i = 0; i < 16; ++i)
        w[i] = (uint32_t)chunk[i * 4] << 24 | (uint32_t)chunk[i * 4 + 1] << 16 | (uint32_t)chunk[i * 4 + 2] << 8 |
               (uint32_t)chunk[i * 4 + 3];
    for (int i = 16; i < 80; ++i)
        w[i] = Rotate(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);

    uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
    for (int i = 0; i < 80; ++i)
    {
        uint32_t f, k;
        if (i < 20)
            f = (b & c) | (~b & d), k = 0x5A827999u;
        else if (i < 40)
            f = b ^ c ^ d, k = 0x6ED9EBA1u;
        else if (i < 60)
            f = (b & c) | (b & d) | (c & d), k = 0x8F1BBCDCu;
        else
            f = b ^ c ^ d, k = 0xCA62C1D6u;
        uint32_t temp = Rotate(a, 5) + f + e + k + w[i];
        e = d;
        d = c;
        c = Rotate(b, 30);
        b = a;
        a = temp;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
}
} // namespace

std::string ComputeSha1Hex(const void* bytes, size_t length)
{
    uint32_t state[5] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u};
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    size_t whole = length - length % 64;
    for (size_t offset = 0; offset < whole; offset += 64)
        ProcessChunk(state, p + offset);

    // Tail, the 0x80 marker and the bit length fill one or two last chunks.
    uint8_t tail[128] = {};
    size_t rest = length - whole;
    if (rest)
        memcpy(tail, p + whole, rest);
    tail[rest] = 0x80;
    size_t tailLength = rest < 56 ? 64 : 128;
    uint64_t bits = (uint64_t)length * 8;
    for (int i = 0; i < 8; ++i)
        tail[tailLength - 1 - i] = (uint8_t)(bits >> (8 * i));
    for (size_t offset = 0; offset < tailLength; offset += 64)
        ProcessChunk(state, tail + offset);

    char hex[41];
    for (int i = 0; i < 20; ++i)
        snprintf(hex + i * 2, 3, "%02x", (unsigned)((state[i / 4] >> (24 - 8 * (i % 4))) & 0xFF));
    return std::string(hex, 40);
}
