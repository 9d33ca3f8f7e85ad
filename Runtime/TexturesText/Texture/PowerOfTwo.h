#pragma once
// Power-of-two arithmetic of texture sizes (sizes are 0..16384).
#include <cstdint>

inline bool IsPowerOfTwoSize(int value)
{
    return value > 0 && (value & (value - 1)) == 0;
}

// The smallest power of two ≥ value; 1 for values ≤ 1.
inline int NextPowerOfTwoSize(int value)
{
    uint32_t v = value > 1 ? static_cast<uint32_t>(value - 1) : 0u;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return static_cast<int>(v + 1);
}

// Index of the highest set bit; 0 for 0 and 1.
inline int HighestBitIndex(int value)
{
    int index = 0;
    while (value > 1)
    {
        value >>= 1;
        ++index;
    }
    return index;
}
