#pragma once
// The start values of new particles (lifetime, speed, colour, size, rotation) and the settings that
// act on every particle from birth: gravity, inherited emitter velocity and the particle maximum.
// Always enabled. Start and Update run inside the system's update job; ResetSeed on the main thread.
#include <cstddef>

#include "Runtime/Foundation/Math/Rand.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/ParticleSystems/MinMaxCurve.h"
#include "Runtime/ParticleSystems/MinMaxGradient.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModule.h"

class Matrix4x4f;
class ParticleBuffer;
struct ParticleMainSettings;
struct ParticleRunState;

class InitialModule : public ParticleSystemModule
{
  public:
    InitialModule();

    // From the settings' randomSeed, or the process-wide counter when it is 0.
    void ResetSeed(const ParticleMainSettings& settings);
    // The physics gravity × gravityModifier, in the simulation space; zero without a physics module.
    Vector3f GetGravity(const ParticleMainSettings& settings, const ParticleRunState& state) const;
    // Gravity into velocity, animated velocity and rotational speed back to 0, for [first, end).
    void Update(const ParticleMainSettings& settings, const ParticleRunState& state, ParticleBuffer& particles,
                size_t first, size_t end, float dt) const;
    // Start values of the particles [first, count), born at system time `time` from the emitter matrix.
    void Start(const ParticleMainSettings& settings, ParticleBuffer& particles, const Matrix4x4f& emitter, size_t first,
               float time);
    void CheckConsistency();

    static const char* GetTypeString() { return "InitialModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    MinMaxCurve startLifetime; // seconds
    MinMaxCurve startSpeed;
    MinMaxGradient startColor;
    MinMaxCurve startSize;
    MinMaxCurve startRotation; // radians
    float gravityModifier = 0.0f;
    float inheritVelocity = 0.0f;
    int maxNumParticles = 1000;
    Rand random;
};
