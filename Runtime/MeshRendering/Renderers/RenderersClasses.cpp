/*
 * Connects the renderer components to the rest of the engine. RegisterRenderersClasses makes the
 * classes known with their initialise and cleanup callbacks, InstallRenderersServices fills the
 * function tables through which the batch renderer, player, text, quality and camera code call in,
 * and ResetRenderersGlobals empties the shared lists. The LOD group manager is created during
 * installation and destroyed by the reset, and the LOD hooks look it up on each call instead of
 * keeping a pointer. The small lambdas adapt loosely typed objects and components, checking the
 * class before they cast.
 */
#include "Runtime/MeshRendering/Renderers/RenderersClasses.h"

#include "Runtime/CameraRendering/BatchRenderer.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraComponentHooks.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/GUI/GUIElement.h"
#include "Runtime/MeshRendering/Renderers/GUI/GUILayer.h"
#include "Runtime/MeshRendering/Renderers/GUI/GUIText.h"
#include "Runtime/MeshRendering/Renderers/GUI/GUITexture.h"
#include "Runtime/MeshRendering/Renderers/LOD/LODGroup.h"
#include "Runtime/MeshRendering/Renderers/LOD/LODGroupManager.h"
#include "Runtime/MeshRendering/Renderers/Lines/LineRenderer.h"
#include "Runtime/MeshRendering/Renderers/Lines/TrailRenderer.h"
#include "Runtime/MeshRendering/Renderers/MeshFilter.h"
#include "Runtime/MeshRendering/Renderers/MeshRenderer.h"
#include "Runtime/MeshRendering/Renderers/Skinned/SkinnedMeshRenderer.h"
#include "Runtime/MeshRendering/Renderers/SpriteRenderer.h"
#include "Runtime/MeshRendering/Renderers/Text/TextMesh.h"
#include "Runtime/MeshRendering/Renderers/Text/TextMeshGenerator.h"
#include "Runtime/MeshRendering/Renderers/Wind/WindZone.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Player/Resources/BuiltinResourceManager.h"
#include "Runtime/Player/Services/RenderingServices.h"
#include "Runtime/Player/Settings/QualitySettingsHooks.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/TexturesText/Texture/TexturesTextServices.h"

namespace
{
// Checked downcast for hooks that receive a plain Object: null and objects of other classes both
// give null, so callers need a single test.
Renderer* AsRenderer(Object* object)
{
    return object && Object::IsDerivedFromClassID(object->GetClassID(), ClassID::kRenderer)
               ? static_cast<Renderer*>(object)
               : nullptr;
}

// Takes a reference, so unlike AsRenderer it has no null case. Subclasses such as SpriteRenderer
// pass too.
bool IsDerivedRenderer(Norvo::Component& component)
{
    return Object::IsDerivedFromClassID(component.GetClassID(), ClassID::kRenderer);
}

// Copies the camera's view into the plain parameter struct the LOD manager works from. Field of
// view and orthographic size are both handed over whatever the projection, with the orthographic
// flag beside them. The results land in the caller's masks and fades.
void CalculateCameraLODMasks(const Camera& camera, std::vector<uint8_t>& masks, std::vector<float>& fades)
{
    LODCameraParameters parameters;
    parameters.position = camera.GetCameraToWorldMatrix().GetPosition();
    parameters.orthographic = camera.GetOrthographic();
    parameters.fieldOfView = camera.GetFieldOfView();
    parameters.orthographicSize = camera.GetOrthographicSize();
    GetLODGroupManager().CalculateLODMasks(parameters, masks, fades);
}
} // namespace

void RegisterRenderersClasses()
{
    // The callback arguments are initialise, post-initialise and cleanup, in that order, with null
    // where a class has none. A class whose initialiser registers something global, such as an
    // animation binding, needs its cleanup here as well, or the registration outlives the class.
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(Renderer, &Renderer::InitializeClass, nullptr, &Renderer::CleanupClass);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(MeshFilter, &MeshFilter::InitializeClass, nullptr, nullptr);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(MeshRenderer, &MeshRenderer::InitializeClass, nullptr, nullptr);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(SkinnedMeshRenderer, &SkinnedMeshRenderer::InitializeClass,
                                        &SkinnedMeshRenderer::PostInitializeClass, &SkinnedMeshRenderer::CleanupClass);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(SpriteRenderer, &SpriteRenderer::InitializeClass, nullptr,
                                        &SpriteRenderer::CleanupClass);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(TextMesh, &TextMesh::InitializeClass, nullptr, nullptr);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(LineRenderer, &LineRenderer::InitializeClass, nullptr, nullptr);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(TrailRenderer, &TrailRenderer::InitializeClass, nullptr, nullptr);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(LODGroup, &LODGroup::InitializeClass, nullptr, nullptr);
    NORVO_REGISTER_CLASS(WindZone);
    NORVO_REGISTER_CLASS(GUIElement);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(GUILayer, &GUILayer::InitializeClass, nullptr, &GUILayer::CleanupClass);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(GUITexture, &GUITexture::InitializeClass, nullptr, &GUITexture::CleanupClass);
    NORVO_REGISTER_CLASS(GUIText);
}

