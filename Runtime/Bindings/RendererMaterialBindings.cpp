// The native side of NorvoEngine.Renderer's first material slot (sharedMaterial), which scripts use
// to give a renderer a material they made.
#include <algorithm>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/MeshRendering/Renderers/Renderer.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Shading/Material.h"

namespace
{
ScriptingObject* Renderer_get_sharedMaterial(ScriptingObject* self)
{
    Renderer* renderer = ScriptingObjectToObjectOrThrow<Renderer>(self);
    if (!renderer || renderer->GetMaterialCount() == 0)
        return nullptr;
    return Scripting::GetOrCreateManagedWrapper(renderer->GetMaterial(0).Get());
}

// The argument is not class-checked: a wrapper of another class stores an id that resolves to no
// material, as a null one does.
void Renderer_set_sharedMaterial(ScriptingObject* self, ScriptingObject* material)
{
    Renderer* renderer = ScriptingObjectToObjectOrThrow<Renderer>(self);
    if (!renderer)
        return;
    renderer->SetMaterialCount(std::max(1, renderer->GetMaterialCount()));
    renderer->SetMaterial(PPtr<Norvo::Material>::FromInstanceID(ScriptingObjectToPPtr(material).GetInstanceID()), 0);
}

const InternalCall kRendererMaterialCalls[] = {
    {"NorvoEngine.Renderer::get_sharedMaterial", NORVO_BINDING(Renderer_get_sharedMaterial)},
    {"NorvoEngine.Renderer::set_sharedMaterial", NORVO_BINDING(Renderer_set_sharedMaterial)},
    // The same slot: a material given to "material" is not copied.
    {"NorvoEngine.Renderer::set_material", NORVO_BINDING(Renderer_set_sharedMaterial)},
};
} // namespace

void RegisterRendererMaterialBindings()
{
    RegisterInternalCalls(kRendererMaterialCalls);
}
