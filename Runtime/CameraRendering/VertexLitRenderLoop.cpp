/*
 * Drawing a queue runs in three stages. The first walks the objects, appends each one's light list
 * to a shared byte buffer and emits an entry for each suitable pass. The second sorts the entries,
 * and the third walks them in order, setting state when it differs and handing geometry to the
 * batcher. Entries refer to objects by queue index, and the per-object array runs parallel to the
 * queue, so the queue must not be reordered in between. The two orders share one draw-state
 * comparison and differ in whether it comes before or after distance.
 */
#include "Runtime/CameraRendering/VertexLitRenderLoop.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/CameraRendering/BaseRenderer.h"
#include "Runtime/CameraRendering/BatchRenderer.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/CameraRendering/CustomPropertiesScope.h"
#include "Runtime/CameraRendering/ForwardLights.h"
#include "Runtime/CameraRendering/ForwardRenderLoop.h"
#include "Runtime/CameraRendering/LightmapShaderState.h"
#include "Runtime/CameraRendering/PassQualityFilter.h"
#include "Runtime/CameraRendering/RenderLoop.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Player/Settings/QualitySettings.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/Pass.h"
#include "Runtime/Shading/PassLightMode.h"
#include "Runtime/Shading/RuntimeShader.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/Shading/SubShader.h"
#include "Runtime/TexturesText/Lightmaps/LightmapSettings.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"

namespace
{
// One record per queue object at the same index, including objects without passes, so a pass
// entry's objectIndex finds both.
struct VertexLitObjectInfo
{
    float invScale;
    float lodFade;
    // A byte offset and not a pointer, because the light buffer can reallocate while later objects
    // append their lists.
    int32_t lightsOffset;
    int32_t subShader; // -1: no passes
};

// The flag bits start at bit 16, so masking the low byte recovers the pass: 0x30002 is pass 2 with
// both flags set. A pass index must stay below 256 to survive the packing.
int PassIndex(uint32_t info)
{
    return int(info & 0xFF);
}

bool First(uint32_t info)
{
    return (info & kVertexLitPassFirst) != 0;
}

int MaterialID(const RenderObjectData& o)
{
    return o.material ? o.material->GetInstanceID() : 0;
}

// Steps shared by both orders after the sorting layer, order and queue: first passes, lightmaps,
// static batches, materials, passes. -1: a first, 1: b first, 0: equal.
int CompareDrawState(const RenderObjectData& ra, const RenderObjectData& rb, const VertexLitPassEntry& a,
                     const VertexLitPassEntry& b)
{
    if (First(a.info) != First(b.info))
        return First(a.info) ? -1 : 1;
    if (ra.lightmapIndex != rb.lightmapIndex)
        return ra.lightmapIndex < rb.lightmapIndex ? -1 : 1;
    if (ra.staticBatchIndex != rb.staticBatchIndex)
        return ra.staticBatchIndex < rb.staticBatchIndex ? -1 : 1;
    // Both objects have the same static batch index by now, so testing one of them is enough.
    // Inside a static batch the source material index is left out of the order.
    if (ra.staticBatchIndex == 0 && ra.sourceMaterialIndex != rb.sourceMaterialIndex)
        return ra.sourceMaterialIndex < rb.sourceMaterialIndex ? -1 : 1;
    if (MaterialID(ra) != MaterialID(rb))
        return MaterialID(ra) < MaterialID(rb) ? -1 : 1;
    // Keeps the later passes of one object in shader order once everything before is equal.
    if (PassIndex(a.info) != PassIndex(b.info))
        return PassIndex(a.info) < PassIndex(b.info) ? -1 : 1;
    return 0;
}

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
} // namespace

bool IsVertexLitLightmapped(int lightmapIndex, const std::vector<LightmapData>& lightmaps)
{
    if (lightmapIndex < 0 || size_t(lightmapIndex) >= lightmaps.size())
        return false;
    return lightmaps[size_t(lightmapIndex)].m_Lightmap.GetInstanceID() != 0;
}

bool IsVertexLitPassSuitable(uint32_t optionsMask, uint32_t requiredOptions, int lightMode, bool lightmapped, bool rgbm)
{
    // Every required option bit must be enabled: a pass that requires 0x3 fails against a mask of
    // 0x1. Modes above the last vertex-lit one are refused here, so the default case below accepts
    // just the remaining modes up to it.
    if ((requiredOptions & optionsMask) != requiredOptions || lightMode > ShaderKit::kLightModeVertexLMRGBM)
        return false;
    switch (lightMode)
    {
    case ShaderKit::kLightModeVertex:
        return !lightmapped;
    case ShaderKit::kLightModeVertexLM:
        return lightmapped && !rgbm;
    case ShaderKit::kLightModeVertexLMRGBM:
        return lightmapped && rgbm;
    default:
        return true;
    }
}

