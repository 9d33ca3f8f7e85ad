/*
 * Gives new particles their start state and applies gravity and the per-step resets to living
 * ones. Start fills slots that the caller has already added, while StartFromRecord grows the
 * buffer itself, ages each particle within the interval and keeps only those still alive. Both go
 * through DrawStartValues and then WriteParticle, which share one generator, so the order of these
 * calls decides what each particle looks like. ResetSeed restarts that sequence.
 */
#include "Runtime/ParticleSystems/Modules/InitialModule.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/ParticleSystems/MinMaxCurveTransfer.h"
#include "Runtime/ParticleSystems/MinMaxGradientTransfer.h"
#include "Runtime/ParticleSystems/ParticleBuffer.h"
#include "Runtime/ParticleSystems/ParticleEmissionRecord.h"
#include "Runtime/ParticleSystems/ParticleMath.h"
#include "Runtime/ParticleSystems/ParticleRandom.h"
#include "Runtime/ParticleSystems/ParticleRandomSeeds.h"
#include "Runtime/ParticleSystems/ParticleSystemState.h"

namespace
{
// CheckConsistency holds the scalar to these limits; DrawStartValues only keeps the evaluated
// lifetime from going negative.
const float kMinStartLifetime = 0.05f;
const float kMaxStartLifetime = 100000.0f;

} // namespace

InitialModule::InitialModule() : ParticleSystemModule(true) {}

void InitialModule::ResetSeed(const ParticleMainSettings& settings)
{
    random.SetSeed(PickParticleSeed(settings.randomSeed));
}

// Physics gravity is in world space, so it is rotated into the system's space when particles move
// with the transform. Without a physics module there is no gravity.
Vector3f InitialModule::GetGravity(const ParticleMainSettings& settings, const ParticleRunState& state) const
{
    IPhysics* physics = GetIPhysics();
    if (!physics)
        return Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f gravity = physics->GetGravity() * gravityModifier;
    if (settings.moveWithTransform)
        gravity = state.worldToLocal.MultiplyVector3(gravity);
    return gravity;
}

void InitialModule::Update(const ParticleMainSettings& settings, const ParticleRunState& state,
                           ParticleBuffer& particles, size_t first, size_t end, float dt, const Vector3f& animatedStart,
                           float rotationalSpeedStart, bool setAnimated, bool setRotationalSpeed) const
{
    const Vector3f delta = GetGravity(settings, state) * dt;
    // The squared limit means a change shorter than 0.0001 is skipped, which saves the pass over
    // the particles when gravity is off. Ordinary gravity of 9.81 with dt 0.02 gives about 0.196
    // and is applied.
    if (SqrMagnitude(delta) >= 1e-8f)
        AddToEach(particles.velocity.data() + first, end - first, delta);
    // Animated velocity is set anew rather than accumulated, so whatever later steps add to it
    // starts from animatedStart.
    Vector3f* animated = particles.animatedVelocity.data() + first;
    const Vector3f zero(0.0f, 0.0f, 0.0f);
    // All bits zero (+0 in every component) is the usual start, and memset writes it fastest.
    // An empty range may have no buffer at all, which memset must not be given.
    if (setAnimated && end > first && std::memcmp(&animatedStart, &zero, sizeof(zero)) == 0)
        std::memset(static_cast<void*>(animated), 0, (end - first) * sizeof(Vector3f));
    else if (setAnimated)
        FillEach(animated, end - first, animatedStart);
    // The rotational speed array may only be written when the buffer uses it.
    if (setRotationalSpeed && particles.UsesRotationalSpeed())
    {
        // A plain loop over a local pointer: the compiler writes it four floats at a time.
        float* speed = particles.rotationalSpeed.data();
        for (size_t i = first; i < end; ++i)
            speed[i] = rotationalSpeedStart;
    }
}

InitialModule::StartValues InitialModule::DrawStartValues(float t)
{
    // One draw serves all the start values, so random size, lifetime and rotation are correlated:
    // they share the same r. Colour takes its random byte from the same draw. Adding another draw
    // here would shift the sequence for every later particle.
    const uint32_t draw = random.Get();
    const float r = Rand::ToFloat(draw);
    StartValues values;
    values.color = startColor.Evaluate(t, RandomByteOfDraw(draw));
    values.size = NonNegative(startSize.Evaluate(t, r));
    values.lifetime = NonNegative(startLifetime.Evaluate(t, r));
    values.rotation = startRotation.Evaluate(t, r);
    return values;
}

