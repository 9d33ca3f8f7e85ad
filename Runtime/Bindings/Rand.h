#pragma once
// The scripts' one pseudo-random generator: xorshift with 128 bits of state. All arithmetic wraps in
// unsigned 32 bits, so a seed gives the same sequence on every platform. Main thread only; no lock.
#include <cstdint>

class Rand
{
  public:
    explicit Rand(uint32_t seed = 0) { SetSeed(seed); }

    // x = seed, each further word the previous one times 1812433253 plus 1.
    void SetSeed(uint32_t seed);
    uint32_t GetSeed() const { return m_X; }
    uint32_t Get();
    // From 0 to 1, both ends included.
    float GetFloat();
    // a * u + b * (1 - u) of one uniform draw u: from a to b, both included.
    float Range(float a, float b);

    static float ToFloat(uint32_t value);

  private:
    uint32_t m_X, m_Y, m_Z, m_W;
};

// The process's generator, seeded once from the calendar clock.
Rand& GetScriptingRand();
