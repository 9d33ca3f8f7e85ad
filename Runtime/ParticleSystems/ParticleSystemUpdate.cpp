// One system's advance in time: preparation on the main thread, the update a job runs (speed, steps,
// start delay, emission, module passes, integration, death), bounds and completion.
#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/ParticleSystems/ParticleMath.h"
#include "Runtime/ParticleSystems/ParticleRandom.h"
#include "Runtime/ParticleSystems/ParticleSystem.h"
#include "Runtime/ParticleSystems/Rendering/ParticleSystemRenderer.h"
#include "Runtime/Player/Time/TimeManager.h"

namespace
{
const float kMaxStepWithoutFixedTime = 0.03f;
const float kMinStep = 0.00001f;
// Half the diagonal of a unit quad, so the bounds hold a particle of the largest start size.
const float kSizeMargin = 0.71f;

Transform* TransformOf(const ParticleSystem& system)
{
    Norvo::GameObject* gameObject = system.GetGameObject();
    return gameObject ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
}
} // namespace

float ParticleSystem::GetStepSize(float dt, bool fixedTimeStep)
{
    if (fixedTimeStep)
    {
        TimeManager* time = GetTimeManagerPtr();
        return time ? time->GetFixedDeltaTime() : 0.02f;
    }
    if (dt <= kMaxStepWithoutFixedTime)
        return dt;
    return dt / std::ceil(dt / kMaxStepWithoutFixedTime);
}

void ParticleSystem::SetMatricesFromTransform()
{
    Transform* transform = TransformOf(*this);
    if (!transform)
        return;
    m_State.localToWorld = transform->GetLocalToWorldMatrixNoScale();
    Matrix4x4f::Invert_General3D(m_State.localToWorld, m_State.worldToLocal);
    m_State.emitterScale = transform->GetLossyScale();
}

void ParticleSystem::PrepareUpdate(float dt, bool fixedTimeStep)
{
    const Vector3f previous = m_State.localToWorld.GetPosition();
    SetMatricesFromTransform();
    if (m_State.playing && dt > 0.0001f)
        m_State.emitterVelocity = m_Settings.moveWithTransform ? Vector3f(0.0f, 0.0f, 0.0f)
                                                               : (m_State.localToWorld.GetPosition() - previous) / dt;
    PrepareSubEmitters(dt, fixedTimeStep);
    if (m_CollisionModule->enabled)
        m_CollisionModule->AllocateAndCache(m_Settings, m_State);
    AppendStagedParticles();
    // Mesh particles turn about an axis of their own, which each takes at its birth: the array must be
    // there before the frame's first particles are born, not only once they are first drawn.
    Norvo::GameObject* gameObject = GetGameObject();
    const ParticleSystemRenderer* renderer =
        gameObject ? gameObject->QueryComponent<ParticleSystemRenderer>() : nullptr;
    if (renderer && renderer->m_RenderMode == kRenderModeMesh)
    {
        m_Particles.SetUsesAxisOfRotation();
        m_StagingParticles.SetUsesAxisOfRotation();
    }
    if (m_RotationModule->enabled || m_RotationBySpeedModule->enabled)
    {
        m_Particles.SetUsesRotationalSpeed();
        m_StagingParticles.SetUsesRotationalSpeed();
    }
    if (m_ExternalForcesModule->enabled)
        ExternalForcesModule::CacheWindZones(m_State);
}

void ParticleSystem::Update(ParticleBuffer& buffer, float dt, bool fixedTimeStep, bool useProcedural, int rayBudget)
{
    m_State.rayBudget = rayBudget;
    dt = std::max(m_Settings.speed, 0.0f) * dt;
    const float step = GetStepSize(dt, fixedTimeStep);
    // Also false for NaN.
    if (!(step >= kMinStep))
        return;
    if (m_State.playing)
    {
        m_State.accumulatedDt += dt;
        if (m_EmissionModule.type == EmissionModule::kEmissionDistance)
        {
            const float duration = m_Settings.lengthInSec;
            float toT = m_State.t + m_State.accumulatedDt;
            toT = m_Settings.looping ? std::fmod(toT, duration) : std::min(toT, duration);
            EmissionAmount emission;
            if (m_EmissionModule.enabled)
                emission = EmissionModule::Emit(m_State.emissionState, m_EmissionModule, m_State.emitterVelocity,
                                                m_State.t, toT, dt, duration);
            EmitParticles(buffer, toT, dt, emission.numContinuous, emission.amount, 0.0f);
        }
        AdvanceInSteps(buffer, step, useProcedural);
        if (useProcedural)
            RebuildFromRecords(buffer);
    }
    UpdateBounds();
}

