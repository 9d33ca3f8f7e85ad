/*
 * Keeps the shared generators for the legacy particle classes and can return them to their
 * starting sequences.
 */
#include "Runtime/ParticleSystems/Legacy/XorShiftRandom.h"

namespace
{
// Indexed by LegacyParticleGenerator; must equal the constructor seeds below, or a reseed would
// not replay the start-up sequence.
const uint32_t kSeeds[kLegacyGeneratorCount] = {5, 3, 4, 2};
XorShiftRandom s_Generators[kLegacyGeneratorCount] = {XorShiftRandom(5), XorShiftRandom(3), XorShiftRandom(4),
                                                      XorShiftRandom(2)};
} // namespace

XorShiftRandom& GetLegacyParticleRandom(LegacyParticleGenerator which)
{
    return s_Generators[which];
}

void ReseedLegacyParticleRandom(LegacyParticleGenerator which)
{
    s_Generators[which].SetSeed(kSeeds[which]);
}

void ReseedAllLegacyParticleRandoms()
{
    for (int i = 0; i < kLegacyGeneratorCount; ++i)
        ReseedLegacyParticleRandom(LegacyParticleGenerator(i));
}
