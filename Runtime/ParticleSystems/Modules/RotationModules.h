#pragma once
// Rotation over lifetime and rotation by speed: each adds an angular speed (the angle unit of
// rotation per second) to the particles' rotationalSpeed for the current step, from a curve over the
// normalised age or over the speed mapped through range; the integration turns it into angle. The
// over-lifetime module also writes the angle directly in the procedural closed form. Both run inside
// the system's update job; the buffer must carry rotationalSpeed, else they do nothing.
#include <cstddef>
#include <cstdint>

#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/ParticleSystems/MinMaxCurve.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModule.h"

class ParticleBuffer;

class RotationModule : public ParticleSystemModule
{
  public:
    static constexpr uint32_t kRandomOffset = 0x6AED452Eu;

    RotationModule() : ParticleSystemModule(false) {}

    void Update(ParticleBuffer& particles, size_t first, size_t end) const;
    // rotation += L × the curve's integral up to the particle's age.
    void UpdateClosedForm(ParticleBuffer& particles) const;

    static const char* GetTypeString() { return "RotationModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    MinMaxCurve curve;
};

class RotationBySpeedModule : public ParticleSystemModule
{
  public:
    static constexpr uint32_t kRandomOffset = 0xDEC4AEA1u;

    RotationBySpeedModule() : ParticleSystemModule(false), range(0.0f, 1.0f) {}

    // Reads velocity + animated velocity, so it runs after every module that adds to them.
    void Update(ParticleBuffer& particles, size_t first, size_t end) const;
    // range.y at least range.x + 0.001.
    void CheckConsistency();

    static const char* GetTypeString() { return "RotationBySpeedModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    MinMaxCurve curve;
    Vector2f range; // the speeds that map to 0 and to 1
};
