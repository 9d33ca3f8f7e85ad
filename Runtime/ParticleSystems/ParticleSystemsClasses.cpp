#include "Runtime/ParticleSystems/ParticleSystemsClasses.h"

#include "Runtime/ParticleSystems/ParticleSystem.h"
#include "Runtime/ParticleSystems/Rendering/ParticleSystemRenderer.h"

void RegisterParticleSystemsClasses()
{
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(ParticleSystem, &ParticleSystem::InitializeClass, nullptr, nullptr);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(ParticleSystemRenderer, &ParticleSystemRenderer::InitializeClass, nullptr,
                                        nullptr);
}
