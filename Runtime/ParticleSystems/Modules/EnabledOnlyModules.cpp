/*
 * Reseeds the shape module's own generator with what PickParticleSeed returns for the system's
 * randomSeed setting.
 */
#include "Runtime/ParticleSystems/Modules/EnabledOnlyModules.h"

#include "Runtime/ParticleSystems/ParticleRandomSeeds.h"
#include "Runtime/ParticleSystems/ParticleSystemState.h"

void ShapeModule::ResetSeed(const ParticleMainSettings& settings)
{
    random.SetSeed(PickParticleSeed(settings.randomSeed));
}