// Slot i must already exist. The lifetime parameter is the time left, whereas values.lifetime is
// the full span; they differ for particles born earlier in the interval, and both are stored so
// that the age can be derived from them.
void InitialModule::WriteParticle(ParticleBuffer& particles, size_t i, const Vector3f& origin,
                                  const Vector3f& direction, const StartValues& values, float lifetime)
{
    particles.color[i] = values.color;
    particles.size[i] = values.size;
    particles.rotation[i] = values.rotation;
    particles.position[i] = origin;
    // Only the emitter's forward axis is stored here, with the matrix's scale included; startSpeed
    // is not applied at this point.
    particles.velocity[i] = direction;
    particles.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
    particles.lifetime[i] = lifetime;
    particles.startLifetime[i] = values.lifetime;
    // Optional arrays are written only when in use. Slots can hold values of earlier particles, so
    // each array in use gets a defined start value.
    if (particles.UsesRotationalSpeed())
        particles.rotationalSpeed[i] = 0.0f;
    if (particles.UsesAxisOfRotation())
        particles.axisOfRotation[i] = Vector3f(0.0f, 0.0f, 1.0f);
    for (int k = 0; k < particles.GetNumEmitAccumulators(); ++k)
        particles.emitAccumulator[k][i] = 0.0f;
    // The second draw for a particle, taken after its start values. The per-particle random
    // choices of other modules are derived from this seed.
    particles.randomSeed[i] = random.Get();
}

// Initialises the slots from first up to the current count; all of them share one curve time,
// origin and direction.
void InitialModule::Start(const ParticleMainSettings& settings, ParticleBuffer& particles, const Matrix4x4f& emitter,
                          size_t first, float time)
{
    const float t = time / settings.lengthInSec;
    const Vector3f origin = emitter.GetPosition();
    const Vector3f direction = emitter.MultiplyVector3(Vector3f(0.0f, 0.0f, 1.0f));
    const size_t count = particles.Count();
    for (size_t i = first; i < count; ++i)
    {
        const StartValues values = DrawStartValues(t);
        WriteParticle(particles, i, origin, direction, values, values.lifetime);
    }
}

void InitialModule::StartFromRecord(const ParticleMainSettings& settings, const ParticleRunState& state,
                                    ParticleBuffer& particles, const ParticleEmissionRecord& record)
{
    const Matrix4x4f identity;
    // Particles that move with the transform are born in local space, where the emitter is the
    // identity.
    const Matrix4x4f& emitter = settings.moveWithTransform ? identity : state.localToWorld;
    const float t = record.time / settings.lengthInSec;
    const Vector3f origin = emitter.GetPosition();
    const Vector3f direction = emitter.MultiplyVector3(Vector3f(0.0f, 0.0f, 1.0f));
    const size_t first = particles.Count();
    // A negative count is treated as zero instead of wrapping to a huge size.
    const size_t n = record.count > 0 ? size_t(record.count) : 0;
    // Room for all first, so the arrays grow once; the dead are cut off at the end.
    particles.Resize(first + n);
    // Survivors are packed from here on. The write index never passes first + k, so it stays
    // inside the resized arrays.
    size_t end = first;
    for (size_t k = 0; k < n; ++k)
    {
        const StartValues values = DrawStartValues(t);
        // Rate-emitted particles are spread over the interval, and the burst particles after them
        // all take the record's age. With age 0.1, accumulator 0.5 and gap 0.02, particle 0 is
        // 0.11 old and particle 2 is 0.15. The signed cast keeps the comparison from turning
        // unsigned.
        const float age = int64_t(k) < record.numContinuous
                              ? record.age + (float(k) + record.toEmitAccumulator) * record.gap
                              : record.age;
        const float remaining = values.lifetime - age;
        // A particle that died before the interval ended is dropped without taking its seed draw,
        // so it uses one random number instead of two. Exactly 0 remaining is still kept.
        if (remaining < 0.0f)
            continue;
        WriteParticle(particles, end, origin, direction, values, remaining);
        ++end;
    }
    particles.Resize(end);
}

void InitialModule::CheckConsistency()
{
    // Written so that NaN lands on the minimum.
    const float lifetime = startLifetime.scalar;
    // A scalar of 0 becomes 0.05, and NaN fails both comparisons and so ends there too.
    startLifetime.SetScalar(lifetime > kMaxStartLifetime
                                ? kMaxStartLifetime
                                : (lifetime >= kMinStartLifetime ? lifetime : kMinStartLifetime));
    startSize.SetScalar(NonNegative(startSize.scalar));
    maxNumParticles = std::max(maxNumParticles, 0);
}

template <class TransferFunction> void InitialModule::Transfer(TransferFunction& transfer)
{
    // This module cannot be switched off: the flag is set before the base class transfers it, so
    // true is written, and set again after reading, whatever the data said.
    enabled = true;
    ParticleSystemModule::Transfer(transfer);
    transfer.Transfer(startLifetime, "startLifetime");
    transfer.Transfer(startSpeed, "startSpeed");
    transfer.Transfer(startColor, "startColor");
    transfer.Transfer(startSize, "startSize");
    transfer.Transfer(startRotation, "startRotation");
    transfer.Transfer(gravityModifier, "gravityModifier");
    transfer.Transfer(inheritVelocity, "inheritVelocity");
    transfer.Transfer(maxNumParticles, "maxNumParticles");
    if (transfer.IsReading())
        enabled = true;
}

template void InitialModule::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);
template void InitialModule::Transfer<StreamedBinaryRead>(StreamedBinaryRead&);
template void InitialModule::Transfer<StreamedBinaryWrite>(StreamedBinaryWrite&);
template void InitialModule::Transfer<RemapPPtrTransfer>(RemapPPtrTransfer&);
