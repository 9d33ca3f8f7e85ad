/*
 * Drives a particle system through its play states and loads its settings and modules. The states
 * rest on three flags that Play, Stop, Pause, Clear and Simulate share: playing, needRestart (the
 * next Play begins at time 0) and stopEmitting (Clear ends playback). A restarting Simulate clears
 * the system, plays it, lets Prewarm choose how much history to run, and ends paused. Culling
 * builds on this: a procedural system drops its particles when it goes out of sight and is
 * simulated again from the start when it returns. Work that touches particles or modules must not
 * overlap the system's update job, so teardown and the mesh handlers call SyncJobs first.
 */
#include "Runtime/ParticleSystems/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/ParticleSystems/ParticleRecord.h"
#include "Runtime/ParticleSystems/Rendering/ParticleSystemRenderer.h"
#include "Runtime/Player/Components/AddComponent.h"
#include "Runtime/Player/Time/TimeManager.h"

NORVO_IMPLEMENT_OBJECT_CLASS(ParticleSystem)

namespace
{
const char kPrewarmPrecisionMessage[] = "Precision issue while prewarming particle system - 'Duration' or 'Start "
                                        "Lifetime' is likely a too large value.";

float FixedDeltaTime()
{
    TimeManager* time = GetTimeManagerPtr();
    return time ? time->GetFixedDeltaTime() : 0.02f;
}

double CurrentTime()
{
    TimeManager* time = GetTimeManagerPtr();
    return time ? time->GetCurTime() : 0.0;
}

} // namespace

ParticleSystem::ParticleSystem(MemLabel label)
    : Component(label), m_ShapeModule(this), m_SizeModule(new SizeModule), m_RotationModule(new RotationModule),
      m_ColorModule(new ColorModule), m_UVModule(new UVModule), m_VelocityModule(new VelocityModule),
      m_ForceModule(new ForceModule), m_ExternalForcesModule(new ExternalForcesModule),
      m_ClampVelocityModule(new ClampVelocityModule), m_SizeBySpeedModule(new SizeBySpeedModule),
      m_RotationBySpeedModule(new RotationBySpeedModule), m_ColorBySpeedModule(new ColorBySpeedModule),
      m_CollisionModule(new CollisionModule), m_SubModule(new SubModule)
{
}

ParticleSystem::~ParticleSystem()
{
    // A listed system may still have a job in flight; the list must never hold a dead system.
    if (IsListed())
    {
        // The wait comes before the removal, and both before the modules are freed, because the
        // job works on this system's buffers and modules.
        SyncJobs();
        RemoveFromManager();
    }
    m_SizeModule.reset();
    m_RotationModule.reset();
    m_ColorModule.reset();
    m_UVModule.reset();
    m_VelocityModule.reset();
    m_ForceModule.reset();
    m_ExternalForcesModule.reset();
    m_ClampVelocityModule.reset();
    m_SizeBySpeedModule.reset();
    m_RotationBySpeedModule.reset();
    m_ColorBySpeedModule.reset();
    m_CollisionModule.reset();
    m_SubModule.reset();
}

void ParticleMainSettings::CheckConsistency()
{
    // The comparisons are written so that NaN fails them and takes the lower limit: a NaN length
    // becomes 0.1, a NaN delay or speed 0. The length therefore stays in 0.1 to 100000, and
    // Prewarm can divide by it.
    lengthInSec = lengthInSec > 100000.0f ? 100000.0f : (lengthInSec >= 0.1f ? lengthInSec : 0.1f);
    startDelay = startDelay > 0.0f ? startDelay : 0.0f;
    speed = speed > 0.0f ? speed : 0.0f;
}

template <class TransferFunction> void ParticleMainSettings::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(lengthInSec, "lengthInSec");
    transfer.Transfer(startDelay, "startDelay");
    transfer.Transfer(speed, "speed");
    transfer.Transfer(randomSeed, "randomSeed");
    transfer.Transfer(looping, "looping");
    transfer.Transfer(prewarm, "prewarm");
    transfer.Transfer(playOnAwake, "playOnAwake");
    transfer.Transfer(moveWithTransform, "moveWithTransform");
    transfer.Align();
}

