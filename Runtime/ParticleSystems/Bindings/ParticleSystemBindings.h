#pragma once
// The internal calls of NorvoEngine.ParticleSystem. Registered by the application's internal-call
// hook beside the bindings library's own; once per process.
void RegisterParticleSystemBindings();
