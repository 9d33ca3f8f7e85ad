#pragma once
// The particle system's 128-bit xorshift generator. Cheap to seed, so per-particle randomness seeds a
// fresh generator from the particle's seed plus a constant of the property instead of storing state.
#include <cstdint>

class Rand
{
  public:
    explicit Rand(uint32_t seed = 0) { SetSeed(seed); }

    void SetSeed(uint32_t seed)
    {
        x = seed;
        y = x * 1812433253u + 1u;
        z = y * 1812433253u + 1u;
        w = z * 1812433253u + 1u;
    }

    uint32_t Get()
    {
        const uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }

    // [0, 1], both ends included.
    static float GetFloatFromInt(uint32_t value) { return static_cast<float>(value & 0x7fffffu) * (1.0f / 8388607.0f); }
    // Bits 15 to 22 of a draw.
    static uint32_t GetByteFromInt(uint32_t value) { return (value >> 15) & 0xffu; }
    float GetFloat() { return GetFloatFromInt(Get()); }

    uint32_t x, y, z, w;
};

// The one-shot random value of a particle property: seed + offset, one draw, in [0, 1].
inline float GenerateRandom(uint32_t seed, uint32_t offset)
{
    Rand rand(seed + offset);
    return Rand::GetFloatFromInt(rand.Get());
}