void ParticleSystem::AdvanceInSteps(ParticleBuffer& buffer, float step, bool useProcedural)
{
    if (m_State.delayT > 0.0f)
    {
        const float d = m_State.delayT - m_State.accumulatedDt;
        m_State.accumulatedDt = std::max(0.0f, -d);
        m_State.delayT = std::max(0.0f, d);
    }
    if (!(m_State.accumulatedDt >= step))
        return;
    const float duration = m_Settings.lengthInSec;
    const double n = std::min(std::floor(static_cast<double>(m_State.accumulatedDt) / step),
                              static_cast<double>(kMaxStepsPerUpdate));
    int i = 0;
    do
    {
        const float fromT = m_State.t;
        UpdateTime(step);
        const float toT = m_State.t;
        const float remaining = static_cast<float>(n - 1.0 - static_cast<double>(i));
        if (!m_Settings.looping && toT >= duration)
        {
            m_State.needRestart = true;
            m_State.stopEmitting = true;
        }
        if (useProcedural)
            AgeEmissionRecords(step);
        else
            StepParticles(buffer, 0, step);
        if (m_EmissionModule.type != EmissionModule::kEmissionDistance && !m_State.stopEmitting)
        {
            EmissionAmount emission;
            if (m_EmissionModule.enabled)
                emission = EmissionModule::Emit(m_State.emissionState, m_EmissionModule, m_State.emitterVelocity, fromT,
                                                toT, step, duration);
            if (useProcedural)
                RecordEmission(toT, step, emission.numContinuous, emission.amount);
            else
                EmitParticles(buffer, toT, step, emission.numContinuous, emission.amount, remaining);
        }
        const float before = m_State.accumulatedDt;
        m_State.accumulatedDt -= step;
        AppendStagedParticles();
        // A frame time so large that a step no longer changes it would never be used up.
        if (!(m_State.accumulatedDt < before))
        {
            DropTime(m_State.accumulatedDt);
            m_State.accumulatedDt = 0.0f;
            break;
        }
        // The wind's spherical zones are tested against the bounds, so they follow the particles.
        if (!useProcedural && m_ExternalForcesModule->enabled && m_State.accumulatedDt >= step)
            UpdateBounds();
        ++i;
    } while (m_State.accumulatedDt >= step && i < kMaxStepsPerUpdate);
    // Past the step limit: what is left beyond the part of a step is dropped, not carried into the
    // next frame, where it would only pile up.
    if (m_State.accumulatedDt >= step)
    {
        const float kept = std::fmod(m_State.accumulatedDt, step);
        DropTime(m_State.accumulatedDt - kept);
        m_State.accumulatedDt = kept;
    }
}

void ParticleSystem::DropTime(float seconds)
{
    if (seconds > 0.0f)
        m_State.droppedTime += seconds;
}

void ParticleSystem::WarnOfDroppedTime()
{
    if (!(m_State.droppedTime > 0.0f))
        return;
    if (!m_State.droppedTimeWarned)
    {
        m_State.droppedTimeWarned = true;
        Norvo::GameObject* gameObject = GetGameObject();
        NORVO_WARNING_OBJECT(Format("Particle system '%s' was asked to simulate more steps at once than the engine "
                                    "runs (playback speed %g); %g s of its time were dropped.",
                                    gameObject ? gameObject->GetName() : "", m_Settings.speed,
                                    static_cast<double>(m_State.droppedTime))
                                 .c_str(),
                             GetInstanceID());
    }
    m_State.droppedTime = 0.0f;
}

