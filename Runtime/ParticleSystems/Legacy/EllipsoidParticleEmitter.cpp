/*
 * Fills the tail of a particle array with newborn particles in an ellipsoid shell, and hooks the
 * reseeding of their shared generator to scene loads. One generator feeds each step of a particle
 * in turn, so reordering the calls changes which numbers a seed gives. The shell offset is used
 * twice: rotated into the position, and unrotated as the base of the tangential velocity.
 */
#include "Runtime/ParticleSystems/Legacy/EllipsoidParticleEmitter.h"

#include "Runtime/Foundation/Utility/CallbackArray.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/ParticleSystems/Legacy/LegacyEmitterShapes.h"
#include "Runtime/ParticleSystems/Legacy/XorShiftRandom.h"
#include "Runtime/Player/Time/TimeManager.h"

NORVO_IMPLEMENT_OBJECT_CLASS(EllipsoidParticleEmitter)

namespace
{
void ReseedEllipsoidRandom()
{
    ReseedLegacyParticleRandom(kEllipsoidGenerator);
}

// Too short a vector gives zero instead of a division by almost nothing, so a particle born at the
// very centre gets no tangential velocity rather than NaN.
Vector3f NormalizedOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 0.00001f ? v / length : Vector3f(0, 0, 0);
}
} // namespace

void EllipsoidParticleEmitter::InitializeClass()
{
    GetGlobalCallbacks()[GlobalCallbacks::kDidLoadSceneCallbacks].Register(&ReseedEllipsoidRandom);
}

void EllipsoidParticleEmitter::CleanupClass()
{
    GetGlobalCallbacks()[GlobalCallbacks::kDidLoadSceneCallbacks].Unregister(&ReseedEllipsoidRandom);
}

template <class TransferFunction> void EllipsoidParticleEmitter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Align();
    transfer.Transfer(m_Ellipsoid, "m_Ellipsoid", kSimpleEditorMask);
    transfer.Transfer(m_MinEmitterRange, "m_MinEmitterRange");
}

NORVO_IMPLEMENT_TRANSFER(EllipsoidParticleEmitter)

void EllipsoidParticleEmitter::InitNewParticles(ParticleArray& particles, const Vector3f& emitterVelocity,
                                                const Matrix3x3f& rotation, unsigned first)
{
    XorShiftRandom& random = GetLegacyParticleRandom(kEllipsoidGenerator);
    TimeManager* time = GetTimeManagerPtr();
    // Without a time manager the step is 0, which removes the velocity part of the position
    // spread.
    const float dt = time ? time->GetDeltaTime() : 0.0f;
    // Entries below first are left alone; the caller has already resized the array to hold the new
    // ones.
    for (size_t i = first; i < particles.size(); ++i)
    {
        Particle& p = particles[i];
        InitParticleEnergy(random, p, dt);
        p.position = SpreadAlongEmitterMotion(random, m_PrevEmitterPos, m_EmitterPos, emitterVelocity, dt);
        const Vector3f offset = RandomPointInEllipsoidShell(random, m_Ellipsoid, m_MinEmitterRange);
        p.position += rotation.MultiplyVector3(offset);
        p.velocity = emitterVelocity + rotation.MultiplyVector3(RandomVelocityInEllipsoid(random, rndVelocity));
        // The tangential share draws nothing, so it may follow the spin, colour and size draws.
        InitSpinColorAndSize(random, *this, p);
        // At right angles to the offset within the xz plane: (3, 0, 4) gives (4, 0, -3) / 5 =
        // (0.8, 0, -0.6).
        const Vector3f t1 = NormalizedOrZero(Vector3f(offset.z, 0, -offset.x));
        const Vector3f t2 = NormalizedOrZero(Vector3f(offset.x, 0, -offset.y));
        const Vector3f t3 = NormalizedOrZero(offset);
        p.velocity += rotation.MultiplyVector3(t1 * tangentVelocity.x) +
                      rotation.MultiplyVector3(t2 * tangentVelocity.y) +
                      rotation.MultiplyVector3(t3 * tangentVelocity.z);
        m_PrivateInfo.aabb.Encapsulate(p.position);
    }
}
