#include "Runtime/CameraRendering/ForwardRenderLoop.h"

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
#include "Runtime/CameraRendering/Lighting/Light.h"
#include "Runtime/CameraRendering/LightmapShaderState.h"
#include "Runtime/CameraRendering/PassQualityFilter.h"
#include "Runtime/CameraRendering/RenderLoop.h"
#include "Runtime/CameraRendering/Shadows/ForwardShadows.h"
#include "Runtime/CameraRendering/Shadows/ShadowCullData.h"
#include "Runtime/CameraRendering/Shadows/ShadowKeywords.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Player/Settings/QualitySettings.h"
#include "Runtime/Shading/ColorSpaceConversion.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/Pass.h"
#include "Runtime/Shading/PassLightMode.h"
#include "Runtime/Shading/RuntimeShader.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/Shading/SubShader.h"
#include "Runtime/TexturesText/Lightmaps/LightmapSettings.h"
#include "Runtime/TexturesText/Texture/TemporaryRenderTexturePool.h"

using ShaderKit::LightModeOfWord;

namespace
{
struct ForwardObjectInfo
{
    float invScale;
    float lodFade;
    int32_t lightsOffset;
    int32_t subShader; // -1: no passes
    bool vertexLitFallback;
};

int PassIndex(uint32_t info)
{
    return int(info & 0xFF);
}

int PassLightMode(uint32_t info)
{
    return int((info >> 8) & 0xFF);
}

bool First(uint32_t info)
{
    return (info & kForwardPassFirst) != 0;
}

int ShaderID(const RenderObjectData& o)
{
    return o.shader ? o.shader->GetInstanceID() : 0;
}

int MaterialID(const RenderObjectData& o)
{
    return o.material ? o.material->GetInstanceID() : 0;
}

int PixelLightCount()
{
    const QualitySettings* quality = GetQualitySettingsPtr();
    return quality ? quality->GetCurrent().pixelLightCount : 4;
}

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

void Encapsulate(MinMaxAABB& bounds, const AABB& box)
{
    bounds.Encapsulate(box.m_Center - box.m_Extent);
    bounds.Encapsulate(box.m_Center + box.m_Extent);
}

void Grow(MinMaxAABB& bounds, float amount)
{
    bounds.m_Min -= Vector3f(amount, amount, amount);
    bounds.m_Max += Vector3f(amount, amount, amount);
}

ShadowedLight* FindShadowedLight(std::vector<ShadowedLight>& lights, const ActiveLight* light)
{
    for (ShadowedLight& entry : lights)
        if (entry.light == light)
            return &entry;
    return nullptr;
}

// What one queue gathered about its shadows while preparing, and the maps rendered for them.
struct QueueShadows
{
    bool on = false;
    const ActiveLight* mainLight = nullptr;
    ShadowedLight main;
    bool mainReused = false;
    std::vector<ShadowedLight> additional;
    std::vector<int> inShadowRange;
    std::vector<int> subShaders;

    bool Any() const { return mainLight || !additional.empty(); }

    // Adds the object's shadow-receiving lights; the object is within the shadow distance.
    void AddReceiver(const ForwardLightsBlock& block, const VisibleRenderer& node, const ShadowCullData& data,
                     const Matrix4x4f& worldToCamera, bool additiveShadows)
    {
        if (block.mainLight && LightCastsShadows(*block.mainLight))
        {
            if (!mainLight)
            {
                mainLight = block.mainLight;
                main.light = mainLight;
            }
            if (block.mainLight == mainLight)
                Encapsulate(main.receiverBounds, node.transformInfo.worldAABB);
        }
        if (!additiveShadows)
            return;
        const ActiveLight* const* lights = block.GetLights();
        for (int i = 0; i < block.pixelLightCount; ++i)
        {
            const ActiveLight* light = lights[i];
            if (!LightCastsShadows(*light))
                continue;
            if (ShadowedLight* entry = FindShadowedLight(additional, light))
            {
                Encapsulate(entry->receiverBounds, node.transformInfo.worldAABB);
                continue;
            }
            if (light->light->GetType() != Light::kDirectional)
            {
                const Vector3f& p = light->light->GetWorldPosition();
                const float viewZ = worldToCamera.Get(2, 0) * p.x + worldToCamera.Get(2, 1) * p.y +
                                    worldToCamera.Get(2, 2) * p.z + worldToCamera.Get(2, 3);
                // Its whole range lies beyond the shadow distance.
                if (data.shadowDistance < -viewZ - light->light->GetRange())
                    continue;
            }
            ShadowedLight entry;
            entry.light = light;
            Encapsulate(entry.receiverBounds, node.transformInfo.worldAABB);
            additional.push_back(entry);
        }
    }

