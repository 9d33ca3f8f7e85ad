/*
 * Scales a caller's array of sizes, over the particles [first, end), by one curve factor per
 * particle. Both passes read the buffer and multiply into `sizes`, so the array must be filled
 * beforehand and the passes compound with each other. Random curves take their draw from the
 * particle's seed at every update, so no random value is stored.
 */
#include "Runtime/ParticleSystems/Modules/SizeModules.h"

#include <algorithm>

#include "Runtime/Objects/Serialize/TransferImplement.h"
// After the transfer templates it specialises.
#include "Runtime/Objects/Serialize/MathSerializeTraits.h"
#include "Runtime/ParticleSystems/MinMaxCurveTransfer.h"
#include "Runtime/ParticleSystems/ParticleAxisCurves.h"
#include "Runtime/ParticleSystems/ParticleBuffer.h"
#include "Runtime/ParticleSystems/ParticleRandom.h"

namespace
{
constexpr uint32_t kSizeRandomOffset = 0x8D2C8431;
constexpr uint32_t kSizeBySpeedRandomOffset = 0xF3857F6F;

// The comparison is also false for NaN, so a bad curve value gives 0 instead of spreading into the
// sizes.
float Factor(float v)
{
    return v > 0 ? v : 0.0f;
}
} // namespace

void SizeModule::Update(const SizeModule& module, const ParticleBuffer& buffer, float* sizes, size_t first, size_t end)
{
    const MinMaxCurve& curve = module.curve;
    if (curve.minMaxState == kMMCScalar)
    {
        // A constant is clamped once and needs no age, so the lifetimes are not read on this path.
        const float factor = Factor(curve.scalar);
        for (size_t i = first; i < end; ++i)
            sizes[i] *= factor;
        return;
    }
    const float* lifetime = buffer.lifetime.data();
    const float* startLifetime = buffer.startLifetime.data();
    if (curve.minMaxState == kMMCCurve && curve.isOptimized)
    {
        const TwoSegmentEvaluator evaluate(curve.maxPolynomial);
        for (size_t i = first; i < end; ++i)
        {
            // `lifetime` counts down: 4 left of 5 gives an age of 0.2. The division 0/0 gives NaN,
            // which fails t == t and is read as age 0.
            const float t = (startLifetime[i] - lifetime[i]) / startLifetime[i];
            sizes[i] *= Factor(evaluate(t == t ? t : 0.0f));
        }
        return;
    }
    // A single curve needs no draw: its value does not depend on it.
    const bool random = IsRandomCurve(curve);
    for (size_t i = first; i < end; ++i)
    {
        const float t = (startLifetime[i] - lifetime[i]) / startLifetime[i];
        const float r = random ? GenerateRandom(buffer.randomSeed[i], kSizeRandomOffset) : 0.0f;
        sizes[i] *= Factor(curve.Evaluate(t == t ? t : 0.0f, r));
    }
}

void SizeBySpeedModule::Update(const SizeBySpeedModule& module, const ParticleBuffer& buffer, float* sizes,
                               size_t first, size_t end)
{
    // Speed maps linearly onto the curve: for range (2, 6) scale is 0.25 and offset -0.5, so speed
    // 3 lands at 0.25. The two ends must differ, which CheckConsistency sees to.
    const float scale = 1.0f / (module.range.y - module.range.x);
    const float offset = -module.range.x * scale;
    const bool random = IsRandomCurve(module.curve);
    for (size_t i = first; i < end; ++i)
    {
        // The speed includes the animated velocity, so modules that add to it must have run for
        // this step. Speeds outside the range take the curve's nearest end.
        float t = Magnitude(buffer.velocity[i] + buffer.animatedVelocity[i]) * scale + offset;
        t = t > 0 ? std::min(t, 1.0f) : 0.0f;
        const float r = random ? GenerateRandom(buffer.randomSeed[i], kSizeBySpeedRandomOffset) : 0.0f;
        sizes[i] *= Factor(module.curve.Evaluate(t, r));
    }
}

void SizeBySpeedModule::CheckConsistency()
{
    // Only the lower end moves: (5, 5) becomes (4.999, 5), which gives Update a scale near 1000
    // where it would otherwise divide by zero.
    range.x = std::min(range.x, range.y - 0.001f);
}

template <class TransferFunction> void SizeModule::Transfer(TransferFunction& transfer)
{
    ParticleSystemModule::Transfer(transfer);
    transfer.Transfer(curve, "curve");
}

template <class TransferFunction> void SizeBySpeedModule::Transfer(TransferFunction& transfer)
{
    ParticleSystemModule::Transfer(transfer);
    transfer.Transfer(curve, "curve");
    transfer.Transfer(range, "range");
}

// The template bodies live in this source file, so each transfer type used elsewhere must be
// instantiated here or the link fails.
template void SizeModule::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);
template void SizeModule::Transfer<StreamedBinaryRead>(StreamedBinaryRead&);
template void SizeModule::Transfer<StreamedBinaryWrite>(StreamedBinaryWrite&);
template void SizeModule::Transfer<RemapPPtrTransfer>(RemapPPtrTransfer&);
template void SizeBySpeedModule::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);
template void SizeBySpeedModule::Transfer<StreamedBinaryRead>(StreamedBinaryRead&);
template void SizeBySpeedModule::Transfer<StreamedBinaryWrite>(StreamedBinaryWrite&);
template void SizeBySpeedModule::Transfer<RemapPPtrTransfer>(RemapPPtrTransfer&);
