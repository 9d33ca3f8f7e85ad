#pragma once
// The start values of new particles (lifetime, speed, colour, size, rotation) and the settings that
// act on every particle from birth: gravity, inherited emitter velocity and the particle maximum.
// Always enabled. Start and Update run inside the system's update job; ResetSeed on the main thread.
#include <cstddef>
#include <cstdint>

#include "Runtime/Foundation/Math/Rand.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/ParticleSystems/MinMaxCurve.h"
#include "Runtime/ParticleSystems/MinMaxGradient.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModule.h"

class Matrix4x4f;
class ParticleBuffer;
struct ParticleEmissionRecord;
struct ParticleMainSettings;
struct ParticleRunState;

class InitialModule : public ParticleSystemModule
{
  public:
    // Of the per-particle random value that picks the start speed.
    static constexpr uint32_t kStartSpeedRandomOffset = 0x96aa4de3u;

    InitialModule();

    // From the settings' randomSeed, or the process-wide counter when it is 0.
    void ResetSeed(const ParticleMainSettings& settings);
    // The physics gravity × gravityModifier, in the simulation space; zero without a physics module.
    Vector3f GetGravity(const ParticleMainSettings& settings, const ParticleRunState& state) const;
    // Gravity into velocity, animated velocity back to animatedStart and rotational speed back to
    // rotationalSpeedStart, for [first, end): 0 unless the system folds constant modules into them.
    // With setAnimated false the animated velocity is left for a later pass that sets it, and with
    // setRotationalSpeed false the angular speeds.
    void Update(const ParticleMainSettings& settings, const ParticleRunState& state, ParticleBuffer& particles,
                size_t first, size_t end, float dt, const Vector3f& animatedStart = Vector3f(0, 0, 0),
                float rotationalSpeedStart = 0.0f, bool setAnimated = true, bool setRotationalSpeed = true) const;
    // Start values of the particles [first, count), born at system time `time` from the emitter matrix.
    void Start(const ParticleMainSettings& settings, ParticleBuffer& particles, const Matrix4x4f& emitter, size_t first,
               float time);
    // Appends the particles of a recorded emission still alive at the record's age, with their
    // remaining lifetimes; a particle already dead still takes its draw.
    void StartFromRecord(const ParticleMainSettings& settings, const ParticleRunState& state, ParticleBuffer& particles,
                         const ParticleEmissionRecord& record);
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

  private:
    struct StartValues
    {
        ColorRGBA32 color;
        float size, lifetime, rotation;
    };
    // The one draw that gives colour, size, lifetime and rotation at normalised system time t.
    StartValues DrawStartValues(float t);
    // Writes particle i born at origin heading along direction, then draws its seed.
    void WriteParticle(ParticleBuffer& particles, size_t i, const Vector3f& origin, const Vector3f& direction,
                       const StartValues& values, float lifetime);
};
