#pragma once
// Pixels of 1-4 bytes read and written as little-endian words (3-byte pixels byte by byte).
// Private to the blitter.
#include <cstdint>
#include <cstring>

// Bits up to and including the highest set one (0 for 0): how far a channel mask reaches.
constexpr int BitLength(uint32_t m)
{
    return m == 0 ? 0 : 32 - __builtin_clz(m);
}

template <int Bytes> inline uint32_t LoadPixel(const uint8_t* p)
{
    if constexpr (Bytes == 1)
        return p[0];
    else if constexpr (Bytes == 2)
    {
        uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
    }
    else if constexpr (Bytes == 3)
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    else
    {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
}

template <int Bytes> inline void StorePixel(uint8_t* p, uint32_t v)
{
    if constexpr (Bytes == 1)
        p[0] = uint8_t(v);
    else if constexpr (Bytes == 2)
    {
        uint16_t w = uint16_t(v);
        std::memcpy(p, &w, 2);
    }
    else if constexpr (Bytes == 3)
    {
        p[0] = uint8_t(v);
        p[1] = uint8_t(v >> 8);
        p[2] = uint8_t(v >> 16);
    }
    else
        std::memcpy(p, &v, 4);
}

inline uint32_t LoadPixelAnySize(const uint8_t* p, int bytes)
{
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= uint32_t(p[i]) << (8 * i);
    return v;
}

inline void StorePixelAnySize(uint8_t* p, int bytes, uint32_t v)
{
    for (int i = 0; i < bytes; ++i)
        p[i] = uint8_t(v >> (8 * i));
}
