#pragma once
// Recording stand-ins for the natives that the managed particle classes declare before their engine
// side exists: the legacy emitter, animator and renderer (natives with the legacy particles) and the
// particle system's renderer. Each property keeps what was set and answers it; the emit calls and
// the clear are recorded. NorvoTests.LegacyParticles reads the records back and clears them.
void RegisterTestLegacyParticleInternalCalls();