void InstallRenderersServices()
{
    // This table and the rendering services are held by reference, so each assignment takes effect
    // at once. The array is indexed by renderer type, and only the mesh and sprite entries are set
    // here.
    BatchRendererRoutines& batching = GetBatchRendererRoutines();
    batching.renderBatch[Renderer::kRendererMesh] = &MeshRenderer::RenderMultiple;
    batching.renderBatch[Renderer::kRendererSprite] = &SpriteRenderer::RenderMultiple;
    RenderingServices& rendering = GetRenderingServices();
    rendering.renderersUpdateQueue = &Renderer::ProcessPendingList;
    // Wrapped in a lambda because the hook takes no arguments while the update wants a pass and a
    // second parameter.
    rendering.skinnedMeshesUpdate = []
    { SkinnedMeshRenderer::UpdateAllSkinnedMeshes(SkinnedMeshRenderer::kRenderPass, nullptr); };
    rendering.textMeshGarbageCollect = &TextMeshGenerator::GarbageCollect;
    rendering.textMeshFlush = &TextMeshGenerator::Flush;
    // A copy, unlike the tables above: changes count only after SetTexturesTextServices stores it.
    // Starting from the current value keeps the entries that other code has set.
    TexturesTextServices texts = GetTexturesTextServices();
    texts.refreshAllTextMeshes = &TextMesh::RefreshAll;
    texts.flushTextLayouts = &TextMeshGenerator::Flush;
    SetTexturesTextServices(texts);
    // Primitives show the built-in resources' meshes; a missing one is reported by the resource lookup.
    rendering.setBuiltinSharedMesh = [](Norvo::Component& component, const char* builtinMeshName)
    {
        // Compares the exact class ID, and it has to come before the static_cast below. Other
        // components are left alone.
        if (component.GetClassID() != MeshFilter::kClassID)
            return;
        Object* mesh = GetBuiltinResourceManager().GetResource(ClassID::kMesh, builtinMeshName);
        // A missing resource becomes instance ID 0, which clears the shared mesh instead of
        // keeping the old one.
        static_cast<MeshFilter&>(component).SetSharedMesh(PPtr<Mesh>::FromInstanceID(mesh ? mesh->GetInstanceID() : 0));
    };
    rendering.setDefaultMaterial = [](Norvo::Component& component)
    {
        if (!IsDerivedRenderer(component))
            return;
        Renderer& renderer = static_cast<Renderer&>(component);
        // Slot 0 must exist before it is written. A renderer that already has several slots keeps
        // its count, and only its first material is replaced.
        if (renderer.GetMaterialCount() < 1)
            renderer.SetMaterialCount(1);
        renderer.SetMaterial(Norvo::Material::GetDefaultMaterial(), 0);
    };
    rendering.rendererLightmapIndex = [](Object* object)
    {
        Renderer* renderer = AsRenderer(object);
        const int index = renderer ? renderer->GetLightmapIndex() : -1;
        // Callers see "no lightmap" as 255, while the renderer stores a negative index. An object
        // that is not a renderer also reads as 255.
        return index < 0 ? 255 : index;
    };
    rendering.setRendererLightmapIndex = [](Object* object, int index)
    {
        // The inverse of the getter: 255 is stored as -1 and reads back as 255, while 3 passes
        // through unchanged both ways. Objects that are not renderers are ignored.
        if (Renderer* renderer = AsRenderer(object))
            renderer->SetLightmapIndex(index == 255 ? -1 : index);
    };

    CreateLODGroupManager();
    // Another copy that must be written back with its setter, whereas the camera hooks below are
    // changed in place.
    QualitySettingsHooks quality = GetQualitySettingsHooks();
    quality.setLODBias = [](float bias) { GetLODGroupManager().SetLODBias(bias); };
    quality.setMaximumLODLevel = [](int level) { GetLODGroupManager().SetMaximumLODLevel(level); };
    SetQualitySettingsHooks(quality);
    CameraComponentHooks& cameras = GetCameraComponentHooks();
    cameras.calculateLODMasks = &CalculateCameraLODMasks;
    cameras.renderGUILayer = &RenderCameraGUILayer;
}

void ResetRenderersGlobals()
{
    // The same flush that is installed as the text services' hook.
    TextMeshGenerator::Flush();
    SkinnedMeshRenderer::ClearUpdateList();
    DestroyLODGroupManager();
    GetWindZoneList().Clear();
    GetGUIElementRegistry().Clear();
}
