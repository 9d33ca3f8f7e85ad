#pragma once
// The particle step's slots in the player loop's rendering table: the frame's updates start before
// LateUpdate, the legacy emitters update after the audio update, the modular systems finish after
// them, and are joined once more before the renderers update. Called by the application's assembly
// point; the reset clears the per-frame lists and the seeds.
void InstallParticleSystemsServices();
void ResetParticleSystemsGlobals();
