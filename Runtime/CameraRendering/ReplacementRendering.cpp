/*
 * Turns visible nodes, or a queue built elsewhere, into a flat list with one item per material
 * slot that has a matching subshader, then sorts and draws it. Both entry points resolve the tag
 * name once, filter through AddItem and finish in DrawItems; they differ in that one computes the
 * distances and the other takes them from the queue. The items hold bare pointers to the caller's
 * nodes, which must stay in place until the draw returns. The depth texture step wraps the queue
 * route in changes of render target, so it sets the camera up again after each draw.
 */
#include "Runtime/CameraRendering/ReplacementRendering.h"

#include <algorithm>

#include "Runtime/CameraRendering/BaseRenderer.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/RuntimeShader.h"
#include "Runtime/Shading/ScriptMapper.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/Shading/ShaderTags.h"
#include "Runtime/Shading/SubShader.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"

namespace
{
// The replacement subshader for a material's shader; -1 when the slot is left out.
int ReplacementSubShader(Shader& replacement, int tagID, Norvo::Material& material)
{
    // A negative id here means that no tag was asked for, which selects subshader 0; a negative
    // result means the opposite, that the slot is dropped.
    if (tagID < 0)
        return 0;
    const Shader* own = material.GetShader();
    // A material without a shader, or whose shader has no ShaderKit form, has no tag value to
    // match, so its slot is left out whenever a tag is given.
    const ShaderKit::RuntimeShader* runtime = own ? own->GetShaderKitShader() : nullptr;
    const int value = runtime ? runtime->GetTag(tagID) : -1;
    return value < 0 ? -1 : replacement.GetSubShaderWithTagValue(tagID, value);
}

Norvo::Material* SlotMaterial(const BaseRenderer& renderer, int slot)
{
    Norvo::Material* material = PPtr<Norvo::Material>::FromInstanceID(renderer.GetMaterialInstanceID(slot));
    return material ? material : Norvo::Material::GetDefaultMaterial();
}

void AddItem(std::vector<ReplacementItem>& items, Shader& shader, int tagID, const VisibleRenderer& node, int slot,
             float distance)
{
    const BaseRenderer& renderer = *node.renderer;
    Norvo::Material* material = SlotMaterial(renderer, slot);
    // Reached only when the slot is empty and there is no default material either.
    if (!material)
        return;
    const int sub = ReplacementSubShader(shader, tagID, *material);
    if (sub < 0)
        return;
    ReplacementItem item;
    item.sortDistance = distance;
    item.subShaderIndex = sub;
    item.material = material;
    item.node = &node;
    item.shader = &shader;
    item.materialSlot = slot;
    item.sortingWord = renderer.m_SortingKey;
    item.customSortOrder = uint16_t(renderer.GetCustomSortKey());
    items.push_back(item);
}

void DrawItems(std::vector<ReplacementItem>& items)
{
    std::sort(items.begin(), items.end(), ReplacementItemLess);
    GfxDevice& device = GetGfxDevice();
    const Camera* camera = IsRenderManager() ? GetRenderManager().GetCurrentCamera() : nullptr;
    // Without a current camera the device keeps the view matrix it already has.
    if (camera)
        device.SetViewMatrix(camera->GetWorldToCameraMatrix().m_Data);
    for (const ReplacementItem& item : items)
    {
        device.SetInverseScale(1.0f);
        const ShaderKit::RuntimeShader* runtime = item.shader->GetShaderKitShader();
        // Subshader 0 is chosen for an empty tag without asking whether the shader has one, so the
        // index is checked here before use.
        if (!runtime || item.subShaderIndex >= int(runtime->subShaders.size()))
            continue;
        const int passCount = runtime->subShaders[size_t(item.subShaderIndex)]->passCount;
        BaseRenderer& renderer = *item.node->renderer;
        for (int pass = 0; pass < passCount; ++pass)
        {
            const VertexChannelBindings* channels =
                item.material->SetPassWithShader(pass, item.shader, item.subShaderIndex);
            // No channels means there is nothing to feed the mesh with for this pass; the item's
            // later passes are still tried.
            if (!channels)
                continue;
            device.SetWorldMatrixAndType(item.node->transformInfo.worldMatrix.m_Data,
                                         item.node->transformInfo.transformType);
            // The slot picks the material, but the renderer draws by subset, so the slot is
            // translated first.
            renderer.Render(renderer.GetSubsetIndex(item.materialSlot), *channels);
        }
    }
}

int TagID(const std::string& tag)
{
    return tag.empty() ? -1 : ShaderKit::GetTagID(tag);
}

// Null when there is no mapper, no such shader, or no support for it; callers then skip the whole
// pass.
Shader* SupportedBuiltinShader(const char* name)
{
    ScriptMapper* mapper = GetScriptMapperPtr();
    Shader* shader = mapper ? mapper->FindShader(name) : nullptr;
    return shader && shader->IsSupported() ? shader : nullptr;
}
} // namespace