    void Render(RenderLoop& loop, const RenderObjectQueue& queue, RenderTexture* reusableMainShadow, bool clear)
    {
        ShadowCullData& data = loop.cullResults->shadowCullData;
        const bool soft = AreSoftShadowsAllowed();
        const LightmapSettings* lightmaps = GetCurrentLightmapSettings();
        const bool dualInForward = lightmaps && lightmaps->UseDualLightmapsInForward();
        // A map that was tried and failed still moved the render target.
        const bool tried = Any();
        ForwardShadowReceivers receivers;
        receivers.queue = &queue;
        receivers.inShadowRange = &inShadowRange;
        receivers.subShaders = &subShaders;
        if (mainLight)
        {
            if (reusableMainShadow && GetGraphicsCaps().hasScreenSpaceShadows)
            {
                main.texture = reusableMainShadow;
                main.screenSpace = true;
                mainReused = true;
            }
            else
            {
                Grow(main.receiverBounds, 0.01f);
                RenderShadowsForLight(loop, main, data, receivers, soft, dualInForward, clear);
                if (!main.texture)
                    mainLight = nullptr;
            }
        }
        for (ShadowedLight& entry : additional)
        {
            Grow(entry.receiverBounds, 0.01f);
            RenderShadowsForLight(loop, entry, data, receivers, soft, false, clear);
        }
        if (tried)
        {
            loop.camera->SetupRender(Camera::kRenderFlagSetTarget);
            ResetShadowKeywords();
        }
    }

    void Publish(const ShadowCullData& data, const ShadowedLight& entry) const
    {
        const Light& light = *entry.light->light;
        SetupShadowReceiverParams(data, light, entry.texture, entry.matrix, false);
        SetShadowKeywords(light.GetType(), light.GetShadows(), entry.screenSpace, AreSoftShadowsAllowed());
    }

    void Release()
    {
        // A frame that made no shadow maps took nothing from the pool, which may not even exist.
        const bool holdsMain = mainLight && !mainReused;
        if (!holdsMain && additional.empty())
            return;
        TemporaryRenderTexturePool& pool = GetTemporaryRenderTexturePool();
        if (holdsMain)
            pool.ReleaseTempBuffer(main.texture);
        for (ShadowedLight& entry : additional)
            pool.ReleaseTempBuffer(entry.texture);
    }
};
} // namespace

bool IsForwardPassSuitable(uint32_t optionsMask, uint32_t requiredOptions, int lightMode, bool lightmapped, bool rgbm,
                           bool vertexLitFallback, bool hasAdditionalPixelLights)
{
    if ((requiredOptions & optionsMask) != requiredOptions)
        return false;
    if (vertexLitFallback)
    {
        switch (lightMode)
        {
        case ShaderKit::kLightModeAlways:
            return true;
        case ShaderKit::kLightModeVertex:
            return !lightmapped;
        case ShaderKit::kLightModeVertexLM:
            return lightmapped && !rgbm;
        case ShaderKit::kLightModeVertexLMRGBM:
            return lightmapped && rgbm;
        default:
            return false;
        }
    }
    switch (lightMode)
    {
    case ShaderKit::kLightModeAlways:
    case ShaderKit::kLightModeForwardBase:
        return true;
    case ShaderKit::kLightModeForwardAdd:
        return hasAdditionalPixelLights;
    default:
        return false;
    }
}