// Draw state ranks above distance, so entries that can share a set-up end up next to each other,
// and the first passes of equally placed objects come before any of their later passes.
bool VertexLitOpaqueLess(const RenderObjectQueue& queue, const VertexLitPassEntry& a, const VertexLitPassEntry& b)
{
    const RenderObjectData& ra = queue[size_t(a.objectIndex)];
    const RenderObjectData& rb = queue[size_t(b.objectIndex)];
    if (const int order = CompareRenderObjectPlacement(ra, rb))
        return order < 0;
    if (const int order = CompareDrawState(ra, rb, a, b))
        return order < 0;
    // Larger distances come first here, the reverse of the transparent order: with 5 and 3, the 5
    // is first here and last there.
    if (ra.sortDistance != rb.sortDistance)
        return ra.sortDistance > rb.sortDistance;
    if (ra.customSortOrder != rb.customSortOrder)
        return ra.customSortOrder > rb.customSortOrder;
    // Two passes of one object already differ in pass index, so this separates different objects
    // with equal keys. An entry compared with itself gives false, as std::sort requires.
    return a.objectIndex < b.objectIndex;
}

bool VertexLitTransparentLess(const RenderObjectQueue& queue, const VertexLitPassEntry& a, const VertexLitPassEntry& b)
{
    const RenderObjectData& ra = queue[size_t(a.objectIndex)];
    const RenderObjectData& rb = queue[size_t(b.objectIndex)];
    if (const int order = CompareRenderObjectPlacement(ra, rb))
        return order < 0;
    // Distance and custom order come before draw state, so entries with equal state batch only if
    // the distance order happens to place them side by side.
    if (ra.sortDistance != rb.sortDistance)
        return ra.sortDistance < rb.sortDistance;
    if (ra.customSortOrder != rb.customSortOrder)
        return ra.customSortOrder < rb.customSortOrder;
    if (const int order = CompareDrawState(ra, rb, a, b))
        return order < 0;
    return a.objectIndex < b.objectIndex;
}