// Serves reading and writing alike. When reading, a module that has a consistency check is clamped
// right after its own data arrives, so out-of-range values from a file do not reach the
// simulation.
template <class TransferFunction> void ParticleSystem::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    m_Settings.Transfer(transfer);
    const bool reading = transfer.IsReading();
    if (reading)
        m_Settings.CheckConsistency();
    transfer.Transfer(m_InitialModule, "InitialModule");
    if (reading)
        m_InitialModule.CheckConsistency();
    transfer.Transfer(m_ShapeModule, "ShapeModule");
    if (reading)
        m_ShapeModule.CheckConsistency();
    transfer.Transfer(m_EmissionModule, "EmissionModule");
    if (reading)
        m_EmissionModule.CheckConsistency();
    transfer.Transfer(*m_SizeModule, "SizeModule");
    transfer.Transfer(*m_RotationModule, "RotationModule");
    transfer.Transfer(*m_ColorModule, "ColorModule");
    transfer.Transfer(*m_UVModule, "UVModule");
    if (reading)
        m_UVModule->CheckConsistency();
    transfer.Transfer(*m_VelocityModule, "VelocityModule");
    transfer.Transfer(*m_ForceModule, "ForceModule");
    transfer.Transfer(*m_ExternalForcesModule, "ExternalForcesModule");
    transfer.Transfer(*m_ClampVelocityModule, "ClampVelocityModule");
    if (reading)
        m_ClampVelocityModule->CheckConsistency();
    transfer.Transfer(*m_SizeBySpeedModule, "SizeBySpeedModule");
    if (reading)
        m_SizeBySpeedModule->CheckConsistency();
    transfer.Transfer(*m_RotationBySpeedModule, "RotationBySpeedModule");
    if (reading)
        m_RotationBySpeedModule->CheckConsistency();
    transfer.Transfer(*m_ColorBySpeedModule, "ColorBySpeedModule");
    if (reading)
        m_ColorBySpeedModule->CheckConsistency();
    transfer.Transfer(*m_CollisionModule, "CollisionModule");
    if (reading)
        m_CollisionModule->CheckConsistency();
    transfer.Transfer(*m_SubModule, "SubModule");
    if (reading)
    {
        // This has to wait until the modules are read, as the answer depends on their settings.
        // The closed form then stays off until a restart in Play or an activating AwakeFromLoad
        // clears the flag, since particles already alive were made under the old settings.
        m_State.supportsProcedural = ComputeProceduralSupport();
        m_State.invalidateProcedural = true;
    }
}

NORVO_IMPLEMENT_TRANSFER(ParticleSystem)

bool ParticleSystem::IsGameObjectActive() const
{
    Norvo::GameObject* gameObject = GetGameObject();
    return gameObject && gameObject->IsActive();
}

void ParticleSystem::ResetSeeds()
{
    m_InitialModule.ResetSeed(m_Settings);
    m_ShapeModule.ResetSeed(m_Settings);
}

namespace
{
// A mesh may change while the frame's update jobs read the shape's cache (from a LateUpdate script),
// so they are waited for first.
void OnShapeMeshModified(Object* receiver, int, MessagePayload&)
{
    ParticleSystem::SyncJobs();
    static_cast<ParticleSystem*>(receiver)->GetShapeModule().RebuildMeshCache();
}

void OnShapeMeshDeleted(Object* receiver, int, MessagePayload&)
{
    ParticleSystem::SyncJobs();
    static_cast<ParticleSystem*>(receiver)->GetShapeModule().DidDeleteMesh();
}
} // namespace