void ParticleSystem::UpdateTime(float step)
{
    AgeSubEmitterCommands(step);
    m_State.t += step;
    const float duration = m_Settings.lengthInSec;
    if (m_Settings.looping)
    {
        if (m_State.t > duration)
        {
            m_State.t -= duration;
            m_State.numLoops += 1;
        }
    }
    else
    {
        m_State.t = std::min(m_State.t, duration);
    }
}

void ParticleSystem::StepParticles(ParticleBuffer& buffer, size_t first, float dt)
{
    if (ModulesReadNoLifetimes())
    {
        // The countdown can go first, and when no particle dies this step, the limit's pass moves them
        // too: the same values as the modules, the countdown, the deaths and the move in turn.
        // An angular speed every particle shares is written with the turn. A death copies the last
        // particle's stale speed into its slot, which is written over all the same.
        const bool anyDead = CountDownLifetimes(buffer, first, dt);
        const ModulePassResult result = RunModulesBeforeIntegration(buffer, first, buffer.Count(), dt, !anyDead, true);
        if (anyDead)
            RemoveDead(buffer, first);
        if (!result.turned)
            MoveParticles(buffer, first, dt, !result.moved, result.spinLeft ? &result.spin : nullptr);
    }
    else
    {
        RunModulesBeforeIntegration(buffer, first, buffer.Count(), dt);
        Integrate(buffer, first, dt);
    }
    if (m_SubModule->enabled)
        SubModule::UpdateBirth(*this, m_State, buffer, first, buffer.Count(), dt);
    if (m_CollisionModule->enabled)
        m_CollisionModule->Update(*this, m_State, buffer, first, dt);
}

bool ParticleSystem::ModulesReadNoLifetimes() const
{
    // Constant velocity, force and spin, and a limit of one speed, read no ages; wind and rotation by
    // speed never do.
    Vector3f unused;
    return (!m_RotationModule->enabled || m_RotationModule->curve.minMaxState == kMMCScalar) &&
           (!m_VelocityModule->enabled || m_VelocityModule->GetConstantVelocity(m_Settings, m_State, unused)) &&
           (!m_ForceModule->enabled || m_ForceModule->GetConstantStep(m_Settings, m_State, 0.0f, unused)) &&
           (!m_ClampVelocityModule->enabled || m_ClampVelocityModule->SetsAnimatedInItsPass());
}

