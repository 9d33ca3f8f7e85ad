#include "Runtime/MeshRendering/Renderers/RenderersClasses.h"

#include "Runtime/CameraRendering/BatchRenderer.h"
#include "Runtime/MeshRendering/Renderers/MeshFilter.h"
#include "Runtime/MeshRendering/Renderers/MeshRenderer.h"
#include "Runtime/MeshRendering/Renderers/SpriteRenderer.h"
#include "Runtime/MeshRendering/Renderers/Text/TextMesh.h"
#include "Runtime/MeshRendering/Renderers/Text/TextMeshGenerator.h"
#include "Runtime/Objects/LOD/LODGroup.h"
#include "Runtime/Player/Services/RenderingServices.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/TexturesText/Texture/TexturesTextServices.h"

namespace
{
Renderer* AsRenderer(Object* object)
{
    return object && Object::IsDerivedFromClassID(object->GetClassID(), ClassID::kRenderer)
               ? static_cast<Renderer*>(object)
               : nullptr;
}

bool IsDerivedRenderer(Norvo::Component& component)
{
    return Object::IsDerivedFromClassID(component.GetClassID(), ClassID::kRenderer);
}
} // namespace

void RegisterRenderersClasses()
{
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(Renderer, &Renderer::InitializeClass, nullptr, &Renderer::CleanupClass);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(MeshFilter, &MeshFilter::InitializeClass, nullptr, nullptr);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(MeshRenderer, &MeshRenderer::InitializeClass, nullptr, nullptr);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(SpriteRenderer, &SpriteRenderer::InitializeClass, nullptr,
                                        &SpriteRenderer::CleanupClass);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(TextMesh, &TextMesh::InitializeClass, nullptr, nullptr);
}

void InstallRenderersServices()
{
    BatchRendererRoutines& batching = GetBatchRendererRoutines();
    batching.renderBatch[Renderer::kRendererMesh] = &MeshRenderer::RenderMultiple;
    batching.renderBatch[Renderer::kRendererSprite] = &SpriteRenderer::RenderMultiple;
    RenderingServices& rendering = GetRenderingServices();
    rendering.renderersUpdateQueue = &Renderer::ProcessPendingList;
    rendering.textMeshGarbageCollect = &TextMeshGenerator::GarbageCollect;
    rendering.textMeshFlush = &TextMeshGenerator::Flush;
    TexturesTextServices texts = GetTexturesTextServices();
    texts.refreshAllTextMeshes = &TextMesh::RefreshAll;
    texts.flushTextLayouts = &TextMeshGenerator::Flush;
    SetTexturesTextServices(texts);
    rendering.setDefaultMaterial = [](Norvo::Component& component)
    {
        if (!IsDerivedRenderer(component))
            return;
        Renderer& renderer = static_cast<Renderer&>(component);
        if (renderer.GetMaterialCount() < 1)
            renderer.SetMaterialCount(1);
        renderer.SetMaterial(Norvo::Material::GetDefaultMaterial(), 0);
    };
    rendering.rendererLightmapIndex = [](Object* object)
    {
        Renderer* renderer = AsRenderer(object);
        const int index = renderer ? renderer->GetLightmapIndex() : -1;
        return index < 0 ? 255 : index;
    };
    rendering.setRendererLightmapIndex = [](Object* object, int index)
    {
        if (Renderer* renderer = AsRenderer(object))
            renderer->SetLightmapIndex(index == 255 ? -1 : index);
    };

    LODGroupHooks hooks;
    hooks.calculateLocalAABB = &CalculateLocalAABB;
    hooks.getEffectiveTransform = [](Norvo::Component& component) -> Transform*
    { return IsDerivedRenderer(component) ? static_cast<Renderer&>(component).GetEffectiveTransform() : nullptr; };
    SetLODGroupHooks(hooks);
}

void ResetRenderersGlobals()
{
    TextMeshGenerator::Flush();
    SetLODGroupHooks(LODGroupHooks());
}
