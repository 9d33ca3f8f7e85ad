/*
 * Slows particles that exceed a speed limit, changing velocity so that its sum with the animated
 * velocity meets the dampened result. Update takes one of three routes: per-axis limits, a single
 * constant speed, or a speed that varies with age or random value. The constant route can also set
 * the animated velocity, move the particles and turn them in the same pass, and the return value
 * tells the caller whether they were moved. CheckConsistency brings the dampening and the limits
 * into range.
 */
#include "Runtime/ParticleSystems/Modules/ClampVelocityModule.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/ParticleSystems/MinMaxCurveTransfer.h"
#include "Runtime/ParticleSystems/Modules/ParticleSpeedLimit.h"
#include "Runtime/ParticleSystems/ParticleAxisCurves.h"
#include "Runtime/ParticleSystems/ParticleBuffer.h"
#include "Runtime/ParticleSystems/ParticleMath.h"
#include "Runtime/ParticleSystems/ParticleModuleSpace.h"
#include "Runtime/ParticleSystems/ParticleRandom.h"

namespace
{
// Limits the size and puts the sign back: -10 with limit 4 and dampen 0.5 loses half of its excess
// 6 and becomes -7.
float LimitComponent(float value, float limit, float dampen)
{
    const float sign = value < 0.0f ? -1.0f : 1.0f;
    return sign * LimitExcess(std::fabs(value), limit, dampen);
}
} // namespace

bool ClampVelocityModule::Update(const ParticleMainSettings& settings, const ParticleRunState& state,
                                 ParticleBuffer& particles, size_t first, size_t end, const Vector3f* addedFirst,
                                 const Vector3f* animatedFirst, const float* integrateDt, int addedCount,
                                 const SharedSpin* turn) const
{
    Vector3f* velocity = particles.velocity.data();
    Vector3f* animated = particles.animatedVelocity.data();
    if (first >= end)
        return false;
    // Stays null unless the limit is one constant speed, so the other routes leave positions alone
    // and return false.
    Vector3f* moved = integrateDt && SetsAnimatedInItsPass() ? particles.position.data() + first : nullptr;
    const float dt = integrateDt ? *integrateDt : 0.0f;
    if (animatedFirst && SetsAnimatedInItsPass())
    {
        LimitSpeedsSettingAnimated(velocity + first, animated + first, end - first, magnitude.scalar, dampen,
                                   *animatedFirst, addedFirst, moved, dt, addedCount, moved ? turn : nullptr);
        return moved != nullptr;
    }
    // Has to come before the routes below, which read the animated velocity as part of the total.
    if (animatedFirst)
        FillEach(animated + first, end - first, *animatedFirst);
    if (separateAxis)
    {
        // The added velocities go in before the limit is applied, so they are limited too; a null
        // addedFirst skips the loop.
        for (int j = 0; addedFirst && j < addedCount; ++j)
            AddToEach(velocity + first, end - first, addedFirst[j]);
        // A null matrix means that no conversion is needed. Otherwise the total is turned into the
        // space of the limits, clamped per axis and turned back.
        const Matrix4x4f* intoLimits = SimulationToModule(inWorldSpace, settings, state);
        const Matrix4x4f* back = ModuleToSimulation(inWorldSpace, settings, state);
        const bool random = AnyAxisRandom(x, y, z);
        for (size_t i = first; i < end; ++i)
        {
            Vector3f total = velocity[i] + animated[i];
            if (intoLimits)
                total = intoLimits->MultiplyVector3(total);
            // The values come from the particle's own seed, so an unchanged seed gives the same
            // limits on each step; without a random axis the draw is skipped.
            const Vector3f r = random ? AxisRandomValues(particles.randomSeed[i], kRandomOffset) : Vector3f(0, 0, 0);
            const Vector3f limit = EvaluateAxes(x, y, z, NormalizedAge(particles, i), r);
            total = Vector3f(LimitComponent(total.x, limit.x, dampen), LimitComponent(total.y, limit.y, dampen),
                             LimitComponent(total.z, limit.z, dampen));
            if (back)
                total = back->MultiplyVector3(total);
            // The limit applies to the sum, but only velocity is stored: velocity 8 plus animated
            // 2, limited to 6, leaves a velocity of 4.
            velocity[i] = total - animated[i];
        }
        return false;
    }
    if (magnitude.minMaxState == kMMCScalar)
    {
        LimitSpeeds(velocity + first, animated + first, end - first, magnitude.scalar, dampen, addedFirst, moved, dt,
                    addedCount, moved ? turn : nullptr);
        return moved != nullptr;
    }
    // Limits over the age go through a small block on the stack, so the run needs no allocation.
    const bool random = IsRandomCurve(magnitude);
    const size_t kBlock = 256;
    float limits[kBlock];
    // 600 particles run as blocks of 256, 256 and 88.
    for (size_t start = first; start < end; start += kBlock)
    {
        const size_t n = std::min(kBlock, end - start);
        for (size_t k = 0; k < n; ++k)
        {
            const size_t i = start + k;
            limits[k] = magnitude.Evaluate(NormalizedAge(particles, i),
                                           random ? GenerateRandom(particles.randomSeed[i], kRandomOffset) : 0.0f);
        }
        // The added velocities are passed with each block, and since blocks do not overlap, a
        // particle receives them once.
        LimitSpeeds(velocity + start, animated + start, n, limits, dampen, addedFirst, addedCount);
    }
    return false;
}

void ClampVelocityModule::CheckConsistency()
{
    // Written so that NaN lands on 0.
    dampen = dampen > 1.0f ? 1.0f : NonNegative(dampen);
    MinMaxCurve* limits[4] = {&x, &y, &z, &magnitude};
    // Goes through SetScalar because the scalar is baked into the fast polynomials; a plain
    // assignment would leave them at the old limit.
    for (MinMaxCurve* limit : limits)
        limit->SetScalar(NonNegative(limit->scalar));
}

template <class TransferFunction> void ClampVelocityModule::Transfer(TransferFunction& transfer)
{
    // The order of these calls is the order of the serialized data, starting with the base class.
    // The alignment pads after the two bools, before the float.
    ParticleSystemModule::Transfer(transfer);
    transfer.Transfer(x, "x");
    transfer.Transfer(y, "y");
    transfer.Transfer(z, "z");
    transfer.Transfer(magnitude, "magnitude");
    transfer.Transfer(separateAxis, "separateAxis");
    transfer.Transfer(inWorldSpace, "inWorldSpace");
    transfer.Align();
    transfer.Transfer(dampen, "dampen");
}

// The template's body is visible in this source alone, so a further transfer type needs its own
// instantiation here.
template void ClampVelocityModule::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);
template void ClampVelocityModule::Transfer<StreamedBinaryRead>(StreamedBinaryRead&);
template void ClampVelocityModule::Transfer<StreamedBinaryWrite>(StreamedBinaryWrite&);
template void ClampVelocityModule::Transfer<RemapPPtrTransfer>(RemapPPtrTransfer&);
