/*
 * Adds a per-axis force to particles, either step by step or in one go from their age. Update
 * picks between three ways: fresh random draws, one shared step for constant curves, or a curve
 * evaluation per particle. UpdateClosedForm instead integrates the curves, and
 * CalculateProceduralBounds uses the same double integral to bound how far the force can move a
 * particle. Forces are evaluated in the module's space first and rotated into the simulation space
 * afterwards, when ModuleToSimulation returns a matrix.
 */
#include "Runtime/ParticleSystems/Modules/ForceModule.h"

#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/ParticleSystems/MinMaxCurveIntegral.h"
#include "Runtime/ParticleSystems/MinMaxCurveTransfer.h"
#include "Runtime/ParticleSystems/ParticleAxisCurves.h"
#include "Runtime/ParticleSystems/ParticleBuffer.h"
#include "Runtime/ParticleSystems/ParticleMath.h"
#include "Runtime/ParticleSystems/ParticleModuleSpace.h"

void ForceModule::Update(const ParticleMainSettings& settings, const ParticleRunState& state, ParticleBuffer& particles,
                         size_t first, size_t end, float dt)
{
    const Matrix4x4f* toSimulation = ModuleToSimulation(inWorldSpace, settings, state);
    Vector3f* velocity = particles.velocity.data();
    if (randomizePerFrame)
    {
        for (size_t i = first; i < end; ++i)
        {
            // Drawn in separate statements because the evaluation order of function arguments is
            // not fixed; this way x, y and z always take the numbers in the same order. Three
            // numbers are used even if the curves are constant.
            const float rx = random.GetFloat();
            const float ry = random.GetFloat();
            const float rz = random.GetFloat();
            Vector3f f = EvaluateAxes(x, y, z, NormalizedAge(particles, i), Vector3f(rx, ry, rz));
            if (toSimulation)
                f = toSimulation->MultiplyVector3(f);
            velocity[i] += f * dt;
        }
        return;
    }
    Vector3f step;
    if (GetConstantStep(settings, state, dt, step))
    {
        AddToEach(velocity + first, end - first, step);
        return;
    }
    // This local hides the generator member of the same name, which is not advanced on this path.
    // The values come from each particle's seed, so a particle keeps its own from step to step.
    const bool random = AnyAxisRandom(x, y, z);
    for (size_t i = first; i < end; ++i)
    {
        const Vector3f r = random ? AxisRandomValues(particles.randomSeed[i], kRandomOffset) : Vector3f(0, 0, 0);
        Vector3f f = EvaluateAxes(x, y, z, NormalizedAge(particles, i), r);
        if (toSimulation)
            f = toSimulation->MultiplyVector3(f);
        velocity[i] += f * dt;
    }
}

bool ForceModule::GetConstantStep(const ParticleMainSettings& settings, const ParticleRunState& state, float dt,
                                  Vector3f& out) const
{
    // On false, out is left untouched.
    if (randomizePerFrame || !AllAxesConstant(x, y, z))
        return false;
    Vector3f f(x.scalar, y.scalar, z.scalar);
    if (const Matrix4x4f* toSimulation = ModuleToSimulation(inWorldSpace, settings, state))
        f = toSimulation->MultiplyVector3(f);
    // A force of (0, 2, 0) with dt 0.02 gives a step of (0, 0.04, 0).
    out = f * dt;
    return true;
}

// The results are added to the position and velocity already there, so a second call on the same
// state would count the force twice. Only the displacement caused by the force is added, not that
// of the existing velocity.
void ForceModule::UpdateClosedForm(const ParticleMainSettings& settings, const ParticleRunState& state,
                                   ParticleBuffer& particles) const
{
    // Built once per axis and reused for the whole buffer: the first three are single integrals
    // for velocity, the last three double integrals for position.
    MinMaxCurveIntegral vx, vy, vz, px, py, pz;
    vx.Build(x, false);
    vy.Build(y, false);
    vz.Build(z, false);
    px.Build(x, true);
    py.Build(y, true);
    pz.Build(z, true);
    const Matrix4x4f* toSimulation = ModuleToSimulation(inWorldSpace, settings, state);
    for (size_t i = 0; i < particles.Count(); ++i)
    {
        const float t = NormalizedAge(particles, i);
        const float lifetime = particles.startLifetime[i];
        const Vector3f r = AxisRandomValues(particles.randomSeed[i], kRandomOffset);
        // The integrals run over normalised age, so each integration brings in one factor of the
        // lifetime. For a constant force 2, lifetime 4 and age 0.5, velocity gains 2 × 0.5 × 4 = 4
        // and position 2 × 0.125 × 16 = 4, which equals ½ × 2 × 2².
        Vector3f dv = Vector3f(vx.Evaluate(t, r.x), vy.Evaluate(t, r.y), vz.Evaluate(t, r.z)) * lifetime;
        Vector3f dp = Vector3f(px.Evaluate(t, r.x), py.Evaluate(t, r.y), pz.Evaluate(t, r.z)) * (lifetime * lifetime);
        if (toSimulation)
        {
            dv = toSimulation->MultiplyVector3(dv);
            dp = toSimulation->MultiplyVector3(dp);
        }
        particles.position[i] += dp;
        particles.velocity[i] += dv;
    }
}

// Overwrites lo and hi rather than growing them. The longest lifetime gives the largest scale: a
// constant force 2 has a double integral of 1 at full age, so lifetime 4 yields 16.
void ForceModule::CalculateProceduralBounds(Vector3f& lo, Vector3f& hi, const Matrix4x4f& localToWorld,
                                            float maxLifetime) const
{
    const MinMaxCurve* axes[3] = {&x, &y, &z};
    const float squared = maxLifetime * maxLifetime;
    for (int a = 0; a < 3; ++a)
    {
        MinMaxCurveIntegral integral;
        integral.Build(*axes[a], true);
        const MinMaxRange range = integral.FindMinMax();
        lo[a] = range.minimum * squared;
        hi[a] = range.maximum * squared;
    }
    if (inWorldSpace)
    {
        // The box was computed along world axes, so it is carried into the system's local space by
        // the inverse matrix.
        Matrix4x4f worldToLocal;
        Matrix4x4f::Invert_General3D(localToWorld, worldToLocal);
        AxisBoxIntoSpace(lo, hi, &worldToLocal);
    }
}

bool ForceModule::IsProceduralSupported() const
{
    // Fresh draws per step depend on the history of updates, which no function of age can
    // reproduce.
    return !randomizePerFrame && x.IsProceduralSupported() && y.IsProceduralSupported() && z.IsProceduralSupported();
}

template <class TransferFunction> void ForceModule::Transfer(TransferFunction& transfer)
{
    ParticleSystemModule::Transfer(transfer);
    transfer.Transfer(x, "x");
    transfer.Transfer(y, "y");
    transfer.Transfer(z, "z");
    transfer.Transfer(inWorldSpace, "inWorldSpace");
    transfer.Transfer(randomizePerFrame, "randomizePerFrame");
    // Restores alignment after the two single-byte flags.
    transfer.Align();
}

template void ForceModule::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);
template void ForceModule::Transfer<StreamedBinaryRead>(StreamedBinaryRead&);
template void ForceModule::Transfer<StreamedBinaryWrite>(StreamedBinaryWrite&);
template void ForceModule::Transfer<RemapPPtrTransfer>(RemapPPtrTransfer&);
