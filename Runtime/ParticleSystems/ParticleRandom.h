#pragma once
// Per-particle randomness: a module keeps no state per particle; it seeds a fresh generator with the
// particle's seed plus a constant of the property and draws once, so a particle gets the same value
// on every step and different properties are uncorrelated.
#include <cstdint>

#include "Runtime/Foundation/Math/Rand.h"

// In [0, 1].
inline float GenerateRandom(uint32_t seed, uint32_t offset)
{
    Rand rand(seed + offset);
    return Rand::ToFloat(rand.Get());
}

// The 8-bit random fraction of a draw: its bits 15 to 22.
inline uint32_t RandomByteOfDraw(uint32_t draw)
{
    return (draw >> 15) & 0xffu;
}