ParticleSystem::ModulePassResult ParticleSystem::RunModulesBeforeIntegration(ParticleBuffer& buffer, size_t first,
                                                                             size_t end, float dt, bool integrate,
                                                                             bool leaveSpin)
{
    // Constant velocity and angular speed modules become the start values the initial module writes:
    // every particle gets the same sums as before ((0 + v), (0 + a) + b), with passes over the
    // particles saved. The modules between them touch neither array.
    Vector3f constantVelocity;
    const bool velocityAtStart =
        m_VelocityModule->enabled && m_VelocityModule->GetConstantVelocity(m_Settings, m_State, constantVelocity);
    const Vector3f zero(0.0f, 0.0f, 0.0f);
    const bool spinAtStart = m_RotationModule->enabled && m_RotationModule->curve.minMaxState == kMMCScalar;
    const bool bySpeedAtStart = (spinAtStart || !m_RotationModule->enabled) && m_RotationBySpeedModule->enabled &&
                                m_RotationBySpeedModule->curve.minMaxState == kMMCScalar;
    float spin = 0.0f;
    if (spinAtStart)
        spin = spin + m_RotationModule->curve.scalar;
    if (bySpeedAtStart)
        spin = spin + m_RotationBySpeedModule->curve.scalar;
    const Vector3f animatedStart = velocityAtStart ? zero + constantVelocity : zero;
    // A constant velocity is set in the limit's pass when nothing between reads the animated velocity
    // (rotation reads ages, force and wind only velocity and position).
    const bool animatedInLimit =
        velocityAtStart && m_ClampVelocityModule->enabled && m_ClampVelocityModule->SetsAnimatedInItsPass();
    // Nothing reads the angular speeds before the integration when both rotation modules are at the start.
    const bool spinShared = (!m_RotationModule->enabled || spinAtStart) &&
                            (!m_RotationBySpeedModule->enabled || bySpeedAtStart) && buffer.UsesRotationalSpeed();
    ModulePassResult result;
    result.spinLeft = leaveSpin && spinShared;
    result.spin = spin;
    m_InitialModule.Update(m_Settings, m_State, buffer, first, end, dt, animatedStart, spin, !animatedInLimit,
                           !result.spinLeft);
    if (m_RotationModule->enabled && !spinAtStart)
        m_RotationModule->Update(buffer, first, end);
    if (m_VelocityModule->enabled && !velocityAtStart)
        m_VelocityModule->Update(m_Settings, m_State, buffer, first, end);
    // Steps the same for every particle go into the limit's pass, in module order: a constant force's,
    // then each directional wind zone's (when no spherical zone reaches the bounds); the same additions,
    // then the limit. The force goes in only when the wind does too, as it is added before the wind.
    const int kMaxSteps = 4;
    Vector3f steps[kMaxSteps];
    int windSteps = 0;
    const bool limit = m_ClampVelocityModule->enabled;
    const bool windIntoLimit =
        limit && m_ExternalForcesModule->enabled &&
        m_ExternalForcesModule->GetConstantSteps(m_Settings, m_State, dt, steps + 1, kMaxSteps - 1, windSteps);
    const bool noWind = !m_ExternalForcesModule->enabled || windIntoLimit;
    const bool forceIntoLimit =
        limit && m_ForceModule->enabled && noWind && m_ForceModule->GetConstantStep(m_Settings, m_State, dt, steps[0]);
    if (m_ForceModule->enabled && !forceIntoLimit)
        m_ForceModule->Update(m_Settings, m_State, buffer, first, end, dt);
    if (m_ExternalForcesModule->enabled && !windIntoLimit)
        m_ExternalForcesModule->Update(m_Settings, m_State, buffer, first, end, dt);
    const Vector3f* added = forceIntoLimit ? steps : steps + 1;
    const int addedCount = (forceIntoLimit ? 1 : 0) + (windIntoLimit ? windSteps : 0);
    // Rotation by speed, after the limit, writes only angular speeds: the limit's pass may move the
    // particles, and turn them by a shared angular speed that nothing after it changes.
    SharedSpin turn;
    turn.rotation = buffer.rotation.data() + first;
    turn.speed = buffer.UsesRotationalSpeed() ? buffer.rotationalSpeed.data() + first : nullptr;
    turn.value = spin;
    const bool turnInLimit = integrate && result.spinLeft;
    if (limit)
        result.moved =
            m_ClampVelocityModule->Update(m_Settings, m_State, buffer, first, end, addedCount > 0 ? added : nullptr,
                                          animatedInLimit ? &animatedStart : nullptr, integrate ? &dt : nullptr,
                                          addedCount, turnInLimit ? &turn : nullptr);
    result.turned = result.moved && turnInLimit;
    if (m_RotationBySpeedModule->enabled && !bySpeedAtStart)
        m_RotationBySpeedModule->Update(buffer, first, end);
    return result;
}

void ParticleSystem::Integrate(ParticleBuffer& buffer, size_t first, float dt)
{
    if (CountDownLifetimes(buffer, first, dt))
        RemoveDead(buffer, first);
    MoveParticles(buffer, first, dt, true);
}

bool ParticleSystem::CountDownLifetimes(ParticleBuffer& buffer, size_t first, float dt)
{
    // One pass the compiler widens; the dead are removed after. A particle moved into a dead one's slot
    // has been counted down already, so each still loses dt exactly once. Nothing a death triggers reads
    // another particle's lifetime.
    float* lifetime = buffer.lifetime.data();
    const size_t count = buffer.Count();
    int anyDead = 0;
    for (size_t i = first; i < count; ++i)
    {
        lifetime[i] -= dt;
        anyDead |= lifetime[i] < 0.0f;
    }
    return anyDead != 0;
}

