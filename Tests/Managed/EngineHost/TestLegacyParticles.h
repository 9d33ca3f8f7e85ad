#pragma once
// Recording stand-ins for the natives of the legacy particle trio, which arrive with the legacy
// particles: the managed bodies (random emission count, the one-particle argument record, the
// renderer's second names) are checked against what these record. NorvoTests.LegacyParticles sets
// the emission range the getters answer and reads back the recorded calls.
void RegisterTestLegacyParticleInternalCalls();