void RenderVertexLitQueue(RenderLoop& loop, RenderObjectQueue& queue, bool opaque, ForwardLighting& lighting,
                          bool linear, bool clear)
{
    GfxDevice& device = GetGfxDevice();
    const bool rgbm = GetGraphicsCaps().maxTexImageUnits >= 3;
    const uint32_t options = GetSoftVegetationOption();
    const LightmapSettings* lightmaps = GetCurrentLightmapSettings();
    // Static so that the reference below has an empty result to bind to when the loop carries no
    // culling results.
    static const CullResults s_NoResults;
    const CullResults& results = loop.cullResults ? *loop.cullResults : s_NoResults;

    std::vector<VertexLitObjectInfo> objects;
    objects.reserve(queue.size());
    std::vector<uint8_t> lightBuffer;
    lightBuffer.reserve(queue.size() * 16);
    std::vector<VertexLitPassEntry> passes;
    passes.reserve(queue.size() * 2);

    for (size_t k = 0; k < queue.size(); ++k)
    {
        const RenderObjectData& object = queue[k];
        const VisibleRenderer& node = *object.visibleNode;
        const bool lightmapped = lightmaps && IsVertexLitLightmapped(object.lightmapIndex, lightmaps->GetLightmaps());
        // The offset has to be read before FindForwardLightsForObject appends this object's list
        // to the buffer.
        VertexLitObjectInfo info = {node.transformInfo.invScale, node.lodFade, int32_t(lightBuffer.size()), -1};
        const ShaderKit::RuntimeShader* runtime = object.shader ? object.shader->GetShaderKitShader() : nullptr;
        if (runtime)
        {
            // A sub-shader chosen for the object wins; -1 falls back to the shader's choice for
            // the lightmapped or plain vertex-lit path.
            info.subShader = object.subShaderIndex != -1
                                 ? object.subShaderIndex
                                 : runtime->pathSubShader[lightmapped ? ShaderKit::kRenderPathVertexLitLightmapped
                                                                      : ShaderKit::kRenderPathVertexLit];
            if (info.subShader >= int(runtime->subShaders.size()))
                info.subShader = -1;
        }
        // The vertex-light list: the light manager's lights for the object, all as vertex lights.
        ForwardObjectLighting objectLighting;
        objectLighting.lightmapped = lightmapped;
        objectLighting.vertexLitFallback = true;
        objectLighting.maxPixelLights = 0;
        lighting.FindForwardLightsForObject(lightBuffer, results, node, objectLighting);
        // Stored before the skip below; leaving out an object without passes would shift the index
        // of all later ones.
        objects.push_back(info);
        if (info.subShader < 0)
            continue;

        // runtime cannot be null here, because subShader leaves -1 only inside the branch that
        // checked it.
        const ShaderKit::SubShader& sub = *runtime->subShaders[size_t(info.subShader)];
        // Counted ahead of the emitting loop because the first entry must already know whether
        // another follows. Counting stops at two, since more makes no difference.
        int suitable = 0;
        for (int j = 0; j < sub.passCount && suitable < 2; ++j)
        {
            const uint32_t word = sub.passes[size_t(j)]->lightModeWord;
            if (IsVertexLitPassSuitable(options, word & 0xFFFF, ShaderKit::LightModeOfWord(word), lightmapped, rgbm))
                ++suitable;
        }
        bool first = true;
        for (int j = 0; j < sub.passCount; ++j)
        {
            const uint32_t word = sub.passes[size_t(j)]->lightModeWord;
            if (!IsVertexLitPassSuitable(options, word & 0xFFFF, ShaderKit::LightModeOfWord(word), lightmapped, rgbm))
                continue;
            // If passes 0 and 2 are suitable, the entries become 0x30000 and 0x20002; a single
            // suitable pass 0 gives 0x10000.
            uint32_t passInfo = uint32_t(j);
            if (first)
                passInfo |= kVertexLitPassFirst;
            if (suitable >= 2)
                passInfo |= kVertexLitPassSeveral;
            first = false;
            passes.push_back(VertexLitPassEntry{int32_t(k), passInfo});
        }
    }

    if (opaque)
        std::sort(passes.begin(), passes.end(),
                  [&queue](const VertexLitPassEntry& a, const VertexLitPassEntry& b)
                  { return VertexLitOpaqueLess(queue, a, b); });
    else
        std::sort(passes.begin(), passes.end(),
                  [&queue](const VertexLitPassEntry& a, const VertexLitPassEntry& b)
                  { return VertexLitTransparentLess(queue, a, b); });

    Camera& camera = *loop.camera;
    device.SetViewMatrix(loop.worldToCamera.m_Data);
    RenderTexture* target = camera.GetCurrentTargetTexture();
    device.SetSRGBWrite(linear && (!target || target->GetSRGBReadWrite()));
    if (clear)
        camera.ClearNoSkybox(false);

    BatchRenderer batcher;
    RenderablesCursor renderables(loop);
    int highestQueue = loop.queueRangeStart;
    ForwardDrawState previous;
    const VertexChannelBindings* channels = nullptr;
    for (const VertexLitPassEntry& entry : passes)
    {
        const RenderObjectData& object = queue[size_t(entry.objectIndex)];
        const VertexLitObjectInfo& info = objects[size_t(entry.objectIndex)];
        // The buffer no longer grows at this point, so the reference and the pointer kept in the
        // draw state stay valid through the loop.
        const ForwardLightsBlock& block =
            *reinterpret_cast<const ForwardLightsBlock*>(&lightBuffer[size_t(info.lightsOffset)]);
        const VisibleRenderer& node = *object.visibleNode;
        BaseRenderer& renderer = *node.renderer;
        // Renderables that belong before this queue index are drawn in between. The pending batch
        // has to go out first, or it would land after them.
        if (object.queueIndex > highestQueue)
        {
            batcher.Flush();
            renderables.DrawUpTo(object.queueIndex);
            highestQueue = object.queueIndex;
        }

        // The light mode stays the same for every entry: the vertex-light lists and the rest decide.
        const ForwardDrawState state =
            MakeForwardDrawState(object, info.invScale, info.lodFade, info.subShader, PassIndex(entry.info), &block);
        const bool staticBatched = object.staticBatchIndex != 0;

        // An object with several passes sets up each of them anew unless it is statically batched;
        // otherwise an equal draw state lets the entry join the running batch.
        const bool setupAnew =
            (!staticBatched && (entry.info & kVertexLitPassSeveral)) || !ForwardDrawStatesEqual(state, previous);
        if (setupAnew)
        {
            // Geometry gathered so far belongs to the previous set-up and must be drawn before
            // lightmap, lights or pass change.
            batcher.Flush();
            previous = state;
        }

        // The object's own matrix travels with the geometry in batcher.Add, so the device's world
        // matrix is identity here.
        device.SetWorldMatrix(kIdentity);
        SetupLODFade(device, info.lodFade, info.invScale);
        const CustomPropertiesScope customProperties(renderer, object.material, object.shader, info.subShader);
        if (setupAnew)
        {
            SetupLightmapShaderState(lightmaps, object.lightmapIndex, state.lightmapST, true);
            lighting.SetupObjectVertexLights(device, block.vertexLightCount, block.GetVertexLights());
            channels = object.material->SetPassWithShader(state.passIndex, object.shader, info.subShader);
        }
        // channels is kept from the last set-up for entries that reuse it. While it is null,
        // nothing is added.
        if (channels)
            batcher.Add(renderer, object.subsetIndex, *channels, node.transformInfo.worldMatrix,
                        node.transformInfo.transformType);
    }
    // The last batch still needs the sRGB and view state of the loop, so it is flushed before both
    // are set again for the remaining renderables.
    batcher.Flush();
    device.SetSRGBWrite(false);
    device.SetViewMatrix(loop.worldToCamera.m_Data);
    renderables.DrawRemaining();
}
