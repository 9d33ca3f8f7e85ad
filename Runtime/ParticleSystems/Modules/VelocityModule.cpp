/*
 * Applies the three curves in one of two ways. Update adds the current velocity to the animated
 * velocity and leaves the positions alone, while UpdateClosedForm also moves each particle by the
 * integral of the curves up to its age. Both seed their draws with the same offset, so a particle
 * gets the same random values either way. The bounds come from the same kind of integral.
 */
#include "Runtime/ParticleSystems/Modules/VelocityModule.h"

#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/ParticleSystems/MinMaxCurveIntegral.h"
#include "Runtime/ParticleSystems/MinMaxCurveTransfer.h"
#include "Runtime/ParticleSystems/ParticleAxisCurves.h"
#include "Runtime/ParticleSystems/ParticleBuffer.h"
#include "Runtime/ParticleSystems/ParticleMath.h"
#include "Runtime/ParticleSystems/ParticleModuleSpace.h"

void VelocityModule::Update(const ParticleMainSettings& settings, const ParticleRunState& state,
                            ParticleBuffer& particles, size_t first, size_t end) const
{
    // Null means the curves are already in simulation space, so the vectors are used unchanged.
    const Matrix4x4f* toSimulation = ModuleToSimulation(inWorldSpace, settings, state);
    Vector3f* animated = particles.animatedVelocity.data();
    Vector3f constant;
    if (GetConstantVelocity(settings, state, constant))
    {
        // Takes a start and a length, not two indices: [10, 25) passes element 10 and a count of
        // 15.
        AddToEach(animated + first, end - first, constant);
        return;
    }
    // Curves that are not random need no draws; the values are the same either way.
    const bool random = AnyAxisRandom(x, y, z);
    for (size_t i = first; i < end; ++i)
    {
        // The seed does not change between steps, so a particle keeps its place between two random
        // curves for life.
        const Vector3f r = random ? AxisRandomValues(particles.randomSeed[i], kRandomOffset) : Vector3f(0, 0, 0);
        Vector3f v = EvaluateAxes(x, y, z, NormalizedAge(particles, i), r);
        if (toSimulation)
            v = toSimulation->MultiplyVector3(v);
        animated[i] += v;
    }
}

bool VelocityModule::GetConstantVelocity(const ParticleMainSettings& settings, const ParticleRunState& state,
                                         Vector3f& out) const
{
    // On false `out` is left unwritten, so callers must test the result before reading it.
    if (!AllAxesConstant(x, y, z))
        return false;
    out = Vector3f(x.scalar, y.scalar, z.scalar);
    if (const Matrix4x4f* toSimulation = ModuleToSimulation(inWorldSpace, settings, state))
        out = toSimulation->MultiplyVector3(out);
    return true;
}

void VelocityModule::UpdateClosedForm(const ParticleMainSettings& settings, const ParticleRunState& state,
                                      ParticleBuffer& particles) const
{
    MinMaxCurveIntegral ix, iy, iz;
    // The integrals do not depend on the particle, so they are built once before the loop.
    ix.Build(x, false);
    iy.Build(y, false);
    iz.Build(z, false);
    const Matrix4x4f* toSimulation = ModuleToSimulation(inWorldSpace, settings, state);
    for (size_t i = 0; i < particles.Count(); ++i)
    {
        const float t = NormalizedAge(particles, i);
        const float lifetime = particles.startLifetime[i];
        const Vector3f r = AxisRandomValues(particles.randomSeed[i], kRandomOffset);
        Vector3f v = EvaluateAxes(x, y, z, t, r);
        Vector3f d(ix.Evaluate(t, r.x), iy.Evaluate(t, r.y), iz.Evaluate(t, r.z));
        // The integral runs over normalised age, so the lifetime turns it into a distance: a
        // constant 2 at age 0.4 integrates to 0.8, and a lifetime of 5 gives 4, which is speed 2
        // for 2 seconds.
        d *= lifetime;
        if (toSimulation)
        {
            v = toSimulation->MultiplyVector3(v);
            // The matrix is linear, so transforming the finished integral equals integrating the
            // transformed velocity, with the present matrix taken for the whole life.
            d = toSimulation->MultiplyVector3(d);
        }
        // Adds to what is there, so the position must already hold the starting point, and a
        // second call would displace the particle twice.
        particles.position[i] += d;
        particles.animatedVelocity[i] += v;
    }
}

void VelocityModule::CalculateProceduralBounds(Vector3f& lo, Vector3f& hi, const Matrix4x4f& localToWorld,
                                               float maxLifetime) const
{
    const MinMaxCurve* axes[3] = {&x, &y, &z};
    for (int a = 0; a < 3; ++a)
    {
        MinMaxCurveIntegral integral;
        integral.Build(*axes[a], false);
        const MinMaxRange range = integral.FindMinMax();
        // `lo` and `hi` are overwritten, not widened: a maximum of 2 with maxLifetime 5 gives hi =
        // 10.
        lo[a] = range.minimum * maxLifetime;
        hi[a] = range.maximum * maxLifetime;
    }
    if (inWorldSpace)
    {
        Matrix4x4f worldToLocal;
        // World-space curves give a world-space box, so it takes the inverse to bring it into the
        // system's space; refitting there can enlarge it.
        Matrix4x4f::Invert_General3D(localToWorld, worldToLocal);
        AxisBoxIntoSpace(lo, hi, &worldToLocal);
    }
}

bool VelocityModule::IsProceduralSupported() const
{
    // One unsupported axis rules out the closed form for the whole module.
    return x.IsProceduralSupported() && y.IsProceduralSupported() && z.IsProceduralSupported();
}

template <class TransferFunction> void VelocityModule::Transfer(TransferFunction& transfer)
{
    ParticleSystemModule::Transfer(transfer);
    transfer.Transfer(x, "x");
    transfer.Transfer(y, "y");
    transfer.Transfer(z, "z");
    transfer.Transfer(inWorldSpace, "inWorldSpace");
    // The single bool can leave the stream off its boundary; this pads it for whatever follows.
    transfer.Align();
}

template void VelocityModule::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);
template void VelocityModule::Transfer<StreamedBinaryRead>(StreamedBinaryRead&);
template void VelocityModule::Transfer<StreamedBinaryWrite>(StreamedBinaryWrite&);
template void VelocityModule::Transfer<RemapPPtrTransfer>(RemapPPtrTransfer&);
