/*
 * Connects the particle code to the player by storing function pointers in two shared tables, the
 * rendering services and the batch renderer's routines, so those callers reach it without naming
 * its classes. A separate reset works on the particle globals and assigns no table slot itself.
 */
#include "Runtime/ParticleSystems/ParticleSystemsInstall.h"

#include "Runtime/CameraRendering/BatchRenderer.h"
#include "Runtime/ParticleSystems/Legacy/ParticleEmitter.h"
#include "Runtime/ParticleSystems/Legacy/XorShiftRandom.h"
#include "Runtime/ParticleSystems/ParticleRandomSeeds.h"
#include "Runtime/ParticleSystems/ParticleSystem.h"
#include "Runtime/ParticleSystems/Rendering/ParticleSystemRenderer.h"
#include "Runtime/Player/Services/RenderingServices.h"

void InstallParticleSystemsServices()
{
    // Held by reference, so the assignments below change the shared table; repeating them just
    // stores the same pointers again.
    RenderingServices& rendering = GetRenderingServices();
    rendering.particlesBeginUpdateAll = &ParticleSystem::StartFrameUpdates;
    rendering.particleEmittersUpdate = &ParticleEmitter::UpdateAllParticleSystems;
    rendering.particlesEndUpdateAll = &ParticleSystem::FinishFrameUpdates;
    rendering.particlesSyncJobs = &ParticleSystem::SyncJobs;
    // Runs of consecutive particle renderers share dynamic-buffer draws.
    GetBatchRendererRoutines().renderBatch[Renderer::kRendererParticleSystem] = &ParticleSystemRenderer::RenderMultiple;
}

void ResetParticleSystemsGlobals()
{
    ParticleSystem::ResetManager();
    ResetParticleRandomSeeds();
    ParticleEmitter::ResetEmittersList();
    ReseedAllLegacyParticleRandoms();
}