void ParticleSystem::RemoveDead(ParticleBuffer& buffer, size_t first)
{
    for (size_t i = first; i < buffer.Count();)
    {
        if (buffer.lifetime[i] < 0.0f)
            KillParticle(buffer, i);
        else
            ++i;
    }
}

void ParticleSystem::MoveParticles(ParticleBuffer& buffer, size_t first, float dt, bool positions, const float* spin)
{
    const size_t count = buffer.Count();
    if (positions)
    {
        Vector3f* position = buffer.position.data();
        const Vector3f* velocity = buffer.velocity.data();
        const Vector3f* animated = buffer.animatedVelocity.data();
        for (size_t i = first; i < count; ++i)
        {
            position[i].x += (velocity[i].x + animated[i].x) * dt;
            position[i].y += (velocity[i].y + animated[i].y) * dt;
            position[i].z += (velocity[i].z + animated[i].z) * dt;
        }
    }
    if (!buffer.UsesRotationalSpeed())
        return;
    float* rotation = buffer.rotation.data();
    float* speed = buffer.rotationalSpeed.data();
    if (spin)
    {
        const float shared = *spin;
        for (size_t i = first; i < count; ++i)
        {
            speed[i] = shared;
            rotation[i] += shared * dt;
        }
        return;
    }
    for (size_t i = first; i < count; ++i)
        rotation[i] += speed[i] * dt;
}

void ParticleSystem::KillParticle(ParticleBuffer& buffer, size_t i)
{
    TriggerDeath(buffer, i);
    buffer.RemoveParticle(i);
}

void ParticleSystem::EmitParticles(ParticleBuffer& buffer, float t, float dt, int numContinuous, int64_t amount,
                                   float offset)
{
    if (amount <= 0)
        return;
    // 64-bit and clamped: a negative maximum or a huge script count must not resize wildly.
    const int64_t from = static_cast<int64_t>(buffer.Count());
    const int64_t maximum = std::max<int64_t>(m_InitialModule.maxNumParticles, 0);
    const int64_t newCount = std::min(maximum, from + amount);
    buffer.Resize(static_cast<size_t>(newCount));
    const size_t first = static_cast<size_t>(std::min(newCount, from));
    const Matrix4x4f emitter = m_Settings.moveWithTransform ? Matrix4x4f() : m_State.localToWorld;
    InitialiseNewParticles(buffer, first, t, dt, numContinuous, offset, emitter);
}

void ParticleSystem::InitialiseNewParticles(ParticleBuffer& buffer, size_t first, float t, float dt, int numContinuous,
                                            float offset, const Matrix4x4f& emitter)
{
    m_InitialModule.Start(m_Settings, buffer, emitter, first, t);
    if (m_ShapeModule.enabled)
        m_ShapeModule.Start(m_Settings, m_State, buffer, emitter, first);

    const float nt = t / m_Settings.lengthInSec;
    const Vector3f inherited = m_State.emitterVelocity * m_InitialModule.inheritVelocity;
    for (size_t i = first; i < buffer.Count(); ++i)
    {
        const float r = GenerateRandom(buffer.randomSeed[i], InitialModule::kStartSpeedRandomOffset);
        buffer.velocity[i] = buffer.velocity[i] * m_InitialModule.startSpeed.Evaluate(nt, r) + inherited;
    }

    const EmissionProgress& progress = m_State.emissionState;
    size_t k = 0;
    for (size_t i = first; i < buffer.Count();)
    {
        float f = 0.0f;
        if (k < static_cast<size_t>(std::max(numContinuous, 0)))
            f = std::min(
                std::max((static_cast<float>(k) + progress.toEmitAccumulator) * progress.particleSpacing, 0.0f), 1.0f);
        const float age = f * dt;
        RunModulesBeforeIntegration(buffer, i, i + 1, age);
        buffer.position[i] = buffer.position[i] - m_State.emitterVelocity * ((f + offset) * dt);
        buffer.lifetime[i] -= age;
        if (buffer.lifetime[i] < 0.0f)
        {
            // The particle moved into slot i is new too and takes the same k.
            KillParticle(buffer, i);
            continue;
        }
        buffer.position[i] = buffer.position[i] + (buffer.velocity[i] + buffer.animatedVelocity[i]) * age;
        if (buffer.UsesRotationalSpeed())
            buffer.rotation[i] += buffer.rotationalSpeed[i] * age;
        if (m_SubModule->enabled)
            SubModule::UpdateBirth(*this, m_State, buffer, i, i + 1, age);
        ++i;
        ++k;
    }
}

