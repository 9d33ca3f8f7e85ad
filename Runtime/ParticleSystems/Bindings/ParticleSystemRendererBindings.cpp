// The native side of NorvoEngine.ParticleSystemRenderer: the render mode, the stretch and size-limit
// settings and the first particle mesh. The settings are stored as given, unclamped (drawing clamps
// what it reads); none of them is written by the update jobs, so no call waits for them.
#include "Runtime/ParticleSystems/Bindings/ParticleSystemRendererBindings.h"

#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/ParticleSystems/Rendering/ParticleSystemRenderer.h"

namespace
{
ParticleSystemRenderer* SystemRendererSelf(ScriptingObject* self)
{
    return ScriptingObjectToObjectOrThrow<ParticleSystemRenderer>(self);
}

int ParticleSystemRenderer_get_renderMode(ScriptingObject* self)
{
    ParticleSystemRenderer* renderer = SystemRendererSelf(self);
    return renderer ? renderer->m_RenderMode : 0;
}

void ParticleSystemRenderer_set_renderMode(ScriptingObject* self, int mode)
{
    if (ParticleSystemRenderer* renderer = SystemRendererSelf(self))
        renderer->m_RenderMode = mode;
}

#define NORVO_PARTICLE_RENDERER_FLOAT(Name, Field)                                                                     \
    float ParticleSystemRenderer_get_##Name(ScriptingObject* self)                                                     \
    {                                                                                                                  \
        ParticleSystemRenderer* renderer = SystemRendererSelf(self);                                                   \
        return renderer ? renderer->Field : 0.0f;                                                                      \
    }                                                                                                                  \
    void ParticleSystemRenderer_set_##Name(ScriptingObject* self, float value)                                         \
    {                                                                                                                  \
        if (ParticleSystemRenderer* renderer = SystemRendererSelf(self))                                               \
            renderer->Field = value;                                                                                   \
    }

NORVO_PARTICLE_RENDERER_FLOAT(lengthScale, m_LengthScale)
NORVO_PARTICLE_RENDERER_FLOAT(velocityScale, m_VelocityScale)
NORVO_PARTICLE_RENDERER_FLOAT(cameraVelocityScale, m_CameraVelocityScale)
NORVO_PARTICLE_RENDERER_FLOAT(maxParticleSize, m_MaxParticleSize)
#undef NORVO_PARTICLE_RENDERER_FLOAT

ScriptingObject* ParticleSystemRenderer_get_mesh(ScriptingObject* self)
{
    ParticleSystemRenderer* renderer = SystemRendererSelf(self);
    return renderer ? Scripting::GetOrCreateManagedWrapper(renderer->m_Mesh.Get()) : nullptr;
}

// Only the first mesh; the cache is rebuilt so that the new mesh draws from the next frame.
void ParticleSystemRenderer_set_mesh(ScriptingObject* self, ScriptingObject* mesh)
{
    if (ParticleSystemRenderer* renderer = SystemRendererSelf(self))
    {
        renderer->m_Mesh = PPtr<Mesh>(ScriptingObjectToObject<Mesh>(mesh));
        renderer->RefreshMeshCache();
    }
}

const InternalCall kParticleSystemRendererBindings[] = {
    {"NorvoEngine.ParticleSystemRenderer::get_renderMode", NORVO_BINDING(ParticleSystemRenderer_get_renderMode)},
    {"NorvoEngine.ParticleSystemRenderer::set_renderMode", NORVO_BINDING(ParticleSystemRenderer_set_renderMode)},
    {"NorvoEngine.ParticleSystemRenderer::get_lengthScale", NORVO_BINDING(ParticleSystemRenderer_get_lengthScale)},
    {"NorvoEngine.ParticleSystemRenderer::set_lengthScale", NORVO_BINDING(ParticleSystemRenderer_set_lengthScale)},
    {"NorvoEngine.ParticleSystemRenderer::get_velocityScale", NORVO_BINDING(ParticleSystemRenderer_get_velocityScale)},
    {"NorvoEngine.ParticleSystemRenderer::set_velocityScale", NORVO_BINDING(ParticleSystemRenderer_set_velocityScale)},
    {"NorvoEngine.ParticleSystemRenderer::get_cameraVelocityScale",
     NORVO_BINDING(ParticleSystemRenderer_get_cameraVelocityScale)},
    {"NorvoEngine.ParticleSystemRenderer::set_cameraVelocityScale",
     NORVO_BINDING(ParticleSystemRenderer_set_cameraVelocityScale)},
    {"NorvoEngine.ParticleSystemRenderer::get_maxParticleSize",
     NORVO_BINDING(ParticleSystemRenderer_get_maxParticleSize)},
    {"NorvoEngine.ParticleSystemRenderer::set_maxParticleSize",
     NORVO_BINDING(ParticleSystemRenderer_set_maxParticleSize)},
    {"NorvoEngine.ParticleSystemRenderer::get_mesh", NORVO_BINDING(ParticleSystemRenderer_get_mesh)},
    {"NorvoEngine.ParticleSystemRenderer::set_mesh", NORVO_BINDING(ParticleSystemRenderer_set_mesh)},
};
} // namespace

void RegisterParticleSystemRendererBindings()
{
    RegisterInternalCalls(kParticleSystemRendererBindings);
}
