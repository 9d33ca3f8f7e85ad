#pragma once
// Recording stand-ins for the natives that the managed ParticleSystemRenderer declares before its
// engine side exists: each property keeps what was set and answers it; the mesh keeps nothing.
void RegisterTestParticleSystemRendererInternalCalls();