// The handlers are registered for this class ID, which is what makes their static_cast of the
// receiver valid.
void ParticleSystem::InitializeClass()
{
    RegisterMessageHandler(kClassID, Messages::kDidModifyMesh, &OnShapeMeshModified, 0);
    RegisterMessageHandler(kClassID, Messages::kDidModifyMeshDelete, &OnShapeMeshDeleted, 0);
}

void ParticleSystem::Reset()
{
    Super::Reset();
    Norvo::GameObject* gameObject = GetGameObject();
    // An existing renderer is kept with its materials. If adding one fails, the error is logged
    // and the system stays without a renderer.
    if (!gameObject || gameObject->QueryComponent<ParticleSystemRenderer>())
        return;
    std::string error;
    Norvo::Component* added = Norvo::AddComponent(*gameObject, ClassID::kParticleSystemRenderer, nullptr, &error);
    if (!added)
    {
        ReportLogMessage(error.c_str(), 0, "", __LINE__, kLogModeLog, GetInstanceID());
        return;
    }
    auto* renderer = static_cast<ParticleSystemRenderer*>(added);
    // The slot must exist before it is written; slot 0 then holds a null material reference.
    if (renderer->GetMaterialCount() < 1)
        renderer->SetMaterialCount(1);
    renderer->SetMaterial(PPtr<Norvo::Material>(), 0);
}

void ParticleSystem::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    m_InitialModule.ResetSeed(m_Settings);
    m_ShapeModule.AwakeFromLoad(m_Settings);
    // Seeds and the shape's cache are set up in either case, but matrices, playback and listing
    // wait for an activating load on an active game object.
    if (!GetGameObject() || mode == kDefaultAwakeFromLoad || !IsGameObjectActive())
        return;
    SetMatricesFromTransform();
    m_State.maxSize = 0.0f;
    m_State.invalidateProcedural = false;
    // Mode 16 is the awake path that must not play on awake.
    if (IsPlayModeActive() && m_Settings.playOnAwake && static_cast<int>(mode) != 16)
        Play(true);
    if (m_Particles.Count() != 0 || m_State.playing)
        AddToManager();
}

void ParticleSystem::Deactivate(int mode)
{
    Super::Deactivate(mode);
    SyncJobs();
    // Both flags are set before Clear, which ends playback when stopEmitting is set. The next Play
    // after reactivation then starts at time 0.
    m_State.needRestart = true;
    m_State.stopEmitting = true;
    Clear(false);
    RemoveFromManager();
}

void ParticleSystem::Play(bool autoPrewarm)
{
    if (!IsGameObjectActive())
        return;
    // A sub-emitter skips the start delay, the prewarm and the clock reset below, and a second
    // call while it plays changes nothing.
    if (m_State.isSubEmitter)
    {
        if (m_State.playing)
            return;
        m_State.playing = true;
        m_State.needRestart = true;
        AddToManager();
        return;
    }
    m_State.stopEmitting = false;
    m_State.playing = true;
    // A paused system has needRestart false, so it skips this block and goes on with its clock and
    // emission carry.
    if (m_State.needRestart)
    {
        // Prewarm replaces the start delay. AutoPrewarm comes back here through Simulate with
        // autoPrewarm false, which keeps the two from calling each other without end.
        if (!m_Settings.prewarm)
            m_State.delayT = m_Settings.startDelay;
        else if (autoPrewarm)
            AutoPrewarm();
        // Set again because Simulate, run by AutoPrewarm, leaves the system paused.
        m_State.playing = true;
        m_State.t = 0.0f;
        m_State.numLoops = 0;
        m_State.invalidateProcedural = false;
        m_State.accumulatedDt = 0.0f;
        m_State.emissionState = EmissionProgress();
    }
    // An unseen procedural system is not listed; Cull notes the time instead. stopEmitting is
    // false by now, so the Clear inside Cull leaves playing set, which OnBecameVisible needs to
    // catch up.
    if (m_State.culled && IsProcedural())
    {
        Cull();
        return;
    }
    AddToManager();
}

