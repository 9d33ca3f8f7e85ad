#pragma once
// The internal calls of NorvoEngine.ParticleSystemRenderer. Registered by the application's
// internal-call hook beside the particle system's; once per process.
void RegisterParticleSystemRendererBindings();
