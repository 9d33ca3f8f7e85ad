#pragma once
// The scene's wind zones pushing the particles: before a system's update (main thread) a snapshot of
// every listed zone with its strength at that moment; inside the update job the snapshot (never the
// zones) is applied to the velocities, scaled by multiplier and the step; after the update the snapshot
// is freed. Directional zones blow along their forward axis, spherical ones pull towards their centre
// with a falloff to their radius.
#include <cstddef>
#include <vector>

#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModule.h"

class ParticleBuffer;
struct ParticleMainSettings;
struct ParticleRunState;

struct ParticleWindZone
{
    Vector3f position;    // world
    Vector3f forwardAxis; // third column of the zone's local-to-world matrix, scale included
    int mode = 0;         // 0 directional, 1 spherical, others ignored
    float radius = 0.0f;
    float strength = 0.0f; // main wind modulated by the pulse
};

class ExternalForcesModule : public ParticleSystemModule
{
  public:
    ExternalForcesModule() : ParticleSystemModule(false) {}

    // Main thread, before the update job.
    static void CacheWindZones(ParticleRunState& state);
    // Main thread, after the update job.
    static void FreeWindZones(ParticleRunState& state);
    void Update(const ParticleMainSettings& settings, const ParticleRunState& state, ParticleBuffer& particles,
                size_t first, size_t end, float dt) const;
    // When every zone of the snapshot is directional, or spherical and off the system's bounds, the
    // velocity step each directional one gives every particle, in the order Update adds them: steps[0 …
    // count). False, with count 0, when a spherical zone reaches the bounds or more than capacity zones blow.
    bool GetConstantSteps(const ParticleMainSettings& settings, const ParticleRunState& state, float dt,
                          Vector3f* steps, int capacity, int& count) const;

    static const char* GetTypeString() { return "ExternalForcesModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    float multiplier = 1.0f;
};

// windMain × (1 + magnitude × (cos a + cos 0.375a + cos 0.05a) × 0.333), a = time × π × frequency.
float WindZoneStrength(float windMain, float pulseMagnitude, float pulseFrequency, float time);
