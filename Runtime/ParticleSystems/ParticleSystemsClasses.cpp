/*
 * Hands the particle classes, modular and legacy, to the engine's registration macros in a single
 * function that keeps no state of its own. The order of the calls matters for the emitters, since
 * both shapes build on a base class registered ahead of them. Classes differ only in which static
 * callbacks they pass along.
 */
#include "Runtime/ParticleSystems/ParticleSystemsClasses.h"

#include "Runtime/ParticleSystems/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/ParticleSystems/Legacy/MeshParticleEmitter.h"
#include "Runtime/ParticleSystems/Legacy/ParticleAnimator.h"
#include "Runtime/ParticleSystems/Legacy/ParticleRenderer.h"
#include "Runtime/ParticleSystems/Legacy/WorldParticleCollider.h"
#include "Runtime/ParticleSystems/ParticleSystem.h"
#include "Runtime/ParticleSystems/Rendering/ParticleSystemRenderer.h"

void RegisterParticleSystemsClasses()
{
    // Both modular classes supply an initialise callback but null for the last argument, where the
    // emitters and the animator below pass their CleanupClass.
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(ParticleSystem, &ParticleSystem::InitializeClass, nullptr, nullptr);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(ParticleSystemRenderer, &ParticleSystemRenderer::InitializeClass, nullptr,
                                        nullptr);
    // The legacy particle components; the emitter base first, before its shapes.
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(ParticleEmitter, &ParticleEmitter::InitializeClass, nullptr,
                                        &ParticleEmitter::CleanupClass);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(EllipsoidParticleEmitter, &EllipsoidParticleEmitter::InitializeClass, nullptr,
                                        &EllipsoidParticleEmitter::CleanupClass);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(MeshParticleEmitter, &MeshParticleEmitter::InitializeClass, nullptr,
                                        &MeshParticleEmitter::CleanupClass);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(ParticleAnimator, &ParticleAnimator::InitializeClass, nullptr,
                                        &ParticleAnimator::CleanupClass);
    // The plain macro takes no callbacks, so these two register without class-level initialise or
    // cleanup functions.
    NORVO_REGISTER_CLASS(ParticleRenderer);
    NORVO_REGISTER_CLASS(WorldParticleCollider);
}
