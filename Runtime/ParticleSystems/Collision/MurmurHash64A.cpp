/*
 * Hashes a byte range by mixing in whole blocks of eight bytes, then the remaining bytes, then a
 * final scramble.
 */
#include "Runtime/ParticleSystems/Collision/MurmurHash64A.h"

uint64_t MurmurHash64A(const void* bytes, size_t length, uint64_t seed)
{
    const uint64_t m = 0xC6A4A7935BD1E995ull;
    const int r = 47;
    const uint8_t* data = static_cast<const uint8_t*>(bytes);
    uint64_t h = seed ^ (static_cast<uint64_t>(length) * m);
    const size_t blocks = length / 8;
    for (size_t b = 0; b < blocks; ++b)
    {
        uint64_t k = 0;
        // Built byte by byte, so the result depends on neither the machine's byte order nor the
        // data's alignment.
        for (int i = 0; i < 8; ++i)
            k |= static_cast<uint64_t>(data[b * 8 + i]) << (8 * i);
        k *= m;
        k ^= k >> r;
        k *= m;
        h ^= k;
        h *= m;
    }
    const uint8_t* tail = data + blocks * 8;
    const size_t rest = length & 7;
    // Twelve bytes give one block and a rest of 4; with no rest, the extra multiplication is
    // skipped too.
    if (rest != 0)
    {
        for (size_t i = 0; i < rest; ++i)
            h ^= static_cast<uint64_t>(tail[i]) << (8 * i);
        h *= m;
    }
    h ^= h >> r;
    h *= m;
    h ^= h >> r;
    return h;
}
