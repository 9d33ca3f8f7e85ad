#pragma once
// A small xorshift generator. Each legacy particle class keeps one (GetLegacyParticleRandom), seeded
// at start-up and again after every level load, so the same scene and frame times give the same
// particles; terrain details reseed one per cell. Not thread-safe.
#include <cstdint>

class XorShiftRandom
{
  public:
    explicit XorShiftRandom(uint32_t seed = 0) { SetSeed(seed); }

    void SetSeed(uint32_t seed)
    {
        x = seed;
        y = x * 1812433253u + 1;
        z = y * 1812433253u + 1;
        w = z * 1812433253u + 1;
    }
    uint32_t Get()
    {
        const uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        return w = w ^ (w >> 19) ^ t ^ (t >> 8);
    }
    // In [0, 1): 23 random bits times one step above 2^-23.
    float GetFloat() { return float(Get() & 0x7FFFFFu) * 1.1920930e-07f; }
    // In [0, 1], both ends included: 23 random bits over 2^23 - 1 (where detail instances stand).
    float GetPlacementFloat() { return float(Get() & 0x7FFFFFu) * (1.0f / 8388607.0f); }
    // min plus (or minus) an unsigned remainder; no draw when the bounds are equal.
    int RangeInt(int min, int max)
    {
        if (max > min)
            return min + int(Get() % uint32_t(max - min));
        if (max < min)
            return min - int(Get() % uint32_t(min - max));
        return min;
    }
    // lo × f + hi × (1 − f) with one fresh draw f: the order of the bounds is part of the behaviour.
    float Between(float lo, float hi)
    {
        const float f = GetFloat();
        return lo * f + hi * (1.0f - f);
    }

  private:
    uint32_t x, y, z, w;
};

enum LegacyParticleGenerator
{
    kEmitterGenerator,   // seed 5
    kEllipsoidGenerator, // seed 3
    kMeshGenerator,      // seed 4
    kAnimatorGenerator,  // seed 2
    kLegacyGeneratorCount
};

XorShiftRandom& GetLegacyParticleRandom(LegacyParticleGenerator which);
// Restarts one generator from its seed (the classes' after-level-load callbacks).
void ReseedLegacyParticleRandom(LegacyParticleGenerator which);
void ReseedAllLegacyParticleRandoms();
