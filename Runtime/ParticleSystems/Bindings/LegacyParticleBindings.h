#pragma once
// The internal calls of the legacy particle classes NorvoEngine.ParticleEmitter, ParticleAnimator and
// ParticleRenderer. Registered by the application's internal-call hook; once per process.
void RegisterLegacyParticleBindings();
