// The native side of the legacy particle components: emitter settings, bursts and single particles,
// the whole particle array in the managed layout, the animator's forces and colour keys, and the
// renderer's stretch and texture-sheet settings. Every call resolves its wrapper first (a gone
// component raises NullReferenceException); the ellipsoid and mesh emitters pass as emitters.
#include "Runtime/ParticleSystems/Bindings/LegacyParticleBindings.h"

#include <algorithm>

#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/ScriptingArrayAccess.h"
#include "Runtime/CameraRendering/Rectf.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/ParticleSystems/Legacy/LegacyParticleConversions.h"
#include "Runtime/ParticleSystems/Legacy/ParticleAnimator.h"
#include "Runtime/ParticleSystems/Legacy/ParticleEmitter.h"
#include "Runtime/ParticleSystems/Legacy/ParticleRenderer.h"

namespace
{
static_assert(sizeof(ManagedLegacyParticle) == 60, "NorvoEngine.Particle crosses as 60 bytes");
static_assert(sizeof(Rectf) == 16, "NorvoEngine.Rect crosses as 16 bytes");

// NorvoEngine.InternalEmitParticleArguments, 56 bytes.
struct EmitArguments
{
    Vector3f position;
    Vector3f velocity;
    float size;
    float energy;
    ColorRGBAf color;
    float rotation;        // degrees
    float angularVelocity; // degrees per second
};
static_assert(sizeof(EmitArguments) == 56, "InternalEmitParticleArguments crosses as 56 bytes");

const WellKnownScriptingClasses& Known()
{
    return GetMonoManager().GetWellKnown();
}

ParticleEmitter* EmitterSelf(ScriptingObject* self)
{
    return ScriptingObjectToObjectOrThrow<ParticleEmitter>(self);
}
ParticleAnimator* AnimatorSelf(ScriptingObject* self)
{
    return ScriptingObjectToObjectOrThrow<ParticleAnimator>(self);
}
ParticleRenderer* RendererSelf(ScriptingObject* self)
{
    return ScriptingObjectToObjectOrThrow<ParticleRenderer>(self);
}

// A property read and written straight on the component's field.
#define NORVO_LEGACY_FIELD(Class, Self, Type, Name, Field, Store)                                                      \
    Type Class##_get_##Name(ScriptingObject* self)                                                                     \
    {                                                                                                                  \
        auto* object = Self(self);                                                                                     \
        return object ? Type(object->Field) : Type();                                                                  \
    }                                                                                                                  \
    void Class##_set_##Name(ScriptingObject* self, Type value)                                                         \
    {                                                                                                                  \
        if (auto* object = Self(self))                                                                                 \
            object->Field = Store;                                                                                     \
    }

#define NORVO_LEGACY_VECTOR(Class, Self, Name, Field)                                                                  \
    void Class##_INTERNAL_get_##Name(ScriptingObject* self, Vector3f* value)                                           \
    {                                                                                                                  \
        if (auto* object = Self(self))                                                                                 \
            *value = object->Field;                                                                                    \
    }                                                                                                                  \
    void Class##_INTERNAL_set_##Name(ScriptingObject* self, const Vector3f* value)                                     \
    {                                                                                                                  \
        if (auto* object = Self(self))                                                                                 \
            object->Field = *value;                                                                                    \
    }

// ---- ParticleEmitter ----

NORVO_LEGACY_FIELD(ParticleEmitter, EmitterSelf, float, minSize, minSize, std::max(0.0f, value))
NORVO_LEGACY_FIELD(ParticleEmitter, EmitterSelf, float, maxSize, maxSize, std::max(0.0f, value))
NORVO_LEGACY_FIELD(ParticleEmitter, EmitterSelf, float, minEnergy, minEnergy, std::max(0.0f, value))
NORVO_LEGACY_FIELD(ParticleEmitter, EmitterSelf, float, maxEnergy, maxEnergy, std::max(0.0f, value))
NORVO_LEGACY_FIELD(ParticleEmitter, EmitterSelf, float, minEmission, minEmission, std::max(0.0f, value))
NORVO_LEGACY_FIELD(ParticleEmitter, EmitterSelf, float, maxEmission, maxEmission, std::max(0.0f, value))
NORVO_LEGACY_FIELD(ParticleEmitter, EmitterSelf, float, rndAngularVelocity, rndAngularVelocity, std::max(0.0f, value))
NORVO_LEGACY_FIELD(ParticleEmitter, EmitterSelf, float, emitterVelocityScale, emitterVelocityScale, value)
NORVO_LEGACY_FIELD(ParticleEmitter, EmitterSelf, float, angularVelocity, angularVelocity, value)
NORVO_LEGACY_FIELD(ParticleEmitter, EmitterSelf, MonoBoolean, useWorldSpace, useWorldSpace, value != 0)
NORVO_LEGACY_FIELD(ParticleEmitter, EmitterSelf, MonoBoolean, rndRotation, rndRotation, value != 0)
NORVO_LEGACY_VECTOR(ParticleEmitter, EmitterSelf, worldVelocity, worldVelocity)
NORVO_LEGACY_VECTOR(ParticleEmitter, EmitterSelf, localVelocity, localVelocity)
NORVO_LEGACY_VECTOR(ParticleEmitter, EmitterSelf, rndVelocity, rndVelocity)

MonoBoolean ParticleEmitter_get_emit(ScriptingObject* self)
{
    ParticleEmitter* emitter = EmitterSelf(self);
    return emitter && emitter->IsEmitting();
}

void ParticleEmitter_set_emit(ScriptingObject* self, MonoBoolean value)
{
    if (ParticleEmitter* emitter = EmitterSelf(self))
        emitter->SetEmit(value != 0);
}

MonoBoolean ParticleEmitter_get_enabled(ScriptingObject* self)
{
    ParticleEmitter* emitter = EmitterSelf(self);
    return emitter && emitter->GetEnabled();
}

void ParticleEmitter_set_enabled(ScriptingObject* self, MonoBoolean value)
{
    if (ParticleEmitter* emitter = EmitterSelf(self))
        emitter->SetEnabled(value != 0);
}

int ParticleEmitter_get_particleCount(ScriptingObject* self)
{
    ParticleEmitter* emitter = EmitterSelf(self);
    return emitter ? int(emitter->GetParticles().size()) : 0;
}

ScriptingArray* ParticleEmitter_get_particles(ScriptingObject* self)
{
    ParticleEmitter* emitter = EmitterSelf(self);
    if (!emitter)
        return nullptr;
    const size_t count = emitter->GetParticles().size();
    return NewScriptingArray<ManagedLegacyParticle>(
        Known().Particle, count, [&](ManagedLegacyParticle* out) { emitter->ReadParticles(out, 0, int(count)); });
}

void ParticleEmitter_set_particles(ScriptingObject* self, ScriptingArray* particles)
{
    ParticleEmitter* emitter = EmitterSelf(self);
    if (!emitter || !Scripting::ThrowIfNull(particles))
        return;
    emitter->WriteParticles(ScriptingArrayData<ManagedLegacyParticle>(particles), ScriptingArrayLength(particles));
}

void ParticleEmitter_INTERNAL_CALL_ClearParticles(ScriptingObject* self)
{
    if (ParticleEmitter* emitter = EmitterSelf(self))
        emitter->ClearParticles();
}

void ParticleEmitter_Emit2(ScriptingObject* self, int count)
{
    ParticleEmitter* emitter = EmitterSelf(self);
    if (!emitter)
        return;
    emitter->ResetEmitterPos();
    // No share of the emitter's motion: invDeltaTime 0.
    emitter->Emit(count > 0 ? unsigned(count) : 0u, 0.0f);
}

void ParticleEmitter_Emit3(ScriptingObject* self, const EmitArguments* arguments)
{
    if (ParticleEmitter* emitter = EmitterSelf(self))
        emitter->EmitParticle(arguments->position, arguments->velocity, arguments->size, arguments->energy,
                              LegacyColorToBytes(arguments->color), arguments->rotation, arguments->angularVelocity);
}

void ParticleEmitter_Simulate(ScriptingObject* self, float deltaTime)
{
    if (ParticleEmitter* emitter = EmitterSelf(self))
        emitter->UpdateParticleSystem(deltaTime);
}

// ---- ParticleAnimator ----

NORVO_LEGACY_FIELD(ParticleAnimator, AnimatorSelf, MonoBoolean, doesAnimateColor, doesAnimateColor, value != 0)
NORVO_LEGACY_FIELD(ParticleAnimator, AnimatorSelf, float, sizeGrow, sizeGrow, value)
NORVO_LEGACY_FIELD(ParticleAnimator, AnimatorSelf, float, damping, damping, value)
NORVO_LEGACY_VECTOR(ParticleAnimator, AnimatorSelf, worldRotationAxis, worldRotationAxis)
NORVO_LEGACY_VECTOR(ParticleAnimator, AnimatorSelf, localRotationAxis, localRotationAxis)
NORVO_LEGACY_VECTOR(ParticleAnimator, AnimatorSelf, rndForce, rndForce)
NORVO_LEGACY_VECTOR(ParticleAnimator, AnimatorSelf, force, force)

MonoBoolean ParticleAnimator_get_autodestruct(ScriptingObject* self)
{
    ParticleAnimator* animator = AnimatorSelf(self);
    return animator && animator->GetAutodestruct();
}

void ParticleAnimator_set_autodestruct(ScriptingObject* self, MonoBoolean value)
{
    if (ParticleAnimator* animator = AnimatorSelf(self))
        animator->SetAutodestruct(value != 0);
}

ScriptingArray* ParticleAnimator_get_colorAnimation(ScriptingObject* self)
{
    ParticleAnimator* animator = AnimatorSelf(self);
    if (!animator)
        return nullptr;
    return NewScriptingArray<ColorRGBAf>(Known().Color, ParticleAnimator::kColorKeys,
                                         [&](ColorRGBAf* out) { animator->GetColorAnimation(out); });
}

void ParticleAnimator_set_colorAnimation(ScriptingObject* self, ScriptingArray* colors)
{
    ParticleAnimator* animator = AnimatorSelf(self);
    if (!animator || !Scripting::ThrowIfNull(colors))
        return;
    if (ScriptingArrayLength(colors) != ParticleAnimator::kColorKeys)
    {
        Scripting::RaiseNorvoException(" Array needs to contain exactly 5 Colors for colorAnimation.");
        return;
    }
    animator->SetColorAnimation(ScriptingArrayData<ColorRGBAf>(colors));
}

// ---- ParticleRenderer ----

NORVO_LEGACY_FIELD(ParticleRenderer, RendererSelf, int, particleRenderMode, m_StretchParticles, value)
NORVO_LEGACY_FIELD(ParticleRenderer, RendererSelf, float, lengthScale, m_LengthScale, value)
NORVO_LEGACY_FIELD(ParticleRenderer, RendererSelf, float, velocityScale, m_VelocityScale, value)
NORVO_LEGACY_FIELD(ParticleRenderer, RendererSelf, float, cameraVelocityScale, m_CameraVelocityScale, value)
NORVO_LEGACY_FIELD(ParticleRenderer, RendererSelf, float, maxParticleSize, m_MaxParticleSize, value)

int ParticleRenderer_get_uvAnimationXTile(ScriptingObject* self)
{
    ParticleRenderer* renderer = RendererSelf(self);
    return renderer ? renderer->GetUVAnimationXTile() : 0;
}

void ParticleRenderer_set_uvAnimationXTile(ScriptingObject* self, int tiles)
{
    if (ParticleRenderer* renderer = RendererSelf(self))
        renderer->SetUVAnimationXTile(tiles);
}

int ParticleRenderer_get_uvAnimationYTile(ScriptingObject* self)
{
    ParticleRenderer* renderer = RendererSelf(self);
    return renderer ? renderer->GetUVAnimationYTile() : 0;
}

void ParticleRenderer_set_uvAnimationYTile(ScriptingObject* self, int tiles)
{
    if (ParticleRenderer* renderer = RendererSelf(self))
        renderer->SetUVAnimationYTile(tiles);
}

float ParticleRenderer_get_uvAnimationCycles(ScriptingObject* self)
{
    ParticleRenderer* renderer = RendererSelf(self);
    return renderer ? renderer->GetUVAnimationCycles() : 0.0f;
}

void ParticleRenderer_set_uvAnimationCycles(ScriptingObject* self, float cycles)
{
    if (ParticleRenderer* renderer = RendererSelf(self))
        renderer->SetUVAnimationCycles(cycles);
}

ScriptingArray* ParticleRenderer_get_uvTiles(ScriptingObject* self)
{
    ParticleRenderer* renderer = RendererSelf(self);
    if (!renderer)
        return nullptr;
    const size_t count = size_t(renderer->GetUVFrameCount());
    return NewScriptingArray<Rectf>(Known().Rect, count,
                                    [&](Rectf* out)
                                    { std::copy(renderer->GetUVFrames(), renderer->GetUVFrames() + count, out); });
}

void ParticleRenderer_set_uvTiles(ScriptingObject* self, ScriptingArray* rects)
{
    ParticleRenderer* renderer = RendererSelf(self);
    if (!renderer || !Scripting::ThrowIfNull(rects))
        return;
    renderer->SetUVRects(ScriptingArrayData<Rectf>(rects), ScriptingArrayLength(rects));
}

#define NORVO_LEGACY_CALL(Class, Name)                                                                                 \
    {                                                                                                                  \
        "NorvoEngine." #Class "::" #Name, NORVO_BINDING(Class##_##Name)                                                \
    }
#define NORVO_LEGACY_PROPERTY(Class, Name) NORVO_LEGACY_CALL(Class, get_##Name), NORVO_LEGACY_CALL(Class, set_##Name)
#define NORVO_LEGACY_VECTOR_PROPERTY(Class, Name)                                                                      \
    NORVO_LEGACY_CALL(Class, INTERNAL_get_##Name), NORVO_LEGACY_CALL(Class, INTERNAL_set_##Name)

const InternalCall kLegacyParticleBindings[] = {
    NORVO_LEGACY_PROPERTY(ParticleEmitter, emit),
    NORVO_LEGACY_PROPERTY(ParticleEmitter, minSize),
    NORVO_LEGACY_PROPERTY(ParticleEmitter, maxSize),
    NORVO_LEGACY_PROPERTY(ParticleEmitter, minEnergy),
    NORVO_LEGACY_PROPERTY(ParticleEmitter, maxEnergy),
    NORVO_LEGACY_PROPERTY(ParticleEmitter, minEmission),
    NORVO_LEGACY_PROPERTY(ParticleEmitter, maxEmission),
    NORVO_LEGACY_PROPERTY(ParticleEmitter, emitterVelocityScale),
    NORVO_LEGACY_VECTOR_PROPERTY(ParticleEmitter, worldVelocity),
    NORVO_LEGACY_VECTOR_PROPERTY(ParticleEmitter, localVelocity),
    NORVO_LEGACY_VECTOR_PROPERTY(ParticleEmitter, rndVelocity),
    NORVO_LEGACY_PROPERTY(ParticleEmitter, useWorldSpace),
    NORVO_LEGACY_PROPERTY(ParticleEmitter, rndRotation),
    NORVO_LEGACY_PROPERTY(ParticleEmitter, angularVelocity),
    NORVO_LEGACY_PROPERTY(ParticleEmitter, rndAngularVelocity),
    NORVO_LEGACY_PROPERTY(ParticleEmitter, particles),
    NORVO_LEGACY_CALL(ParticleEmitter, get_particleCount),
    NORVO_LEGACY_CALL(ParticleEmitter, INTERNAL_CALL_ClearParticles),
    NORVO_LEGACY_CALL(ParticleEmitter, Emit2),
    NORVO_LEGACY_CALL(ParticleEmitter, Emit3),
    NORVO_LEGACY_CALL(ParticleEmitter, Simulate),
    NORVO_LEGACY_PROPERTY(ParticleEmitter, enabled),

    NORVO_LEGACY_PROPERTY(ParticleAnimator, doesAnimateColor),
    NORVO_LEGACY_VECTOR_PROPERTY(ParticleAnimator, worldRotationAxis),
    NORVO_LEGACY_VECTOR_PROPERTY(ParticleAnimator, localRotationAxis),
    NORVO_LEGACY_PROPERTY(ParticleAnimator, sizeGrow),
    NORVO_LEGACY_VECTOR_PROPERTY(ParticleAnimator, rndForce),
    NORVO_LEGACY_VECTOR_PROPERTY(ParticleAnimator, force),
    NORVO_LEGACY_PROPERTY(ParticleAnimator, damping),
    NORVO_LEGACY_PROPERTY(ParticleAnimator, autodestruct),
    NORVO_LEGACY_PROPERTY(ParticleAnimator, colorAnimation),

    NORVO_LEGACY_PROPERTY(ParticleRenderer, particleRenderMode),
    NORVO_LEGACY_PROPERTY(ParticleRenderer, lengthScale),
    NORVO_LEGACY_PROPERTY(ParticleRenderer, velocityScale),
    NORVO_LEGACY_PROPERTY(ParticleRenderer, cameraVelocityScale),
    NORVO_LEGACY_PROPERTY(ParticleRenderer, maxParticleSize),
    NORVO_LEGACY_PROPERTY(ParticleRenderer, uvAnimationXTile),
    NORVO_LEGACY_PROPERTY(ParticleRenderer, uvAnimationYTile),
    NORVO_LEGACY_PROPERTY(ParticleRenderer, uvAnimationCycles),
    NORVO_LEGACY_PROPERTY(ParticleRenderer, uvTiles),
};
} // namespace

void RegisterLegacyParticleBindings()
{
    RegisterInternalCalls(kLegacyParticleBindings);
}
