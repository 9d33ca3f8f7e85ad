/*
 * Increments a plain static without a lock, so calls must not overlap.
 */
#include "Runtime/ParticleSystems/ParticleRandomSeeds.h"

namespace
{
uint32_t s_LastSeed = 0;
}

uint32_t NextParticleRandomSeed()
{
    return ++s_LastSeed;
}

void ResetParticleRandomSeeds()
{
    s_LastSeed = 0;
}