void ParticleSystem::UpdateBounds()
{
    const size_t count = m_Particles.Count();
    if (count == 0)
    {
        m_State.boundsMin = m_State.boundsMax = Vector3f(0.0f, 0.0f, 0.0f);
        return;
    }
    const float inf = std::numeric_limits<float>::infinity();
    Vector3f low(inf, inf, inf), high(-inf, -inf, -inf);
    if (IsProcedural())
        CalculateProceduralBounds(low, high);
    else
        GrowBounds(m_Particles.position.data(), count, low, high);
    float sizeLow, sizeHigh;
    m_InitialModule.startSize.FindMinMax(sizeLow, sizeHigh);
    const float margin = std::max(sizeHigh * kSizeMargin, m_State.maxSize);
    const Vector3f extra(margin, margin, margin);
    m_State.boundsMin = low - extra;
    m_State.boundsMax = high + extra;
}

void ParticleSystem::FinishUpdate()
{
    WarnOfDroppedTime();
    ExternalForcesModule::FreeWindZones(m_State);
    ReplaySubEmissions();
    FreeSubEmitters();
    CollisionModule::FreeCache(m_State);
    AppendStagedParticles();
    Norvo::GameObject* gameObject = GetGameObject();
    if (ParticleSystemRenderer* renderer = gameObject ? gameObject->QueryComponent<ParticleSystemRenderer>() : nullptr)
    {
        AABB box;
        renderer->MergeChildBounds(*this, box, true);
        renderer->SetLocalAABB(box);
    }
}

void ParticleSystem::UpdateImmediate(float dt, bool fixedTimeStep, bool useProcedural)
{
    m_State.recordSubEmits = false;
    PrepareUpdate(dt, fixedTimeStep);
    Update(m_Particles, dt, fixedTimeStep, useProcedural, 0);
    FinishUpdate();
}

void ParticleSystem::AppendStagedParticles()
{
    const size_t staged = m_StagingParticles.Count();
    if (staged == 0)
        return;
    const size_t at = m_Particles.Count();
    m_Particles.Resize(at + staged);
    for (size_t i = 0; i < staged; ++i)
    {
        const size_t j = at + i;
        m_Particles.position[j] = m_StagingParticles.position[i];
        m_Particles.velocity[j] = m_StagingParticles.velocity[i];
        m_Particles.animatedVelocity[j] = m_StagingParticles.animatedVelocity[i];
        m_Particles.rotation[j] = m_StagingParticles.rotation[i];
        if (m_Particles.UsesRotationalSpeed())
            m_Particles.rotationalSpeed[j] =
                m_StagingParticles.UsesRotationalSpeed() ? m_StagingParticles.rotationalSpeed[i] : 0.0f;
        m_Particles.size[j] = m_StagingParticles.size[i];
        m_Particles.color[j] = m_StagingParticles.color[i];
        m_Particles.randomSeed[j] = m_StagingParticles.randomSeed[i];
        m_Particles.lifetime[j] = m_StagingParticles.lifetime[i];
        m_Particles.startLifetime[j] = m_StagingParticles.startLifetime[i];
        if (m_Particles.UsesAxisOfRotation())
            m_Particles.axisOfRotation[j] = m_StagingParticles.UsesAxisOfRotation()
                                                ? m_StagingParticles.axisOfRotation[i]
                                                : Vector3f(0.0f, 1.0f, 0.0f);
        for (int a = 0; a < m_Particles.GetNumEmitAccumulators(); ++a)
            m_Particles.emitAccumulator[a][j] =
                a < m_StagingParticles.GetNumEmitAccumulators() ? m_StagingParticles.emitAccumulator[a][i] : 0.0f;
    }
    m_StagingParticles.Clear();
}