void ParticleSystem::Stop()
{
    // The playing flag is left alone so that living particles go on moving, while the next Play
    // begins again at time 0.
    m_State.needRestart = true;
    m_State.stopEmitting = true;
}

void ParticleSystem::Pause()
{
    m_State.playing = false;
    m_State.needRestart = false;
    RemoveFromManager();
}

bool ParticleSystem::IsAlive() const
{
    // A paused system counts as alive even with no particles, because needRestart is false.
    return m_State.playing || !m_State.needRestart || m_Particles.Count() != 0;
}

void ParticleSystem::Clear(bool updateBounds)
{
    m_Particles.Clear();
    // The emission records go with the particles; otherwise RebuildFromRecords could bring the
    // cleared particles back.
    m_State.emissionRecords.clear();
    m_StagingParticles.Clear();
    if (m_State.stopEmitting)
    {
        m_State.playing = false;
        RemoveFromManager();
    }
    if (updateBounds)
    {
        UpdateBounds();
        FinishUpdate();
    }
}

void ParticleSystem::AutoPrewarm()
{
    if (m_Settings.prewarm && m_Settings.looping)
        Simulate(0.0f, true);
}

void ParticleSystem::Simulate(float t, bool restart)
{
    // Without a restart the time is stepped, not computed in closed form, from whatever state the
    // system is in.
    if (!restart)
    {
        m_State.playing = true;
        UpdateImmediate(t, true, false);
    }
    else
    {
        ResetSeeds();
        // Clear needs stopEmitting to end the current playback, and Play needs needRestart to
        // reset the clock and carry; Play then takes stopEmitting back.
        m_State.needRestart = true;
        m_State.stopEmitting = true;
        Clear(true);
        Play(false);
        // The start delay uses up t first. With a delay of 2 and t = 5, delay is -3, so delayT
        // becomes 0 and 3 seconds are simulated; with t = 1, one second of delay remains and the
        // simulated time is 0.
        const float delay = m_State.delayT - t;
        m_State.delayT = std::max(0.0f, delay);
        float simulationTime = std::max(0.0f, -delay);
        // The argument is passed both by value and as the result, so x keeps the requested time
        // while simulationTime is overwritten.
        if (!Prewarm(simulationTime, simulationTime))
        {
            m_State.needRestart = true;
            m_State.stopEmitting = true;
            Clear(true);
            return;
        }
        UpdateImmediate(simulationTime, true, IsProcedural());
    }
    // These flags mean paused, so a later Play resumes from the simulated moment.
    m_State.playing = false;
    m_State.needRestart = false;
    RemoveFromManager();
}