namespace
{
// The keys both tables share, in the order that keeps device state changes few: first passes,
// lightmaps, static batches, shaders, materials, passes. -1: a first, 1: b first, 0: equal.
int CompareDrawState(const RenderObjectData& ra, const RenderObjectData& rb, const ForwardPassEntry& a,
                     const ForwardPassEntry& b)
{
    if (First(a.info) != First(b.info))
        return First(a.info) ? -1 : 1;
    if (ra.lightmapIndex != rb.lightmapIndex)
        return ra.lightmapIndex < rb.lightmapIndex ? -1 : 1;
    if (ra.staticBatchIndex != rb.staticBatchIndex)
        return ra.staticBatchIndex > rb.staticBatchIndex ? -1 : 1;
    if (ra.staticBatchIndex == 0 && ra.sourceMaterialIndex != rb.sourceMaterialIndex)
        return ra.sourceMaterialIndex < rb.sourceMaterialIndex ? -1 : 1;
    if (ShaderID(ra) != ShaderID(rb))
        return ShaderID(ra) < ShaderID(rb) ? -1 : 1;
    if (MaterialID(ra) != MaterialID(rb))
        return MaterialID(ra) < MaterialID(rb) ? -1 : 1;
    if (PassIndex(a.info) != PassIndex(b.info))
        return PassIndex(a.info) < PassIndex(b.info) ? -1 : 1;
    return 0;
}
} // namespace

bool ForwardOpaqueLess(const RenderObjectQueue& queue, const ForwardPassEntry& a, const ForwardPassEntry& b)
{
    const RenderObjectData& ra = queue[size_t(a.objectIndex)];
    const RenderObjectData& rb = queue[size_t(b.objectIndex)];
    if (const int placement = CompareRenderObjectPlacement(ra, rb))
        return placement < 0;
    if (const int order = CompareDrawState(ra, rb, a, b))
        return order < 0;
    if (ra.sortDistance != rb.sortDistance)
        return ra.sortDistance > rb.sortDistance;
    if (ra.customSortOrder != rb.customSortOrder)
        return ra.customSortOrder > rb.customSortOrder;
    return a.objectIndex < b.objectIndex;
}

bool ForwardTransparentLess(const RenderObjectQueue& queue, const ForwardPassEntry& a, const ForwardPassEntry& b)
{
    const RenderObjectData& ra = queue[size_t(a.objectIndex)];
    const RenderObjectData& rb = queue[size_t(b.objectIndex)];
    if (const int placement = CompareRenderObjectPlacement(ra, rb))
        return placement < 0;
    if (ra.sortDistance != rb.sortDistance)
        return ra.sortDistance < rb.sortDistance;
    if (ra.customSortOrder != rb.customSortOrder)
        return ra.customSortOrder < rb.customSortOrder;
    if (const int order = CompareDrawState(ra, rb, a, b))
        return order < 0;
    return a.objectIndex < b.objectIndex;
}

bool ForwardDrawStatesEqual(const ForwardDrawState& a, const ForwardDrawState& b)
{
    if (&a == &b)
        return true;
    if (a.rendererType != b.rendererType || a.transformType != b.transformType || a.material != b.material ||
        a.shader != b.shader)
        return false;
    if (!a.lights || !b.lights)
        return false;
    const ForwardLightsBlock& la = *a.lights;
    const ForwardLightsBlock& lb = *b.lights;
    if (la.mainLight != lb.mainLight || la.pixelLightCount != lb.pixelLightCount ||
        la.vertexLightCount != lb.vertexLightCount)
        return false;
    const int lightCount = la.pixelLightCount + la.vertexLightCount;
    if (lightCount && std::memcmp(la.GetLights(), lb.GetLights(), sizeof(ActiveLight*) * size_t(lightCount)) != 0)
        return false;
    if (std::memcmp(la.sh, lb.sh, sizeof(la.sh)) != 0)
        return false;
    if (std::fabs(la.lastPixelLightFade - lb.lastPixelLightFade) >= 1e-6f ||
        std::fabs(la.lastVertexLightFade - lb.lastVertexLightFade) >= 1e-6f)
        return false;
    if (a.subShaderIndex != b.subShaderIndex || a.lightMode != b.lightMode || a.passIndex != b.passIndex)
        return false;
    if (std::fabs(a.invScale - b.invScale) >= 1e-6f || std::fabs(a.lodFade - b.lodFade) >= 0.0625f)
        return false;
    return a.inShadowRange == b.inShadowRange && a.lightmapIndex == b.lightmapIndex &&
           std::memcmp(a.lightmapST, b.lightmapST, sizeof(a.lightmapST)) == 0 &&
           a.propertyBlockHash == b.propertyBlockHash;
}

