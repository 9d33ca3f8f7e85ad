/*
 * Adds curve-driven angular speed to a run of particles, one module reading the curve at the
 * normalised age, the other at the speed mapped through range. Both updates add to rotationalSpeed
 * instead of assigning it, so their contributions sum with what the array already holds. A scalar
 * curve takes a short loop without age, speed or random number; other curves are evaluated per
 * particle. The closed form skips the speed array and adds the integrated angle to rotation.
 */
#include "Runtime/ParticleSystems/Modules/RotationModules.h"

#include <algorithm>

#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/ParticleSystems/MinMaxCurveIntegral.h"
#include "Runtime/ParticleSystems/MinMaxCurveTransfer.h"
#include "Runtime/ParticleSystems/ParticleAxisCurves.h"
#include "Runtime/ParticleSystems/ParticleBuffer.h"
#include "Runtime/ParticleSystems/ParticleMath.h"
#include "Runtime/ParticleSystems/ParticleRandom.h"

void RotationModule::Update(ParticleBuffer& particles, size_t first, size_t end) const
{
    if (!particles.UsesRotationalSpeed() || first >= end)
        return;
    float* speed = particles.rotationalSpeed.data();
    if (curve.minMaxState == kMMCScalar)
    {
        // A local: read through the module, the stores into speed would force a reload each time.
        const float add = curve.scalar;
        for (size_t i = first; i < end; ++i)
            speed[i] += add;
        return;
    }
    // The number comes from the particle's own seed and this module's offset, not from a running
    // generator, so a run may be split at any point without changing a particle's value.
    const bool random = IsRandomCurve(curve);
    for (size_t i = first; i < end; ++i)
        speed[i] += curve.Evaluate(NormalizedAge(particles, i),
                                   random ? GenerateRandom(particles.randomSeed[i], kRandomOffset) : 0.0f);
}

void RotationModule::UpdateClosedForm(ParticleBuffer& particles) const
{
    MinMaxCurveIntegral integral;
    integral.Build(curve, false);
    for (size_t i = 0; i < particles.Count(); ++i)
    {
        const float r = GenerateRandom(particles.randomSeed[i], kRandomOffset);
        // The integral runs over normalised age, so the lifetime turns it into seconds: a constant
        // 90 per second, lifetime 4, half-way through gives 4 × 45 = 180. It adds, so rotation
        // must hold the starting angle beforehand.
        particles.rotation[i] += particles.startLifetime[i] * integral.Evaluate(NormalizedAge(particles, i), r);
    }
}

template <class TransferFunction> void RotationModule::Transfer(TransferFunction& transfer)
{
    ParticleSystemModule::Transfer(transfer);
    transfer.Transfer(curve, "curve");
}

void RotationBySpeedModule::Update(ParticleBuffer& particles, size_t first, size_t end) const
{
    if (!particles.UsesRotationalSpeed() || first >= end)
        return;
    float* speed = particles.rotationalSpeed.data();
    if (curve.minMaxState == kMMCScalar)
    {
        // A local: read through the module, the stores into speed would force a reload each time.
        const float add = curve.scalar;
        for (size_t i = first; i < end; ++i)
            speed[i] += add;
        return;
    }
    const float scale = 1.0f / (range.y - range.x);
    // With range (2, 6), scale is 0.25 and offset -0.5, so speed 3 reads the curve at 0.25. Speeds
    // outside the range are held at the curve's ends below.
    const float offset = -range.x * scale;
    const bool random = IsRandomCurve(curve);
    for (size_t i = first; i < end; ++i)
    {
        const float s = Magnitude(particles.velocity[i] + particles.animatedVelocity[i]);
        const float t = std::min(NonNegative(s * scale + offset), 1.0f);
        speed[i] += curve.Evaluate(t, random ? GenerateRandom(particles.randomSeed[i], kRandomOffset) : 0.0f);
    }
}

void RotationBySpeedModule::CheckConsistency()
{
    // Only the upper end moves: (5, 5) becomes (5, 5.001), which keeps the width that Update
    // divides by from being zero.
    range.y = std::max(range.y, range.x + 0.001f);
}

template <class TransferFunction> void RotationBySpeedModule::Transfer(TransferFunction& transfer)
{
    // The order of these calls is the stream layout: the base's padded flag first, then the curve,
    // then the range.
    ParticleSystemModule::Transfer(transfer);
    transfer.Transfer(curve, "curve");
    transfer.Transfer(range, "range");
}

template void RotationModule::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);
template void RotationModule::Transfer<StreamedBinaryRead>(StreamedBinaryRead&);
template void RotationModule::Transfer<StreamedBinaryWrite>(StreamedBinaryWrite&);
template void RotationModule::Transfer<RemapPPtrTransfer>(RemapPPtrTransfer&);
template void RotationBySpeedModule::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);
template void RotationBySpeedModule::Transfer<StreamedBinaryRead>(StreamedBinaryRead&);
template void RotationBySpeedModule::Transfer<StreamedBinaryWrite>(StreamedBinaryWrite&);
template void RotationBySpeedModule::Transfer<RemapPPtrTransfer>(RemapPPtrTransfer&);
