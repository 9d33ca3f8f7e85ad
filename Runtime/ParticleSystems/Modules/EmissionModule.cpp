/*
 * Turns a rate and a burst list into whole particle counts for one interval. Emit works out a
 * fractional count, and CarryWhole splits off the whole part and leaves the remainder in the
 * caller's EmissionProgress. Consecutive intervals of one emitter therefore have to share the same
 * progress, or fractions are lost. The module itself is only read while emitting.
 */
#include "Runtime/ParticleSystems/Modules/EmissionModule.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/ParticleSystems/MinMaxCurveTransfer.h"
#include "Runtime/ParticleSystems/ParticleMath.h"

namespace
{
// Beyond this a carry is meaningless and the count no longer fits an int; the buffer's maximum caps
// what is placed anyway.
const float kMaxParticlesPerInterval = 1.0e9f;

// With m 2.3 and a carry of 0.4 the total is 2.7: 2 particles are emitted, 0.7 is carried and the
// spacing becomes 1 / 2.3, about 0.43.
int CarryWhole(EmissionProgress& progress, float m)
{
    m = std::min(m, kMaxParticlesPerInterval);
    // Below 0.0001 the spacing is the whole interval, which also keeps a zero m out of the
    // division.
    progress.particleSpacing = m >= 0.0001f ? 1.0f / m : 1.0f;
    const float total = m + progress.toEmitAccumulator;
    const int whole = static_cast<int>(total);
    progress.toEmitAccumulator = total - static_cast<float>(whole);
    return whole;
}
} // namespace

EmissionModule::EmissionModule() : ParticleSystemModule(true)
{
    rate.SetScalar(1.0f);
}

int EmissionModule::GetUsedBurstCount() const
{
    return std::min<int>(usedBurstCount, kMaxBursts);
}

EmissionAmount EmissionModule::Emit(EmissionProgress& progress, const EmissionModule& module,
                                    const Vector3f& emitterVelocity, float fromT, float toT, float dt, float duration)
{
    EmissionAmount result;
    if (module.type == kEmissionDistance)
    {
        // Speed × dt is the distance covered, so the rate here counts particles per unit of
        // distance. This branch returns before the bursts.
        const float r = NonNegative(module.rate.Evaluate(toT / duration, 1.0f));
        const float m = NonNegative(Magnitude(emitterVelocity) * r * dt);
        result.amount = result.numContinuous = CarryWhole(progress, m);
        return result;
    }

    const float lo = std::max(fromT, 0.0f);
    const float hi = std::max(toT, 0.0f);
    const bool wrapped = hi < lo;
    float m = 0.0f;
    float upper = hi;
    // The loop restarted inside the interval. With duration 5, from 4.9 to 0.1, the head [0, 0.1]
    // is counted here and the tail [4.9, 5] below, each with the rate at its own end.
    if (wrapped)
    {
        m = hi * NonNegative(module.rate.Evaluate(hi / duration, 1.0f));
        upper = duration;
    }
    m += (upper - lo) * NonNegative(module.rate.Evaluate(upper / duration, 1.0f));
    result.amount = result.numContinuous = CarryWhole(progress, NonNegative(m));

    const int bursts = module.GetUsedBurstCount();
    float limit = hi;
    if (wrapped)
    {
        for (int b = 0; b < bursts; ++b)
            if (0.0f <= module.burstTime[b] && module.burstTime[b] < hi)
                result.amount += module.burstCount[b];
        // The small margin lets a burst placed exactly at the duration fire as the loop wraps.
        limit = duration + 0.0001f;
    }
    // Half-open, so a burst on the border of two intervals fires only in the later one.
    for (int b = 0; b < bursts; ++b)
        if (lo <= module.burstTime[b] && module.burstTime[b] < limit)
            result.amount += module.burstCount[b];
    return result;
}

void EmissionModule::CheckConsistency()
{
    rate.SetScalar(NonNegative(rate.scalar));
    for (int b = 0; b < GetUsedBurstCount(); ++b)
        burstTime[b] = NonNegative(burstTime[b]);
}

template <class TransferFunction> void EmissionModule::Transfer(TransferFunction& transfer)
{
    ParticleSystemModule::Transfer(transfer);
    transfer.Transfer(type, "m_Type");
    transfer.Transfer(rate, "rate");
    transfer.Transfer(burstCount[0], "cnt0");
    transfer.Transfer(burstCount[1], "cnt1");
    transfer.Transfer(burstCount[2], "cnt2");
    transfer.Transfer(burstCount[3], "cnt3");
    transfer.Transfer(burstTime[0], "time0");
    transfer.Transfer(burstTime[1], "time1");
    transfer.Transfer(burstTime[2], "time2");
    transfer.Transfer(burstTime[3], "time3");
    transfer.Transfer(usedBurstCount, "m_BurstCount");
    transfer.Align();
}

// Transfer is defined in this .cpp, so each transfer type used elsewhere needs its instantiation
// here to link.
template void EmissionModule::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);
template void EmissionModule::Transfer<StreamedBinaryRead>(StreamedBinaryRead&);
template void EmissionModule::Transfer<StreamedBinaryWrite>(StreamedBinaryWrite&);
template void EmissionModule::Transfer<RemapPPtrTransfer>(RemapPPtrTransfer&);
