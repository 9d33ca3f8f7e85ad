#pragma once
// The process-wide counter that seeds systems whose randomSeed is 0: starts at 0, each call returns
// the incremented value (first 1). Main thread only.
#include <cstdint>

uint32_t NextParticleRandomSeed();
// Back to 0, for the engine's reset.
void ResetParticleRandomSeeds();
// randomSeed when non-zero, else the next counter value.
inline uint32_t PickParticleSeed(uint32_t randomSeed)
{
    return randomSeed != 0 ? randomSeed : NextParticleRandomSeed();
}
