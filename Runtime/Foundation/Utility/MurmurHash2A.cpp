/*
 * Folds whole words, then the tail, then the length into the state through the same Mix step, and
 * finishes with shifts and a multiplication. Since the length comes last, the state before it
 * depends only on the seed and the bytes.
 */
#include "Runtime/Foundation/Utility/MurmurHash2A.h"

namespace
{
const uint32_t kMultiplier = 0x5bd1e995;
const int kShift = 24;

inline void Mix(uint32_t& h, uint32_t k)
{
    k *= kMultiplier;
    k ^= k >> kShift;
    k *= kMultiplier;
    h *= kMultiplier;
    h ^= k;
}
} // namespace

uint32_t MurmurHash2A(const void* bytes, size_t length, uint32_t seed)
{
    const unsigned char* data = static_cast<const unsigned char*>(bytes);
    const uint32_t totalLength = (uint32_t)length;
    uint32_t h = seed;
    while (length >= 4)
    {
        // Bytes 01 02 03 04 give 0x04030201. The casts keep the shift by 24 out of signed
        // arithmetic.
        const uint32_t k =
            (uint32_t)data[0] | ((uint32_t)data[1] << 8) | ((uint32_t)data[2] << 16) | ((uint32_t)data[3] << 24);
        Mix(h, k);
        data += 4;
        length -= 4;
    }
    uint32_t tail = 0;
    switch (length)
    {
    case 3:
        tail ^= (uint32_t)data[2] << 16;
        [[fallthrough]];
    case 2:
        tail ^= (uint32_t)data[1] << 8;
        [[fallthrough]];
    case 1:
        tail ^= data[0];
    }
    // Mixed even when no bytes remain and tail is 0, as Mix still multiplies h.
    Mix(h, tail);
    Mix(h, totalLength);
    h ^= h >> 13;
    h *= kMultiplier;
    h ^= h >> 15;
    return h;
}
