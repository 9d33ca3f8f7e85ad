#pragma once
// The particle step's slots in the player loop's rendering table: the frame's updates start before
// LateUpdate, finish after the audio update, and are joined once more before the renderers update.
// Called by the application's assembly point; the reset clears the per-frame list and the seeds.
void InstallParticleSystemsServices();
void ResetParticleSystemsGlobals();
