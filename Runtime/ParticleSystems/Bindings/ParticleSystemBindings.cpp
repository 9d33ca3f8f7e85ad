// The native side of NorvoEngine.ParticleSystem: playback, the main and emission settings, emitting,
// and reading and writing the live particles. Every call on a system resolves the wrapper first (a
// gone system raises NullReferenceException) and then joins the frame's particle jobs, so it never
// meets a system in the middle of its update; the collision-event reads and the collider lookup do
// not wait, as the jobs do not write what they read.
#include "Runtime/ParticleSystems/Bindings/ParticleSystemBindings.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/ScriptingArrayAccess.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/ParticleSystems/ParticleRecord.h"
#include "Runtime/ParticleSystems/ParticleSystem.h"

namespace
{
// The system behind the wrapper with the frame's jobs joined, or null with the exception pending.
ParticleSystem* Self(ScriptingObject* self)
{
    ParticleSystem* system = ScriptingObjectToObjectOrThrow<ParticleSystem>(self);
    if (system)
        ParticleSystem::SyncJobs();
    return system;
}

uint8_t ColorChannelToByte(float value)
{
    if (!(value >= 0.0f))
        return 0; // negative or NaN
    if (value > 1.0f)
        return 255;
    return static_cast<uint8_t>(value * 255.0f + 0.5f);
}

ScriptingObject* ParticleSystem_InstanceIDToCollider(int instanceID)
{
    if (instanceID == 0)
        return nullptr;
    PPtr<Object> reference;
    reference.SetInstanceID(instanceID);
    Object* object = reference;
    // The managed side types the answer as a Collider.
    if (!object || !Object::IsDerivedFromClassID(object->GetClassID(), ClassID::kCollider))
        return nullptr;
    return Scripting::GetOrCreateManagedWrapper(object);
}

#define NORVO_PARTICLE_FLOAT_PROPERTY(Name, Read, Write)                                                               \
    float ParticleSystem_get_##Name(ScriptingObject* self)                                                             \
    {                                                                                                                  \
        ParticleSystem* system = Self(self);                                                                           \
        return system ? (Read) : 0.0f;                                                                                 \
    }                                                                                                                  \
    void ParticleSystem_set_##Name(ScriptingObject* self, float value)                                                 \
    {                                                                                                                  \
        if (ParticleSystem* system = Self(self))                                                                       \
        {                                                                                                              \
            Write;                                                                                                     \
        }                                                                                                              \
    }

NORVO_PARTICLE_FLOAT_PROPERTY(startDelay, system->GetSettings().startDelay, system->GetSettings().startDelay = value)
NORVO_PARTICLE_FLOAT_PROPERTY(time, system->GetState().t, system->GetState().t = value)
NORVO_PARTICLE_FLOAT_PROPERTY(playbackSpeed, system->GetSettings().speed, system->GetSettings().speed = value)
NORVO_PARTICLE_FLOAT_PROPERTY(emissionRate, system->GetEmissionModule().rate.scalar,
                              (system->GetState().invalidateProcedural = true,
                               system->GetEmissionModule().rate.SetScalar(value)))
NORVO_PARTICLE_FLOAT_PROPERTY(startSpeed, system->GetInitialModule().startSpeed.scalar,
                              (system->GetState().invalidateProcedural = true,
                               system->GetInitialModule().startSpeed.SetScalar(value)))
NORVO_PARTICLE_FLOAT_PROPERTY(startSize, system->GetInitialModule().startSize.scalar,
                              system->GetInitialModule().startSize.SetScalar(value))
NORVO_PARTICLE_FLOAT_PROPERTY(startRotation, system->GetInitialModule().startRotation.scalar,
                              system->GetInitialModule().startRotation.SetScalar(value))
NORVO_PARTICLE_FLOAT_PROPERTY(startLifetime, system->GetInitialModule().startLifetime.scalar,
                              (system->GetState().invalidateProcedural = true,
                               system->GetInitialModule().startLifetime.SetScalar(value)))
NORVO_PARTICLE_FLOAT_PROPERTY(gravityModifier, system->GetInitialModule().gravityModifier,
                              (system->GetState().invalidateProcedural = true,
                               system->GetInitialModule().gravityModifier = value))

#undef NORVO_PARTICLE_FLOAT_PROPERTY

float ParticleSystem_get_duration(ScriptingObject* self)
{
    ParticleSystem* system = Self(self);
    return system ? system->GetSettings().lengthInSec : 0.0f;
}

MonoBoolean ParticleSystem_get_isPlaying(ScriptingObject* self)
{
    ParticleSystem* system = Self(self);
    return system && system->IsPlaying();
}

MonoBoolean ParticleSystem_get_isStopped(ScriptingObject* self)
{
    ParticleSystem* system = Self(self);
    return system && system->IsStopped();
}

MonoBoolean ParticleSystem_get_isPaused(ScriptingObject* self)
{
    ParticleSystem* system = Self(self);
    return system && system->IsPaused();
}

MonoBoolean ParticleSystem_get_loop(ScriptingObject* self)
{
    ParticleSystem* system = Self(self);
    return system && system->GetSettings().looping;
}

void ParticleSystem_set_loop(ScriptingObject* self, MonoBoolean value)
{
    if (ParticleSystem* system = Self(self))
        system->GetSettings().looping = value != 0;
}

MonoBoolean ParticleSystem_get_playOnAwake(ScriptingObject* self)
{
    ParticleSystem* system = Self(self);
    return system && system->GetSettings().playOnAwake;
}

void ParticleSystem_set_playOnAwake(ScriptingObject* self, MonoBoolean value)
{
    if (ParticleSystem* system = Self(self))
        system->GetSettings().playOnAwake = value != 0;
}

int ParticleSystem_get_particleCount(ScriptingObject* self)
{
    ParticleSystem* system = Self(self);
    return system ? static_cast<int>(std::min<size_t>(system->GetParticleCount(), INT32_MAX)) : 0;
}

// The collision-event reads see only the list the jobs do not write, so they do not wait.
int ParticleSystem_get_safeCollisionEventSize(ScriptingObject* self)
{
    ParticleSystem* system = ScriptingObjectToObjectOrThrow<ParticleSystem>(self);
    if (!system)
        return 0;
    return static_cast<int>(std::min<size_t>(system->GetParticles().collisionEvents.GetCount(), INT32_MAX));
}

int ParticleSystem_GetCollisionEvents(ScriptingObject* self, ScriptingObject* gameObject, ScriptingArray* events)
{
    ParticleSystem* system = ScriptingObjectToObjectOrThrow<ParticleSystem>(self);
    if (!system)
        return 0;
    Norvo::GameObject* target = ScriptingObjectToObjectOrThrow<Norvo::GameObject>(gameObject);
    if (!target)
        return 0;
    if (!events)
    {
        Scripting::RaiseNullArgument();
        return 0;
    }
    const size_t written = system->GetParticles().collisionEvents.GetEvents(
        target->GetInstanceID(), ScriptingArrayData<CollisionEventRecord>(events),
        static_cast<size_t>(ScriptingArrayLength(events)));
    return static_cast<int>(written);
}

MonoBoolean ParticleSystem_get_enableEmission(ScriptingObject* self)
{
    ParticleSystem* system = Self(self);
    return system && system->GetEmissionModule().enabled;
}

void ParticleSystem_set_enableEmission(ScriptingObject* self, MonoBoolean value)
{
    if (ParticleSystem* system = Self(self))
    {
        system->GetEmissionModule().enabled = value != 0;
        system->GetState().invalidateProcedural = true;
    }
}

void ParticleSystem_INTERNAL_get_startColor(ScriptingObject* self, ColorRGBAf* color)
{
    ParticleSystem* system = Self(self);
    if (!system)
        return;
    const ColorRGBA32 stored = system->GetInitialModule().startColor.maxColor;
    *color = ColorRGBAf(stored.r / 255.0f, stored.g / 255.0f, stored.b / 255.0f, stored.a / 255.0f);
}

void ParticleSystem_INTERNAL_set_startColor(ScriptingObject* self, const ColorRGBAf* color)
{
    if (ParticleSystem* system = Self(self))
        system->GetInitialModule().startColor.maxColor =
            ColorRGBA32(ColorChannelToByte(color->r), ColorChannelToByte(color->g), ColorChannelToByte(color->b),
                        ColorChannelToByte(color->a));
}

int ParticleSystem_get_maxParticles(ScriptingObject* self)
{
    ParticleSystem* system = Self(self);
    return system ? system->GetInitialModule().maxNumParticles : 0;
}

// Not clamped here; emission treats a negative maximum as 0.
void ParticleSystem_set_maxParticles(ScriptingObject* self, int value)
{
    if (ParticleSystem* system = Self(self))
        system->GetInitialModule().maxNumParticles = value;
}

int ParticleSystem_get_simulationSpace(ScriptingObject* self)
{
    ParticleSystem* system = Self(self);
    return system && !system->GetSettings().moveWithTransform ? 1 : 0;
}

void ParticleSystem_set_simulationSpace(ScriptingObject* self, int value)
{
    if (ParticleSystem* system = Self(self))
        system->GetSettings().moveWithTransform = value == 0;
}

uint32_t ParticleSystem_get_randomSeed(ScriptingObject* self)
{
    ParticleSystem* system = Self(self);
    return system ? system->GetSettings().randomSeed : 0u;
}

void ParticleSystem_set_randomSeed(ScriptingObject* self, uint32_t value)
{
    if (ParticleSystem* system = Self(self))
        system->GetSettings().randomSeed = value;
}

void ParticleSystem_SetParticles(ScriptingObject* self, ScriptingArray* particles, int size)
{
    ParticleSystem* system = Self(self);
    if (!system)
        return;
    if (!particles)
    {
        Scripting::RaiseNullArgument();
        return;
    }
    const int length = ScriptingArrayLength(particles);
    const int n = size < 0 || size > length ? length : size;
    system->SetParticles(ScriptingArrayData<ParticleRecord>(particles), static_cast<size_t>(n));
}

int ParticleSystem_GetParticles(ScriptingObject* self, ScriptingArray* particles)
{
    ParticleSystem* system = Self(self);
    if (!system)
        return 0;
    if (!particles)
    {
        Scripting::RaiseNullArgument();
        return 0;
    }
    const size_t n = std::min(system->GetParticleCount(), static_cast<size_t>(ScriptingArrayLength(particles)));
    system->GetParticles(ScriptingArrayData<ParticleRecord>(particles), n);
    return static_cast<int>(n);
}

void ParticleSystem_Internal_Simulate(ScriptingObject* self, float t, MonoBoolean restart)
{
    if (ParticleSystem* system = Self(self))
        system->Simulate(t, restart != 0);
}

void ParticleSystem_Internal_Play(ScriptingObject* self)
{
    if (ParticleSystem* system = Self(self))
        system->Play(true);
}

void ParticleSystem_Internal_Stop(ScriptingObject* self)
{
    if (ParticleSystem* system = Self(self))
        system->Stop();
}

void ParticleSystem_Internal_Pause(ScriptingObject* self)
{
    if (ParticleSystem* system = Self(self))
        system->Pause();
}

void ParticleSystem_Internal_Clear(ScriptingObject* self)
{
    if (ParticleSystem* system = Self(self))
        system->Clear(true);
}

MonoBoolean ParticleSystem_Internal_IsAlive(ScriptingObject* self)
{
    ParticleSystem* system = Self(self);
    return system && system->IsAlive();
}

void ParticleSystem_INTERNAL_CALL_Emit(ScriptingObject* self, int count)
{
    if (ParticleSystem* system = Self(self))
        system->EmitCount(count);
}

void ParticleSystem_Internal_Emit(ScriptingObject* self, ParticleRecord* particle)
{
    if (ParticleSystem* system = Self(self))
        system->EmitParticleExternal(*particle);
}

const InternalCall kParticleSystemBindings[] = {
    {"NorvoEngine.ParticleSystem::InstanceIDToCollider", NORVO_BINDING(ParticleSystem_InstanceIDToCollider)},
    {"NorvoEngine.ParticleSystem::get_startDelay", NORVO_BINDING(ParticleSystem_get_startDelay)},
    {"NorvoEngine.ParticleSystem::set_startDelay", NORVO_BINDING(ParticleSystem_set_startDelay)},
    {"NorvoEngine.ParticleSystem::get_isPlaying", NORVO_BINDING(ParticleSystem_get_isPlaying)},
    {"NorvoEngine.ParticleSystem::get_isStopped", NORVO_BINDING(ParticleSystem_get_isStopped)},
    {"NorvoEngine.ParticleSystem::get_isPaused", NORVO_BINDING(ParticleSystem_get_isPaused)},
    {"NorvoEngine.ParticleSystem::get_loop", NORVO_BINDING(ParticleSystem_get_loop)},
    {"NorvoEngine.ParticleSystem::set_loop", NORVO_BINDING(ParticleSystem_set_loop)},
    {"NorvoEngine.ParticleSystem::get_playOnAwake", NORVO_BINDING(ParticleSystem_get_playOnAwake)},
    {"NorvoEngine.ParticleSystem::set_playOnAwake", NORVO_BINDING(ParticleSystem_set_playOnAwake)},
    {"NorvoEngine.ParticleSystem::get_time", NORVO_BINDING(ParticleSystem_get_time)},
    {"NorvoEngine.ParticleSystem::set_time", NORVO_BINDING(ParticleSystem_set_time)},
    {"NorvoEngine.ParticleSystem::get_duration", NORVO_BINDING(ParticleSystem_get_duration)},
    {"NorvoEngine.ParticleSystem::get_playbackSpeed", NORVO_BINDING(ParticleSystem_get_playbackSpeed)},
    {"NorvoEngine.ParticleSystem::set_playbackSpeed", NORVO_BINDING(ParticleSystem_set_playbackSpeed)},
    {"NorvoEngine.ParticleSystem::get_particleCount", NORVO_BINDING(ParticleSystem_get_particleCount)},
    {"NorvoEngine.ParticleSystem::get_safeCollisionEventSize",
     NORVO_BINDING(ParticleSystem_get_safeCollisionEventSize)},
    {"NorvoEngine.ParticleSystem::get_enableEmission", NORVO_BINDING(ParticleSystem_get_enableEmission)},
    {"NorvoEngine.ParticleSystem::set_enableEmission", NORVO_BINDING(ParticleSystem_set_enableEmission)},
    {"NorvoEngine.ParticleSystem::get_emissionRate", NORVO_BINDING(ParticleSystem_get_emissionRate)},
    {"NorvoEngine.ParticleSystem::set_emissionRate", NORVO_BINDING(ParticleSystem_set_emissionRate)},
    {"NorvoEngine.ParticleSystem::get_startSpeed", NORVO_BINDING(ParticleSystem_get_startSpeed)},
    {"NorvoEngine.ParticleSystem::set_startSpeed", NORVO_BINDING(ParticleSystem_set_startSpeed)},
    {"NorvoEngine.ParticleSystem::get_startSize", NORVO_BINDING(ParticleSystem_get_startSize)},
    {"NorvoEngine.ParticleSystem::set_startSize", NORVO_BINDING(ParticleSystem_set_startSize)},
    {"NorvoEngine.ParticleSystem::INTERNAL_get_startColor", NORVO_BINDING(ParticleSystem_INTERNAL_get_startColor)},
    {"NorvoEngine.ParticleSystem::INTERNAL_set_startColor", NORVO_BINDING(ParticleSystem_INTERNAL_set_startColor)},
    {"NorvoEngine.ParticleSystem::get_startRotation", NORVO_BINDING(ParticleSystem_get_startRotation)},
    {"NorvoEngine.ParticleSystem::set_startRotation", NORVO_BINDING(ParticleSystem_set_startRotation)},
    {"NorvoEngine.ParticleSystem::get_startLifetime", NORVO_BINDING(ParticleSystem_get_startLifetime)},
    {"NorvoEngine.ParticleSystem::set_startLifetime", NORVO_BINDING(ParticleSystem_set_startLifetime)},
    {"NorvoEngine.ParticleSystem::get_gravityModifier", NORVO_BINDING(ParticleSystem_get_gravityModifier)},
    {"NorvoEngine.ParticleSystem::set_gravityModifier", NORVO_BINDING(ParticleSystem_set_gravityModifier)},
    {"NorvoEngine.ParticleSystem::get_maxParticles", NORVO_BINDING(ParticleSystem_get_maxParticles)},
    {"NorvoEngine.ParticleSystem::set_maxParticles", NORVO_BINDING(ParticleSystem_set_maxParticles)},
    {"NorvoEngine.ParticleSystem::get_simulationSpace", NORVO_BINDING(ParticleSystem_get_simulationSpace)},
    {"NorvoEngine.ParticleSystem::set_simulationSpace", NORVO_BINDING(ParticleSystem_set_simulationSpace)},
    {"NorvoEngine.ParticleSystem::get_randomSeed", NORVO_BINDING(ParticleSystem_get_randomSeed)},
    {"NorvoEngine.ParticleSystem::set_randomSeed", NORVO_BINDING(ParticleSystem_set_randomSeed)},
    {"NorvoEngine.ParticleSystem::SetParticles", NORVO_BINDING(ParticleSystem_SetParticles)},
    {"NorvoEngine.ParticleSystem::GetParticles", NORVO_BINDING(ParticleSystem_GetParticles)},
    {"NorvoEngine.ParticleSystem::GetCollisionEvents", NORVO_BINDING(ParticleSystem_GetCollisionEvents)},
    {"NorvoEngine.ParticleSystem::Internal_Simulate", NORVO_BINDING(ParticleSystem_Internal_Simulate)},
    {"NorvoEngine.ParticleSystem::Internal_Play", NORVO_BINDING(ParticleSystem_Internal_Play)},
    {"NorvoEngine.ParticleSystem::Internal_Stop", NORVO_BINDING(ParticleSystem_Internal_Stop)},
    {"NorvoEngine.ParticleSystem::Internal_Pause", NORVO_BINDING(ParticleSystem_Internal_Pause)},
    {"NorvoEngine.ParticleSystem::Internal_Clear", NORVO_BINDING(ParticleSystem_Internal_Clear)},
    {"NorvoEngine.ParticleSystem::Internal_IsAlive", NORVO_BINDING(ParticleSystem_Internal_IsAlive)},
    {"NorvoEngine.ParticleSystem::INTERNAL_CALL_Emit", NORVO_BINDING(ParticleSystem_INTERNAL_CALL_Emit)},
    {"NorvoEngine.ParticleSystem::Internal_Emit", NORVO_BINDING(ParticleSystem_Internal_Emit)},
};
} // namespace

void RegisterParticleSystemBindings()
{
    RegisterInternalCalls(kParticleSystemBindings);
}
