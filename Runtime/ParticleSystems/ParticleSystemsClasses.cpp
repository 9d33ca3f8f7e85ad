#include "Runtime/ParticleSystems/ParticleSystemsClasses.h"

#include "Runtime/ParticleSystems/ParticleSystem.h"

void RegisterParticleSystemsClasses()
{
    NORVO_REGISTER_CLASS(ParticleSystem);
}