bool ParticleSystem::Prewarm(float x, float& simulationTime)
{
    const float fixedDt = FixedDeltaTime();
    const float duration = m_Settings.lengthInSec;
    float lowLifetime, maxLifetime;
    m_InitialModule.startLifetime.FindMinMax(lowLifetime, maxLifetime);
    // The last particle can be emitted at the end of the duration and live for maxLifetime: with 5
    // and 2 seconds, nothing is left at x = 8.
    if (!m_Settings.looping && duration + maxLifetime < x)
        return false;

    // The longest chain of sub-emitters below this system sets how far back the prewarm starts, so that
    // particles its sub-emitters spawned late in their parents' lives are there at the first frame too.
    const float subLife = m_SubModule->enabled ? LongestSubEmitterLifetime(maxLifetime) : 0.0f;
    const float life = std::max(maxLifetime, subLife);
    // Simulating only the last life seconds is enough, as older particles are dead by x. The
    // remainder r goes to the simulated part so that the skipped part is whole fixed steps: x =
    // 10.01, a step of 0.02 and a life of 2 give s = 2.01 and skip = 8.
    const float r = fixedDt > 0.0f ? std::fmod(x, fixedDt) : 0.0f;
    float s = life + r;
    float skip = x - life - r;
    if (!m_Settings.looping)
    {
        // A system that does not loop has no time before 0, so the simulated part is cut to x and
        // nothing is skipped.
        s = std::min(s, x);
        if (skip < 0.0f)
            skip = 0.0f;
    }
    const float sign = skip < 0.0f ? -1.0f : 1.0f;
    const float span = std::fabs(skip);
    // The same as adding the duration until skip is not negative, without a loop as long as skip.
    if (skip < 0.0f)
    {
        // A looping system may start before time 0, in an earlier loop. With x = 0, a life of 2
        // and a duration of 5, skip goes from -2 to 3, and the 2 simulated seconds end on the loop
        // boundary. A skip of exactly -5 gives 5, which the next test folds to 0.
        skip = std::fmod(skip, duration) + duration;
        if (skip >= duration)
            skip -= duration;
    }
    m_State.t = std::fmod(skip, duration);

    // At large times adding a step no longer changes a float: near 1048576 neighbours are 0.125
    // apart, so 0.02 is lost and the loop below would not advance. The negated form also rejects
    // NaN and a fixed step of 0.
    if (!(skip + fixedDt > skip) || !((skip + span) + fixedDt > skip + span))
    {
        ReportLogMessage(kPrewarmPrecisionMessage, 0, "", __LINE__, kLogModeError, GetInstanceID());
        return false;
    }

    float accumulator = 0.0f;
    if (m_EmissionModule.enabled && span + skip > skip + 0.0001f)
    {
        // These windows run the emission over span seconds just to learn the fraction it carries
        // over; their particles are not created.
        EmissionProgress progress;
        const Vector3f still(0.0f, 0.0f, 0.0f);
        float f = skip;
        for (int windows = 0; f + fixedDt + 0.0001f < skip + span; f += fixedDt, ++windows)
        {
            if (windows == kMaxPrewarmEmissionWindows)
            {
                DropTime(skip + span - f);
                break;
            }
            EmissionModule::Emit(progress, m_EmissionModule, still, f, f + fixedDt, fixedDt, duration);
        }
        accumulator = progress.toEmitAccumulator;
    }
    // When the start lies before time 0 the fraction is mirrored: an accumulator of 0.3 gives a
    // carry of 0.7001, otherwise 0.3001.
    m_State.emissionState.toEmitAccumulator = (sign > 0.0f ? accumulator : 1.0f - accumulator) + 0.0001f;
    simulationTime = s;
    return true;
}

void ParticleSystem::StartPlayingWithoutEmission()
{
    if (!IsGameObjectActive())
        return;
    // A system that already plays keeps its rate emission.
    if (!m_State.playing)
    {
        m_State.playing = true;
        m_State.stopEmitting = true;
    }
    AddToManager();
}

void ParticleSystem::EmitCount(int64_t n)
{
    if (n <= 0)
        return;
    StartPlayingWithoutEmission();
    // The particles must appear at the current transform, but the matrices in the state belong to
    // the last update, so they are put back after the emission.
    const Matrix4x4f localToWorld = m_State.localToWorld;
    const Matrix4x4f worldToLocal = m_State.worldToLocal;
    const Vector3f emitterScale = m_State.emitterScale;
    SetMatricesFromTransform();
    EmitParticles(m_Particles, m_State.t, 0.0f, 0, n, 0.0f);
    m_State.localToWorld = localToWorld;
    m_State.worldToLocal = worldToLocal;
    m_State.emitterScale = emitterScale;
}

void ParticleSystem::EmitParticleExternal(ParticleRecord& record)
{
    // A particle with arbitrary values cannot be rebuilt from emission records, so the system is
    // stepped from here on.
    m_State.invalidateProcedural = true;
    record.lifetime = std::min(record.lifetime, record.startLifetime);
    m_State.maxSize = std::max(m_State.maxSize, record.size);
    // Zero, negative and NaN lifetimes are refused here, after the record was clamped and maxSize
    // raised.
    if (!(record.lifetime > 0.0f))
        return;
    StartPlayingWithoutEmission();
    m_Particles.AddParticle(record);
    // Still not playing means the game object is missing or inactive, so the bounds are refreshed
    // here and not left to the frame's update.
    if (!m_State.playing)
        UpdateBounds();
}