ForwardDrawState MakeForwardDrawState(const RenderObjectData& object, float invScale, float lodFade, int subShader,
                                      int passIndex, const ForwardLightsBlock* lights)
{
    const BaseRenderer& renderer = *object.visibleNode->renderer;
    ForwardDrawState state;
    state.rendererType = renderer.GetRendererType();
    state.transformType = object.visibleNode->transformInfo.transformType;
    state.invScale = invScale;
    state.lodFade = lodFade;
    state.material = object.material;
    state.shader = object.shader;
    state.subShaderIndex = subShader;
    state.passIndex = passIndex;
    state.lights = lights;
    state.lightmapIndex = object.lightmapIndex;
    const bool staticBatched = object.staticBatchIndex != 0;
    for (int i = 0; i < 4; ++i)
        state.lightmapST[i] = staticBatched ? (i < 2 ? 1.0f : 0.0f) : renderer.m_LightmapST[i];
    state.propertyBlockHash = renderer.GetPropertyBlockHash();
    return state;
}

void RenderForwardQueue(RenderLoop& loop, RenderObjectQueue& queue, bool opaque, bool batchingOff,
                        RenderTexture* reusableMainShadow, ForwardLighting& lighting, bool linear, bool clear)
{
    GfxDevice& device = GetGfxDevice();
    const GraphicsCaps& caps = GetGraphicsCaps();
    // RGBM lightmaps need a third texture unit besides the two lightmaps.
    const bool rgbm = caps.maxTexImageUnits >= 3;
    const uint32_t options = GetSoftVegetationOption();
    const int pixelLights = PixelLightCount();
    const LightmapSettings* lightmaps = GetCurrentLightmapSettings();
    const ColorRGBAf ambient = linear ? GammaToLinearSpace(lighting.GetAmbientColor()) : lighting.GetAmbientColor();
    const bool dualLightmaps = lightmaps && lightmaps->UseDualLightmapsInForward();
    static const CullResults s_NoResults;
    const CullResults& results = loop.cullResults ? *loop.cullResults : s_NoResults;

    std::vector<ForwardObjectInfo> objects;
    objects.reserve(queue.size());
    std::vector<uint8_t> lightBuffer;
    lightBuffer.reserve(queue.size() * (sizeof(ForwardLightsBlock) + 8 * sizeof(ActiveLight*)));
    std::vector<ForwardPassEntry> passes;
    passes.reserve(queue.size() * 2);
    QueueShadows shadows;
    shadows.on = opaque && loop.cullResults && results.shadowCullData.valid && ShadowsEnabledForFrame();
    if (shadows.on)
        shadows.subShaders.reserve(queue.size());

    for (size_t k = 0; k < queue.size(); ++k)
    {
        const RenderObjectData& object = queue[k];
        const VisibleRenderer& node = *object.visibleNode;
        const bool lightmapped = object.lightmapIndex < BaseRenderer::kLightmapNotInAtlas;
        ForwardObjectInfo info = {node.transformInfo.invScale, node.lodFade, int32_t(lightBuffer.size()), -1, false};
        bool onlyBase = false;
        const ShaderKit::RuntimeShader* runtime = object.shader ? object.shader->GetShaderKitShader() : nullptr;
        if (runtime)
        {
            if (object.subShaderIndex != -1)
                info.subShader = object.subShaderIndex;
            else if (runtime->pathSubShader[ShaderKit::kRenderPathForward] >= 0)
                info.subShader = runtime->pathSubShader[ShaderKit::kRenderPathForward];
            else
            {
                info.subShader = runtime->pathSubShader[lightmapped ? ShaderKit::kRenderPathVertexLitLightmapped
                                                                    : ShaderKit::kRenderPathVertexLit];
                info.vertexLitFallback = info.subShader >= 0;
            }
            if (info.subShader >= int(runtime->subShaders.size()))
                info.subShader = -1;
            if (info.subShader >= 0 && !info.vertexLitFallback)
                onlyBase = !runtime->subShaders[size_t(info.subShader)]->hasForwardAddPass;
        }
        ForwardObjectLighting objectLighting;
        objectLighting.lightmapped = lightmapped;
        objectLighting.dualLightmaps = dualLightmaps;
        objectLighting.vertexLitFallback = info.vertexLitFallback;
        objectLighting.maxPixelLights = pixelLights;
        objectLighting.onlyBase = onlyBase;
        objectLighting.ambient = ambient;
        lighting.FindForwardLightsForObject(lightBuffer, results, node, objectLighting);
        objects.push_back(info);
        if (shadows.on)
            shadows.subShaders.push_back(info.subShader);
        if (info.subShader < 0)
            continue;

        const ForwardLightsBlock& block =
            *reinterpret_cast<const ForwardLightsBlock*>(&lightBuffer[size_t(info.lightsOffset)]);
        if (shadows.on && IsInShadowRange(results.shadowCullData, node.transformInfo.worldAABB))
        {
            shadows.inShadowRange.push_back(int(k));
            if (node.renderer->m_ReceiveShadows)
                shadows.AddReceiver(block, node, results.shadowCullData, loop.worldToCamera,
                                    !info.vertexLitFallback &&
                                        runtime->subShaders[size_t(info.subShader)]->forwardAddHasShadows);
        }
        const ShaderKit::SubShader& sub = *runtime->subShaders[size_t(info.subShader)];
        const bool additional = block.pixelLightCount > 0;
        int suitable = 0;
        for (int j = 0; j < sub.passCount && suitable < 2; ++j)
        {
            const uint32_t word = sub.passes[size_t(j)]->lightModeWord;
            if (IsForwardPassSuitable(options, word & 0xFFFF, LightModeOfWord(word), lightmapped, rgbm,
                                      info.vertexLitFallback, additional))
                ++suitable;
        }
        bool first = true;
        for (int j = 0; j < sub.passCount; ++j)
        {
            const uint32_t word = sub.passes[size_t(j)]->lightModeWord;
            const int mode = LightModeOfWord(word);
            if (!IsForwardPassSuitable(options, word & 0xFFFF, mode, lightmapped, rgbm, info.vertexLitFallback,
                                       additional))
                continue;
            uint32_t passInfo = uint32_t(j) | (uint32_t(mode) << 8);
            if (first)
                passInfo |= kForwardPassFirst;
            if (suitable >= 2)
                passInfo |= kForwardPassSeveral;
            first = false;
            passes.push_back(ForwardPassEntry{int32_t(k), passInfo});
        }
    }

    if (opaque)
        std::sort(passes.begin(), passes.end(),
                  [&queue](const ForwardPassEntry& a, const ForwardPassEntry& b)
                  { return ForwardOpaqueLess(queue, a, b); });
    else
        std::sort(passes.begin(), passes.end(),
                  [&queue](const ForwardPassEntry& a, const ForwardPassEntry& b)
                  { return ForwardTransparentLess(queue, a, b); });

    Camera& camera = *loop.camera;
    if (shadows.on)
        shadows.Render(loop, queue, reusableMainShadow, clear);
    ResetShadowKeywords();
    device.SetViewMatrix(loop.worldToCamera.m_Data);
    device.SetSRGBWrite(linear);
    if (clear)
        camera.ClearNoSkybox(false);

    BatchRenderer batcher;
    RenderablesCursor renderables(loop);
    int highestQueue = loop.queueRangeStart;
    ForwardDrawState previous;
    const VertexChannelBindings* previousChannels = nullptr;
    for (const ForwardPassEntry& entry : passes)
    {
        const RenderObjectData& object = queue[size_t(entry.objectIndex)];
        const ForwardObjectInfo& info = objects[size_t(entry.objectIndex)];
        const ForwardLightsBlock& block =
            *reinterpret_cast<const ForwardLightsBlock*>(&lightBuffer[size_t(info.lightsOffset)]);
        const VisibleRenderer& node = *object.visibleNode;
        BaseRenderer& renderer = *node.renderer;

        if (object.queueIndex > highestQueue)
        {
            batcher.Flush();
            renderables.DrawUpTo(object.queueIndex);
            highestQueue = object.queueIndex;
        }

        ForwardDrawState state =
            MakeForwardDrawState(object, info.invScale, info.lodFade, info.subShader, PassIndex(entry.info), &block);
        state.lightMode = PassLightMode(entry.info);
        const bool staticBatched = object.staticBatchIndex != 0;
        state.inShadowRange = shadows.Any() && renderer.m_ReceiveShadows &&
                              IsInShadowRange(results.shadowCullData, node.transformInfo.worldAABB);

        bool setupAnew = true;
        if (state.lightMode != ShaderKit::kLightModeForwardAdd && ForwardDrawStatesEqual(state, previous))
        {
            if (!staticBatched &&
                (batchingOff || (entry.info & kForwardPassSeveral) || (shadows.mainLight && renderer.m_CastShadows)))
                batcher.Flush();
            setupAnew = false;
        }
        else
        {
            batcher.Flush();
            previous = state;
        }

        SetupLODFade(device, info.lodFade, info.invScale);
        const CustomPropertiesScope customProperties(renderer, object.material, object.shader, info.subShader);

        if (state.lightMode == ShaderKit::kLightModeForwardAdd)
        {
            const ActiveLight* const* lights = block.GetLights();
            for (int i = 0; i < block.pixelLightCount; ++i)
            {
                const float fade = i == block.pixelLightCount - 1 ? block.lastPixelLightFade : 1.0f;
                lighting.SetupForwardAddLight(device, *lights[i], fade);
                const ShadowedLight* shadowed = state.inShadowRange && LightCastsShadows(*lights[i])
                                                    ? FindShadowedLight(shadows.additional, lights[i])
                                                    : nullptr;
                if (shadowed && shadowed->texture)
                    shadows.Publish(results.shadowCullData, *shadowed);
                const VertexChannelBindings* channels =
                    object.material->SetPassWithShader(state.passIndex, object.shader, info.subShader);
                if (shadowed && shadowed->texture)
                    ResetShadowKeywords();
                if (channels)
                {
                    device.SetWorldMatrixAndType(node.transformInfo.worldMatrix.m_Data,
                                                 node.transformInfo.transformType);
                    renderer.Render(object.subsetIndex, *channels);
                }
            }
            previousChannels = nullptr;
            continue;
        }

        if (setupAnew)
        {
            switch (state.lightMode)
            {
            case ShaderKit::kLightModeVertex:
            case ShaderKit::kLightModeVertexLM:
            case ShaderKit::kLightModeVertexLMRGBM:
                device.SetWorldMatrix(kIdentity);
                SetupLightmapShaderState(lightmaps, object.lightmapIndex, state.lightmapST, true);
                lighting.SetupObjectVertexLights(device, block.vertexLightCount, block.GetVertexLights());
                break;
            case ShaderKit::kLightModeForwardBase:
                device.SetWorldMatrix(kIdentity);
                lighting.SetupForwardBaseLights(device, block);
                SetupLightmapShaderState(lightmaps, object.lightmapIndex, state.lightmapST, false);
                if (state.inShadowRange && shadows.mainLight && block.mainLight == shadows.mainLight)
                    shadows.Publish(results.shadowCullData, shadows.main);
                break;
            default:
            {
                device.DisableLights(0);
                const float none[27] = {};
                SetSHConstants(none, device);
                SetupLightmapShaderState(lightmaps, object.lightmapIndex, state.lightmapST, false);
                break;
            }
            }
            previousChannels = object.material->SetPassWithShader(state.passIndex, object.shader, info.subShader);
            if (state.lightMode == ShaderKit::kLightModeForwardBase)
                ResetShadowKeywords();
        }
        if (previousChannels)
            batcher.Add(renderer, object.subsetIndex, *previousChannels, node.transformInfo.worldMatrix,
                        node.transformInfo.transformType);
    }
    batcher.Flush();
    ResetShadowKeywords();
    shadows.Release();
    renderables.DrawRemaining();
    device.SetSRGBWrite(false);
    device.SetViewMatrix(loop.worldToCamera.m_Data);
}