bool ReplacementItemLess(const ReplacementItem& a, const ReplacementItem& b)
{
    // Both halves are read back as signed 16-bit numbers, so negative values sort before zero:
    // 0xFFFE0001 gives layer 1 and order -2. Without the casts that order would count as 65534.
    const int16_t layerA = int16_t(a.sortingWord & 0xFFFF), layerB = int16_t(b.sortingWord & 0xFFFF);
    if (layerA != layerB)
        return layerA < layerB;
    const int16_t orderA = int16_t(uint32_t(a.sortingWord) >> 16), orderB = int16_t(uint32_t(b.sortingWord) >> 16);
    if (orderA != orderB)
        return orderA < orderB;
    // Subshader outranks distance, so nearest first holds only within one subshader: an item at
    // -50 with subshader 0 is drawn before one at -5 with subshader 1.
    if (a.subShaderIndex != b.subShaderIndex)
        return a.subShaderIndex < b.subShaderIndex;
    if (a.sortDistance != b.sortDistance)
        return a.sortDistance > b.sortDistance;
    // Items that tie here as well come out in no fixed order, because std::sort is not stable.
    return a.customSortOrder > b.customSortOrder;
}

void RenderNodesWithShader(const std::vector<VisibleRenderer>& nodes, Shader& shader, const std::string& tag)
{
    const Camera* camera = IsRenderManager() ? GetRenderManager().GetCurrentCamera() : nullptr;
    const Matrix4x4f view = camera ? camera->GetWorldToCameraMatrix() : Matrix4x4f();
    const int tagID = TagID(tag);
    std::vector<ReplacementItem> items;
    items.reserve(nodes.size() / 4);
    for (const VisibleRenderer& node : nodes)
    {
        const Vector3f& c = node.transformInfo.worldAABB.m_Center;
        // The view matrix's third row applied to the box centre, giving view-space z alone. All
        // slots of a node share this value.
        const float distance = view.Get(2, 0) * c.x + view.Get(2, 1) * c.y + view.Get(2, 2) * c.z + view.Get(2, 3);
        const int slots = node.renderer->GetMaterialCount();
        for (int slot = 0; slot < slots; ++slot)
            AddItem(items, shader, tagID, node, slot, distance);
    }
    DrawItems(items);
}

void RenderQueueWithShader(const RenderObjectQueue& queue, Shader& shader, const std::string& tag)
{
    const int tagID = TagID(tag);
    std::vector<ReplacementItem> items;
    items.reserve(queue.size() / 4);
    // The queue's own order and its material pointer are not used: the material is looked up again
    // from the source slot, and DrawItems sorts afresh.
    for (const RenderObjectData& object : queue)
        AddItem(items, shader, tagID, *object.visibleNode, object.sourceMaterialIndex, object.sortDistance);
    DrawItems(items);
}

// Does nothing without a depth texture, even if a depth-normals texture is given. skipDepth holds
// back only the first of the two passes.
void AddObjectsToDepthTextures(Camera& camera, RenderTexture* depth, RenderTexture* depthNormals,
                               const RenderObjectQueue& queue, bool depthIsSeparate, bool skipDepth, int restoreFlags)
{
    if (!depth || queue.empty())
        return;
    const uint32_t modes = camera.DepthTextureMode();
    RenderTexture* target = camera.GetCurrentTargetTexture();
    // A camera without a target texture draws to the back buffer, so the depth surface comes from
    // there.
    RenderSurfaceHandle targetDepth =
        target ? target->GetDepthSurfaceHandle() : GetGfxDevice().GetBackBufferDepthSurface();
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (!skipDepth && caps.supportsRenderTextureFormat[kRTFormatDepth] && (modes & 1))
        if (Shader* shader = SupportedBuiltinShader("Hidden/Camera-DepthTexture"))
        {
            // A separate depth texture is bound whole, with its own surfaces. Otherwise only its
            // colour surface is written, paired with the depth surface of the camera's target.
            if (depthIsSeparate)
                RenderTexture::SetActive(depth, 0, -1);
            else
            {
                RenderSurfaceHandle color = depth->GetColorSurfaceHandle();
                RenderTexture::SetActiveSurfaces(1, &color, targetDepth, depth, 0, -1, 0);
            }
            RenderQueueWithShader(queue, *shader, "RenderType");
            // The draw left another render target active, so the camera's set-up must be redone
            // before anything else is drawn. If the shader was unavailable the target never
            // changed and this is not needed.
            camera.SetupRender(restoreFlags);
        }
    // Mode bit 2 is tested apart from bit 1, so with modes 3 both textures are drawn, each
    // followed by its own restore.
    if (depthNormals && (modes & 2))
        if (Shader* shader = SupportedBuiltinShader("Hidden/Camera-DepthNormalTexture"))
        {
            RenderSurfaceHandle color = depthNormals->GetColorSurfaceHandle();
            RenderTexture::SetActiveSurfaces(1, &color, targetDepth, depthNormals, 0, -1, 0);
            RenderQueueWithShader(queue, *shader, "RenderType");
            camera.SetupRender(restoreFlags);
        }
}