void ParticleSystem::SetParticles(ParticleRecord* records, size_t n)
{
    m_State.invalidateProcedural = true;
    for (size_t i = 0; i < n; ++i)
    {
        records[i].lifetime = std::min(records[i].lifetime, records[i].startLifetime);
        m_State.maxSize = std::max(m_State.maxSize, records[i].size);
    }
    // The optional axis and accumulator arrays are switched on before the resize, so that they
    // have room for what the records carry.
    m_Particles.SetUsesAxisOfRotation();
    m_Particles.SetNumEmitAccumulators(ParticleBuffer::kMaxEmitAccumulators);
    m_Particles.Resize(n);
    m_Particles.CopyFromArray(records, n);
    for (size_t i = 0; i < m_Particles.Count();)
    {
        // KillParticle moves the last particle into slot i, so i stays put to test the newcomer. A
        // lifetime of exactly 0 is kept.
        if (m_Particles.lifetime[i] < 0.0f)
            KillParticle(m_Particles, i);
        else
            ++i;
    }
    if (!m_State.playing)
        UpdateBounds();
}

void ParticleSystem::GetParticles(ParticleRecord* records, size_t n)
{
    m_Particles.SetUsesAxisOfRotation();
    m_Particles.SetNumEmitAccumulators(ParticleBuffer::kMaxEmitAccumulators);
    // At most the living particles are copied; records past that count are not written.
    m_Particles.CopyToArray(records, std::min(n, m_Particles.Count()));
}

bool ParticleSystem::IsProcedural() const
{
    Norvo::GameObject* gameObject = GetGameObject();
    const ParticleSystemRenderer* renderer =
        gameObject ? gameObject->QueryComponent<ParticleSystemRenderer>() : nullptr;
    if (renderer && renderer->m_RenderMode == kRenderModeStretched)
        return false;
    return m_State.supportsProcedural && !m_State.invalidateProcedural;
}

void ParticleSystem::OnBecameInvisible()
{
    // A renderer outside the renderer scene is never seen again, so culling would freeze the system for good.
    Norvo::GameObject* gameObject = GetGameObject();
    const ParticleSystemRenderer* renderer =
        gameObject ? gameObject->QueryComponent<ParticleSystemRenderer>() : nullptr;
    // A stepped system is not culled, because its state cannot be recomputed for the time it was
    // out of sight.
    if (!renderer || !renderer->IsInScene() || m_State.culled || !IsProcedural())
        return;
    Cull();
}

void ParticleSystem::Cull()
{
    if (!IsPlayModeActive())
        return;
    m_State.culled = true;
    // If the system was already stopping, this also ends playback, and OnBecameVisible will not
    // simulate it again. RemoveFromManager is still needed below, as Clear unlists just the
    // stopping ones.
    Clear(false);
    m_State.cullTime = CurrentTime();
    RemoveFromManager();
}

void ParticleSystem::OnBecameVisible()
{
    if (!m_State.culled)
        return;
    m_State.culled = false;
    if (!m_State.stopEmitting && m_State.playing && IsPlayModeActive() && IsProcedural())
    {
        const double elapsed = CurrentTime() - m_State.cullTime;
        // Simulate restarts, so it gets the whole playing time: 4 seconds unseen, t = 1.5 and 2
        // loops of 5 seconds make 15.5. The system is then paused, and Play resumes it; if the
        // simulation failed, needRestart is set and Play starts it from the beginning.
        Simulate(static_cast<float>(elapsed + m_State.t + m_State.numLoops * m_Settings.lengthInSec), true);
        Play(true);
    }
}
