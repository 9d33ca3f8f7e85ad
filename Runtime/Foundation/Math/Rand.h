#pragma once
// The engine's pseudo-random generator: xorshift with 128 bits of state. All arithmetic wraps in
// unsigned 32 bits, so a seed gives the same sequence on every platform. Cheap to seed, so particle
// systems seed a fresh one per particle property instead of storing state. One thread per instance.
#include <cstdint>
#include <cstring>

class Rand
{
  public:
    explicit Rand(uint32_t seed = 0) { SetSeed(seed); }

    // x = seed, each further word the previous one times 1812433253 plus 1.
    void SetSeed(uint32_t seed)
    {
        m_X = seed;
        m_Y = m_X * 1812433253u + 1u;
        m_Z = m_Y * 1812433253u + 1u;
        m_W = m_Z * 1812433253u + 1u;
    }
    uint32_t GetSeed() const { return m_X; }
    // The four state words x, y, z, w.
    void GetState(uint32_t state[4]) const
    {
        state[0] = m_X;
        state[1] = m_Y;
        state[2] = m_Z;
        state[3] = m_W;
    }
    uint32_t Get()
    {
        const uint32_t t = m_X ^ (m_X << 11);
        m_X = m_Y;
        m_Y = m_Z;
        m_Z = m_W;
        m_W = m_W ^ (m_W >> 19) ^ t ^ (t >> 8);
        return m_W;
    }
    // From 0 to 1, both ends included.
    float GetFloat() { return ToFloat(Get()); }
    // a * u + b * (1 - u) of one uniform draw u: from a to b, both included.
    float Range(float a, float b)
    {
        const float u = GetFloat();
        return a * u + b * (1.0f - u);
    }

    // The low 23 bits of a draw onto [0, 1].
    static float ToFloat(uint32_t value)
    {
        // The float just above 1/8388607, so a draw with all 23 low bits set gives exactly 1.
        const uint32_t scaleBits = 0x34000001u;
        float scale;
        std::memcpy(&scale, &scaleBits, sizeof(scale));
        return static_cast<float>(value & 0x7FFFFFu) * scale;
    }

  private:
    uint32_t m_X, m_Y, m_Z, m_W;
};
