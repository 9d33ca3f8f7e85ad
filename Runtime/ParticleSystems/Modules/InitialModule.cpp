#include "Runtime/ParticleSystems/Modules/InitialModule.h"

#include <algorithm>

#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/ParticleSystems/MinMaxCurveTransfer.h"
#include "Runtime/ParticleSystems/MinMaxGradientTransfer.h"
#include "Runtime/ParticleSystems/ParticleBuffer.h"
#include "Runtime/ParticleSystems/ParticleMath.h"
#include "Runtime/ParticleSystems/ParticleRandom.h"
#include "Runtime/ParticleSystems/ParticleRandomSeeds.h"
#include "Runtime/ParticleSystems/ParticleSystemState.h"

namespace
{
const float kMinStartLifetime = 0.05f;
const float kMaxStartLifetime = 100000.0f;

} // namespace

InitialModule::InitialModule() : ParticleSystemModule(true) {}

void InitialModule::ResetSeed(const ParticleMainSettings& settings)
{
    random.SetSeed(PickParticleSeed(settings.randomSeed));
}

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
                           ParticleBuffer& particles, size_t first, size_t end, float dt) const
{
    const Vector3f delta = GetGravity(settings, state) * dt;
    if (SqrMagnitude(delta) >= 1e-8f)
        for (size_t i = first; i < end; ++i)
            particles.velocity[i] = particles.velocity[i] + delta;
    std::fill(particles.animatedVelocity.begin() + first, particles.animatedVelocity.begin() + end,
              Vector3f(0.0f, 0.0f, 0.0f));
    if (particles.UsesRotationalSpeed())
        std::fill(particles.rotationalSpeed.begin() + first, particles.rotationalSpeed.begin() + end, 0.0f);
}

void InitialModule::Start(const ParticleMainSettings& settings, ParticleBuffer& particles, const Matrix4x4f& emitter,
                          size_t first, float time)
{
    const float t = time / settings.lengthInSec;
    const Vector3f origin = emitter.GetPosition();
    const Vector3f direction = emitter.MultiplyVector3(Vector3f(0.0f, 0.0f, 1.0f));
    const size_t count = particles.Count();
    for (size_t i = first; i < count; ++i)
    {
        const uint32_t draw = random.Get();
        const float r = Rand::ToFloat(draw);
        particles.color[i] = startColor.Evaluate(t, RandomByteOfDraw(draw));
        particles.size[i] = NonNegative(startSize.Evaluate(t, r));
        const float lifetime = NonNegative(startLifetime.Evaluate(t, r));
        particles.rotation[i] = startRotation.Evaluate(t, r);
        particles.position[i] = origin;
        particles.velocity[i] = direction;
        particles.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
        particles.lifetime[i] = particles.startLifetime[i] = lifetime;
        if (particles.UsesRotationalSpeed())
            particles.rotationalSpeed[i] = 0.0f;
        if (particles.UsesAxisOfRotation())
            particles.axisOfRotation[i] = Vector3f(0.0f, 0.0f, 1.0f);
        for (int k = 0; k < particles.GetNumEmitAccumulators(); ++k)
            particles.emitAccumulator[k][i] = 0.0f;
        particles.randomSeed[i] = random.Get();
    }
}

void InitialModule::CheckConsistency()
{
    // Written so that NaN lands on the minimum.
    const float lifetime = startLifetime.scalar;
    startLifetime.SetScalar(lifetime > kMaxStartLifetime
                                ? kMaxStartLifetime
                                : (lifetime >= kMinStartLifetime ? lifetime : kMinStartLifetime));
    startSize.SetScalar(NonNegative(startSize.scalar));
    maxNumParticles = std::max(maxNumParticles, 0);
}

template <class TransferFunction> void InitialModule::Transfer(TransferFunction& transfer)
{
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
