#pragma once
// Velocity over lifetime: three curves over the normalised age, one per axis, in the system's space or
// in world space, added to the particles' animated velocity for the current step only (the initial
// module clears it each step). Update and the closed form run inside the system's update job.
#include <cstddef>
#include <cstdint>

#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/ParticleSystems/MinMaxCurve.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModule.h"

class Matrix4x4f;
class ParticleBuffer;
struct ParticleMainSettings;
struct ParticleRunState;

class VelocityModule : public ParticleSystemModule
{
  public:
    static constexpr uint32_t kRandomOffset = 0xe0fbd834u;

    VelocityModule() : ParticleSystemModule(false) {}

    void Update(const ParticleMainSettings& settings, const ParticleRunState& state, ParticleBuffer& particles,
                size_t first, size_t end) const;
    // True when the three curves are constants: the velocity every particle gets, in the system's space.
    bool GetConstantVelocity(const ParticleMainSettings& settings, const ParticleRunState& state, Vector3f& out) const;
    // Procedural: each particle displaced by L × the integral of the curves up to its age, and this
    // age's velocity added to its animated velocity.
    void UpdateClosedForm(const ParticleMainSettings& settings, const ParticleRunState& state,
                          ParticleBuffer& particles) const;
    // The displacement box the curves can give over a lifetime of up to maxLifetime, in the system's
    // space; localToWorld is the transform without scale.
    void CalculateProceduralBounds(Vector3f& lo, Vector3f& hi, const Matrix4x4f& localToWorld, float maxLifetime) const;
    bool IsProceduralSupported() const;

    static const char* GetTypeString() { return "VelocityModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    MinMaxCurve x, y, z;
    bool inWorldSpace = false;
};
