/*
 * Draws a camera's opaque queue in three stages: a base pass that writes normals and stencil tags,
 * the lights, and a final pass that shades the objects from the light buffer. RenderPrePassQueue
 * drives them in that order and carries the shared state in a PrePassContext, chiefly the sorted
 * queue, the subshader of each object and the box around the shadow receivers. Objects without a
 * usable subshader are handed back for forward rendering, though they still count as receivers and
 * may be drawn into the depth before the lights need it. Textures are borrowed from the temporary
 * pool and given to the render loop's list, which keeps them readable after the call. Without
 * normals or a light buffer the later stages still run, using fallbacks.
 */
#include "Runtime/CameraRendering/PrePass/PrePassRenderLoop.h"

#include <algorithm>
#include <cmath>

#include "Runtime/CameraRendering/BaseRenderer.h"
#include "Runtime/CameraRendering/BatchRenderer.h"
#include "Runtime/CameraRendering/BuiltinValues.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/CameraRendering/CustomPropertiesScope.h"
#include "Runtime/CameraRendering/ForwardLights.h"
#include "Runtime/CameraRendering/HiddenShaderMaterial.h"
#include "Runtime/CameraRendering/ImageFilters/Blit.h"
#include "Runtime/CameraRendering/Lighting/Light.h"
#include "Runtime/CameraRendering/Lighting/LightManager.h"
#include "Runtime/CameraRendering/Lighting/LightProbes.h"
#include "Runtime/CameraRendering/Lighting/RenderSettings.h"
#include "Runtime/CameraRendering/LightmapShaderState.h"
#include "Runtime/CameraRendering/PrePass/PrePassContext.h"
#include "Runtime/CameraRendering/RenderLoop.h"
#include "Runtime/CameraRendering/ReplacementRendering.h"
#include "Runtime/CameraRendering/Shadows/ShadowCullData.h"
#include "Runtime/CameraRendering/Shadows/ShadowMapMath.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Shading/ColorSpaceConversion.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/Pass.h"
#include "Runtime/Shading/PassLightMode.h"
#include "Runtime/Shading/PassRenderState.h"
#include "Runtime/Shading/PropertySheet.h"
#include "Runtime/Shading/RuntimeShader.h"
#include "Runtime/Shading/ScriptMapper.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/Shading/ShaderKeywords.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Runtime/Shading/SubShader.h"
#include "Runtime/TexturesText/Builtin/BuiltinTextures.h"
#include "Runtime/TexturesText/Lightmaps/LightmapSettings.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"
#include "Runtime/TexturesText/Texture/TemporaryRenderTexturePool.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"

namespace
{
const int kRendererTypeWithoutProbes = 9;
// 2 sqrt(pi): the first spherical-harmonics coefficient that evaluates to a constant colour.
const float kAmbientToSH0 = 3.5449078f;

HiddenShaderMaterial s_CombineMaterial("Hidden/Internal-CombineDepthNormals");

// Objects without a material get 0, which keeps the sort order defined for them.
int MaterialID(const RenderObjectData& o)
{
    return o.material ? o.material->GetInstanceID() : 0;
}

// Null covers both a missing and an unsupported shader, so the caller needs just one test.
Shader* SupportedShader(const char* name)
{
    ScriptMapper* mapper = GetScriptMapperPtr();
    Shader* shader = mapper ? mapper->FindShader(name) : nullptr;
    return shader && shader->IsSupported() ? shader : nullptr;
}

// The surface depth of the camera's target, the back buffer's without a target texture.
RenderSurfaceHandle CameraTargetDepth(const Camera& camera)
{
    RenderTexture* target = camera.GetCurrentTargetTexture();
    return target ? target->GetDepthSurfaceHandle() : GetGfxDevice().GetBackBufferDepthSurface();
}

// An object counts as in range when its nearest point does, not only its centre. Nearly all the
// cost is saved for objects whose centre is already close enough.
bool InShadowRange(const RenderObjectData& object, const Matrix4x4f& worldToCamera, float shadowDistance)
{
    if (object.viewDepth <= shadowDistance)
        return true;
    // The third row of the view matrix gives the view axis, so the sum is how far the world box
    // extends along the view. With a centre at depth 60, a reach of 15 and a shadow distance of
    // 50, the near side lies at 45 and the object is in range.
    const Vector3f& e = object.visibleNode->transformInfo.worldAABB.m_Extent;
    const float reach = std::fabs(worldToCamera.Get(2, 0)) * e.x + std::fabs(worldToCamera.Get(2, 1)) * e.y +
                        std::fabs(worldToCamera.Get(2, 2)) * e.z;
    return object.viewDepth - reach <= shadowDistance;
}

void Encapsulate(MinMaxAABB& bounds, const AABB& box)
{
    bounds.Encapsulate(box.m_Center - box.m_Extent);
    bounds.Encapsulate(box.m_Center + box.m_Extent);
}

// What decides whether a statically batched object joins the previous object's batch.
struct PrePassBatchKey
{
    // The defaults match no object that gets drawn, since a drawn object has a subshader of 0 or
    // more. The first object therefore starts a batch of its own.
    int transformType = -1;
    const void* material = nullptr;
    const Shader* shader = nullptr;
    int subShader = -1;
    float invScale = 0;
    float lodFade = 0;
    uint32_t propertyHash = 0;
    int lightmapIndex = -1;
    float lightmapST[4] = {0, 0, 0, 0};

    static PrePassBatchKey Of(const RenderObjectData& object, int subShader)
    {
        const VisibleRenderer& node = *object.visibleNode;
        PrePassBatchKey key;
        key.transformType = node.transformInfo.transformType;
        key.material = object.material;
        key.shader = object.shader;
        key.subShader = subShader;
        key.invScale = node.transformInfo.invScale;
        key.lodFade = node.lodFade;
        key.propertyHash = node.renderer->GetPropertyBlockHash();
        key.lightmapIndex = object.lightmapIndex;
        for (int i = 0; i < 4; ++i)
            key.lightmapST[i] = node.renderer->m_LightmapST[i];
        return key;
    }
    // The base pass tolerates a coarser LOD fade; the final pass also compares lightmaps.
    bool Continues(const PrePassBatchKey& previous, float fadeTolerance, bool compareLightmaps) const
    {
        if (transformType != previous.transformType || material != previous.material || shader != previous.shader ||
            subShader != previous.subShader || propertyHash != previous.propertyHash)
            return false;
        // The tolerance decides how far the fade may drift: values of 0.50 and 0.55 still match
        // with the base pass's 0.0625, but not with the final pass's 1e-6.
        if (std::fabs(invScale - previous.invScale) >= 1e-6f || std::fabs(lodFade - previous.lodFade) >= fadeTolerance)
            return false;
        if (!compareLightmaps)
            return true;
        // The base pass does not set lightmaps, so it can leave them out of the comparison. In the
        // final pass a differing index or placement would draw an object with its neighbour's
        // lightmap.
        if (lightmapIndex != previous.lightmapIndex)
            return false;
        for (int i = 0; i < 4; ++i)
            if (lightmapST[i] != previous.lightmapST[i])
                return false;
        return true;
    }
};

const ShaderKit::SubShader* SubShaderOf(const RenderObjectData& object, int subShader)
{
    const ShaderKit::RuntimeShader* runtime = object.shader ? object.shader->GetShaderKitShader() : nullptr;
    if (!runtime || subShader < 0 || subShader >= int(runtime->subShaders.size()))
        return nullptr;
    return runtime->subShaders[size_t(subShader)];
}

// True only if there are lightmaps and they are not in dual mode. The base pass then tags
// probe-lit objects in the same way as lightmapped ones.
bool UsesSingleLightmaps()
{
    const LightmapSettings* lightmaps = GetCurrentLightmapSettings();
    return lightmaps && !lightmaps->GetLightmaps().empty() && lightmaps->GetLightmapsMode() != kLightmapsModeDual;
}

void RenderBasePass(PrePassContext& context)
{
    GfxDevice& device = GetGfxDevice();
    RenderLoop& loop = *context.loop;
    const ShadowCullData& shadows = loop.cullResults->shadowCullData;
    const float shadowDistance = shadows.shadowDistance;
    StencilStateDesc stencilDesc;
    stencilDesc.stencilEnable = 1;
    stencilDesc.readMask = 0xFF;
    // The reference replaces only the bits in this mask. The lighting pass later reads these tags
    // from the same depth surface.
    stencilDesc.writeMask = kPrePassStencilBaseWriteMask;
    stencilDesc.stencilPassOpFront = stencilDesc.stencilPassOpBack = kStencilOpReplace;
    const DeviceStencilState* stencil = device.CreateStencilState(stencilDesc);

    context.normals = TakeCameraSizedTexture(context, kDepthFormatNone, kRTFormatARGB32);
    // Without a normals texture the stage is left out, tags and receiver bounds included; the
    // caller goes on with context.normals null.
    if (!context.normals)
        return;
    RenderSurfaceHandle color = context.normals->GetColorSurfaceHandle();
    RenderTexture::SetActiveSurfaces(1, &color, CameraTargetDepth(*context.camera), context.normals, 0, -1, 0);
    const float zero[4] = {0, 0, 0, 0};
    // A camera that does not clear keeps its depth, but the normals are still reset, as the pooled
    // texture may hold anything.
    device.Clear(context.camera->GetClearFlags() == Camera::kDontClear ? kGfxClearColor : kGfxClearAll, zero, 1.0f, 0);
    device.SetViewMatrix(loop.worldToCamera.m_Data);

    const bool single = UsesSingleLightmaps();
    BatchRenderer batcher;
    PrePassBatchKey previous;
    int previousPass = -1;
    uint32_t previousRef = ~0u;
    const VertexChannelBindings* channels = nullptr;
    for (int index : context.order)
    {
        RenderObjectData& object = (*context.queue)[size_t(index)];
        const VisibleRenderer& node = *object.visibleNode;
        BaseRenderer& renderer = *node.renderer;
        const int subShader = context.subShaders[size_t(index)];
        const bool inRange = InShadowRange(object, loop.worldToCamera, shadowDistance);
        const ShaderKit::SubShader* sub = SubShaderOf(object, subShader);
        if (!sub)
            continue;
        const PrePassBatchKey key = PrePassBatchKey::Of(object, subShader);
        // Only statically batched objects can join a batch, and only behind an object with the
        // same key.
        const bool continues = object.staticBatchIndex != 0 && key.Continues(previous, 0.0625f, false);
        // Added objects wait inside the batcher. They have to be drawn before the fade, the
        // properties or the pass change, or they would pick up the next object's state.
        if (!continues)
            batcher.Flush();
        previous = key;
        SetupLODFade(device, node.lodFade, node.transformInfo.invScale);
        const CustomPropertiesScope customProperties(renderer, object.material, object.shader, subShader);
        const bool probeLit =
            single && renderer.GetRendererType() != kRendererTypeWithoutProbes && renderer.UsesLightProbes();
        // The reference combines the lightmap tag, the shadow range and the layer's bit, which the
        // lights compare against later. Two objects with equal keys can still differ here, for
        // example when just one of them is within shadow range, so the reference is compared
        // separately below.
        const uint32_t ref = PrePassBaseStencilRef(renderer.IsLightmappedAtlas() || probeLit, inRange) |
                             context.layers.LayerBit(renderer.GetLayer());
        for (int j = 0; j < sub->passCount; ++j)
        {
            if (ShaderKit::LightModeOfWord(sub->passes[size_t(j)]->lightModeWord) != ShaderKit::kLightModePrepassBase)
                continue;
            if (j != previousPass || ref != previousRef)
            {
                batcher.Flush();
                channels = object.material->SetPassWithShader(j, object.shader, subShader);
                device.SetStencilState(stencil, int(ref));
                previousPass = j;
                previousRef = ref;
            }
            else if (batcher.GetInstanceCount() <= 1)
            {
                channels = object.material->SetPassWithShader(j, object.shader, subShader);
                device.SetStencilState(stencil, int(ref));
            }
            // The box grows with objects that receive shadows within range. The lighting pass uses
            // it to fit the shadow maps and renders no shadows if it is not valid.
            if (inRange && renderer.m_ReceiveShadows)
                Encapsulate(context.receiverBounds, node.transformInfo.worldAABB);
            if (channels)
                batcher.Add(renderer, object.subsetIndex, *channels, node.transformInfo.worldMatrix,
                            node.transformInfo.transformType);
        }
    }
    // The last batch is still waiting when the loop ends and would be lost without this.
    batcher.Flush();
}

// OpenGL ES 2 cannot sample the depth buffer it draws into: the base passes draw again into a depth
// texture of their own.
RenderTexture* RenderSeparateDepth(PrePassContext& context)
{
    // On null the caller keeps using the texture it had before.
    RenderTexture* depth = TakeCameraSizedTexture(context, kDepthFormat24, kRTFormatDepthTexture);
    if (!depth)
        return nullptr;
    GfxDevice& device = GetGfxDevice();
    RenderTexture::SetActive(depth);
    const float zero[4] = {0, 0, 0, 0};
    device.Clear(kGfxClearAll, zero, 1.0f, 0);
    device.SetViewMatrix(context.loop->worldToCamera.m_Data);
    for (int index : context.order)
    {
        RenderObjectData& object = (*context.queue)[size_t(index)];
        const ShaderKit::SubShader* sub = SubShaderOf(object, context.subShaders[size_t(index)]);
        if (!sub)
            continue;
        const VisibleRenderer& node = *object.visibleNode;
        SetupLODFade(device, node.lodFade, node.transformInfo.invScale);
        const CustomPropertiesScope customProperties(*node.renderer, object.material, object.shader,
                                                     context.subShaders[size_t(index)]);
        for (int j = 0; j < sub->passCount; ++j)
        {
            if (ShaderKit::LightModeOfWord(sub->passes[size_t(j)]->lightModeWord) != ShaderKit::kLightModePrepassBase)
                continue;
            // Objects are drawn one at a time here, so the world matrix is set for each pass
            // instead of being left to a batcher.
            if (const VertexChannelBindings* channels =
                    object.material->SetPassWithShader(j, object.shader, context.subShaders[size_t(index)]))
            {
                device.SetWorldMatrixAndType(node.transformInfo.worldMatrix.m_Data, node.transformInfo.transformType);
                node.renderer->Render(object.subsetIndex, *channels);
            }
        }
    }
    return depth;
}

void SetFinalPassLighting(GfxDevice& device, const RenderObjectData& object, const ColorRGBAf& ambient, bool probes)
{
    // Nine coefficients with three colours each, stored as red, green and blue of the first
    // coefficient, then of the second, and so on. They start at zero, so an object without probes
    // is left with the ambient colour alone.
    float sh[27] = {};
    BaseRenderer& renderer = *object.visibleNode->renderer;
    if (probes && renderer.GetRendererType() != kRendererTypeWithoutProbes && renderer.UsesLightProbes())
        if (const LightProbes* set = GetLightProbes())
        {
            // The hint is copied to a local, so the search can start from it while the renderer's
            // own value stays as it was.
            int cell = renderer.m_LightProbeHint;
            float weights[4], t;
            const Vector3f position =
                renderer.GetLightProbeSamplePosition(object.visibleNode->transformInfo.worldAABB.m_Center);
            set->GetInterpolatedLightProbe(position, &renderer, sh, cell, weights, t);
        }
    // Only the constant coefficient changes, so ambient adds evenly in all directions. An ambient
    // red of 0.2 adds about 0.709.
    sh[0] += ambient.r * kAmbientToSH0;
    sh[1] += ambient.g * kAmbientToSH0;
    sh[2] += ambient.b * kAmbientToSH0;
    SetSHConstants(sh, device);
}

// Shades the queue from the light buffer into the camera's target. The lighting pass leaves
// another target bound, so the camera's is activated first.
void RenderFinalPass(PrePassContext& context, RenderTexture* lightBuffer)
{
    GfxDevice& device = GetGfxDevice();
    Camera& camera = *context.camera;
    device.SetNormalizationBackface(0, false);
    ActivateCameraTarget(camera);
    RenderTexture* target = camera.GetCurrentTargetTexture();
    // The hardware converts to sRGB on writing only for linear lighting without HDR, and only if
    // the target is the back buffer or a texture flagged for it. HDR targets keep linear values.
    const bool linearWrite = context.linear && !context.hdr && (!target || target->GetSRGBReadWrite());
    camera.ClearNoSkybox(true);
    device.SetViewMatrix(context.loop->worldToCamera.m_Data);

    static const int lightBufferID = GetPropertyID("_LightBuffer");
    Texture* buffer = lightBuffer;
    // The fallback has to look like an unlit buffer, which is black in HDR and white otherwise.
    if (!buffer)
        buffer = context.hdr ? static_cast<Texture*>(BuiltinTextures::GetBlackTexture())
                             : static_cast<Texture*>(BuiltinTextures::GetWhiteTexture());
    GetGlobalProperties().SetTextureWithPlacement(lightBufferID, buffer, 1, 1, 0, 0);
    static const int hdrKeyword = GetShaderKeywordIndex("HDR_LIGHT_PREPASS_ON");
    // The keyword is global and may still be set from another camera, so it is switched explicitly
    // in both cases.
    if (context.hdr)
        g_ShaderKeywords.Enable(hdrKeyword);
    else
        g_ShaderKeywords.Disable(hdrKeyword);
    device.SetSRGBWrite(linearWrite);

    // Ambient is converted once here, since it is later added to probe coefficients for every
    // object.
    const ColorRGBAf ambient =
        context.linear ? GammaToLinearSpace(GetRenderSettingsAmbient()) : GetRenderSettingsAmbient();
    const LightmapSettings* lightmaps = GetCurrentLightmapSettings();
    const bool probes = lightmaps && !lightmaps->GetLightmaps().empty();
    BatchRenderer batcher;
    PrePassBatchKey previous;
    int previousPass = -1;
    const VertexChannelBindings* channels = nullptr;
    for (int index : context.order)
    {
        RenderObjectData& object = (*context.queue)[size_t(index)];
        const int subShader = context.subShaders[size_t(index)];
        const ShaderKit::SubShader* sub = SubShaderOf(object, subShader);
        if (!sub)
            continue;
        const VisibleRenderer& node = *object.visibleNode;
        const PrePassBatchKey key = PrePassBatchKey::Of(object, subShader);
        const bool continues = object.staticBatchIndex != 0 && key.Continues(previous, 1e-6f, true);
        if (!continues)
            batcher.Flush();
        previous = key;
        SetupLODFade(device, node.lodFade, node.transformInfo.invScale);
        const CustomPropertiesScope customProperties(*node.renderer, object.material, object.shader, subShader);
        for (int j = 0; j < sub->passCount; ++j)
        {
            if (ShaderKit::LightModeOfWord(sub->passes[size_t(j)]->lightModeWord) != ShaderKit::kLightModePrepassFinal)
                continue;
            if (!continues || j != previousPass || batcher.GetInstanceCount() <= 1)
            {
                // Pending draws go out first, because the lightmap, the harmonics and the pass
                // below are device state that would otherwise apply to them as well.
                batcher.Flush();
                SetupLightmapShaderState(lightmaps, object.lightmapIndex, node.renderer->m_LightmapST, false);
                SetFinalPassLighting(device, object, ambient, probes);
                channels = object.material->SetPassWithShader(j, object.shader, subShader);
                previousPass = j;
            }
            if (channels)
                batcher.Add(*node.renderer, object.subsetIndex, *channels, node.transformInfo.worldMatrix,
                            node.transformInfo.transformType);
        }
    }
    batcher.Flush();
    // The sRGB setting belongs to the device and would affect whatever is drawn next.
    device.SetSRGBWrite(false);
}

RenderTexture* RenderDepthNormals(PrePassContext& context)
{
    Norvo::Material* combine = s_CombineMaterial.Get();
    // Bit 2 of the camera's mode asks for the combined texture. If the camera does not ask or the
    // shader is missing, no texture is taken and the global property is left alone.
    if (!combine || !(context.camera->DepthTextureMode() & 2))
        return nullptr;
    RenderTexture* texture = TakeCameraSizedTexture(context, kDepthFormatNone, kRTFormatARGB32);
    if (!texture)
        return nullptr;
    RenderTexture::SetActive(texture);
    const float flat[4] = {0.5f, 0.5f, 1.0f, 1.0f};
    GetGfxDevice().Clear(kGfxClearColor, flat, 1.0f, 0);
    // There is no source texture to pass; the material has to find its inputs among the global
    // properties set earlier.
    Blit(nullptr, texture, *combine, 0, false);
    static const int depthNormalsID = GetPropertyID("_CameraDepthNormalsTexture");
    GetGlobalProperties().SetTexture(depthNormalsID, texture);
    return texture;
}
} // namespace

// An index fixed on the object wins over the shader's subshader for this path. The answer is -1
// without a shader or with an index outside the list, and RenderPrePassQueue takes that as the
// sign to render the object forward.
int PrePassSubShader(const RenderObjectData& object)
{
    const ShaderKit::RuntimeShader* runtime = object.shader ? object.shader->GetShaderKitShader() : nullptr;
    if (!runtime)
        return -1;
    const int sub = object.subShaderIndex != -1 ? object.subShaderIndex
                                                : runtime->pathSubShader[ShaderKit::kRenderPathDeferredLighting];
    return sub >= 0 && sub < int(runtime->subShaders.size()) ? sub : -1;
}

void ActivateCameraTarget(Camera& camera)
{
    RenderTexture::SetActive(camera.GetCurrentTargetTexture());
}

// Takes a texture of the camera's pixel size, at least 1 by 1, and puts it on the loop's list of
// temporary textures. Callers therefore must not release it themselves. The answer is null without
// a pool or when creation fails.
RenderTexture* TakeCameraSizedTexture(PrePassContext& context, int depthFormat, int colorFormat)
{
    if (!HasTemporaryRenderTexturePool())
        return nullptr;
    const Rectf rect = context.camera->GetPixelRect();
    RenderTexture* texture = GetTemporaryRenderTexturePool().GetTempBuffer(
        std::max(int(rect.width), 1), std::max(int(rect.height), 1), depthFormat, colorFormat, 0, 0, 1);
    texture = RenderTexture::EnsureCreated(texture);
    if (!texture)
        return nullptr;
    // Nearest filtering keeps neighbouring texels apart, so normals and depths are not averaged
    // across the edges of objects.
    texture->GetSettings().m_FilterMode = kTexFilterNearest;
    texture->ApplySettings();
    AddTemporaryTexture(*context.loop, texture);
    return texture;
}

void ResetPrePassGlobals()
{
    s_CombineMaterial.Reset();
    ResetPrePassLightingGlobals();
}

// Orders the queue by the first criterion that differs, answering false for equal objects as
// std::sort demands. Objects sharing a lightmap, a static batch and a material end up next to each
// other, which is what lets the passes batch them.
bool ComparePrePassObjects(const RenderObjectData& a, const RenderObjectData& b)
{
    if (const int placement = CompareRenderObjectPlacement(a, b))
        return placement < 0;
    if (a.lightmapIndex != b.lightmapIndex)
        return a.lightmapIndex < b.lightmapIndex;
    // The higher index goes first, so objects of batches 3 and 1 come before those with 0, which
    // belong to no static batch.
    if (a.staticBatchIndex != b.staticBatchIndex)
        return a.staticBatchIndex > b.staticBatchIndex;
    if (MaterialID(a) != MaterialID(b))
        return MaterialID(a) < MaterialID(b);
    if (a.sortDistance != b.sortDistance)
        return a.sortDistance > b.sortDistance;
    return a.customSortOrder > b.customSortOrder;
}

// A constant colour needs no camera-sized texture, as 16 by 16 texels sample the same everywhere.
// This changes the active target, and the texture is not yet on the loop's list;
// RenderPrePassQueue adds it after the final pass.
RenderTexture* CreateEmptyLightBuffer(bool hdr)
{
    if (!HasTemporaryRenderTexturePool())
        return nullptr;
    RenderTexture* texture = RenderTexture::EnsureCreated(
        GetTemporaryRenderTexturePool().GetTempBuffer(16, 16, kDepthFormatNone, kRTFormatARGB32, 0, 0, 1));
    if (!texture)
        return nullptr;
    RenderTexture::SetActive(texture);
    const float value = EmptyLightBufferValue(hdr);
    const float color[4] = {value, value, value, value};
    GetGfxDevice().Clear(kGfxClearColor, color, 1.0f, 0);
    return texture;
}

void RenderPrePassQueue(RenderLoop& loop, RenderObjectQueue& queue, RenderObjectQueue& forwardObjects,
                        PrePassOutputs& out, bool linear)
{
    // The outputs and the forward list are emptied first, so nothing from an earlier call remains.
    // The queue is sorted in place before any index into it is stored.
    out = PrePassOutputs();
    forwardObjects.clear();
    std::sort(queue.begin(), queue.end(), ComparePrePassObjects);
    GfxDevice& device = GetGfxDevice();
    Camera& camera = *loop.camera;
    PrePassContext context;
    context.loop = &loop;
    context.camera = &camera;
    context.queue = &queue;
    context.linear = linear;
    context.hdr = camera.IsRenderingHDR();
    const LightmapSettings* lightmaps = GetCurrentLightmapSettings();
    context.dualLightmaps = lightmaps && lightmaps->GetLightmapsMode() == kLightmapsModeDual;
    context.order.reserve(queue.size());
    context.subShaders.reserve(queue.size());

    const ShadowCullData& shadows = loop.cullResults->shadowCullData;
    float center[4];
    // The fade values in the context are used again for each light, so they have to be ready
    // before the lighting pass.
    CalculateShadowFadeParams(shadows.sphere, shadows.shadowDistance, shadows.projectionFar, 1.0f, context.lightmapFade,
                              center);
    SetBuiltinVector(device, "norvo_LightmapFade", context.lightmapFade[0], context.lightmapFade[1],
                     context.lightmapFade[2], context.lightmapFade[3]);
    SetBuiltinVector(device, "norvo_ShadowFadeCenterAndType", center[0], center[1], center[2], center[3]);
    const ColorRGBAf ambient = linear ? GammaToLinearSpace(GetRenderSettingsAmbient()) : GetRenderSettingsAmbient();
    // Only the colour is converted for linear lighting; alpha is passed on unconverted.
    SetBuiltinVector(device, "norvo_Ambient", ambient.r, ambient.g, ambient.b, GetRenderSettingsAmbient().a);

    // The target must exist before its depth surface is asked for, which the base pass does.
    RenderTexture::EnsureCreated(camera.GetCurrentTargetTexture());
    std::vector<uint32_t> masks;
    // The layer table is built from the culling masks of all lights and has to be ready before the
    // base pass, which writes a layer bit into each object's tag.
    for (const Light* light : GetLightManager().GetAllLights())
        masks.push_back(light->GetCullingMask());
    context.layers = BuildLightLayerTable(masks);

    const float shadowDistance = shadows.shadowDistance;
    for (size_t i = 0; i < queue.size(); ++i)
    {
        const int sub = PrePassSubShader(queue[i]);
        // The subShaders list has one entry per queue position, while order holds only the
        // positions drawn here. If the second of three objects is unsupported, the lists become
        // for example {0, -1, 0} and {0, 2}.
        context.subShaders.push_back(sub);
        if (sub >= 0)
        {
            context.order.push_back(int(i));
            continue;
        }
        const VisibleRenderer& node = *queue[i].visibleNode;
        // Forward objects can receive shadows too, so they widen the receiver box before the
        // shadow maps are fitted to it.
        if (node.renderer->m_ReceiveShadows && InShadowRange(queue[i], loop.worldToCamera, shadowDistance))
            Encapsulate(context.receiverBounds, node.transformInfo.worldAABB);
        forwardObjects.push_back(queue[i]);
    }

    // The previous setting is kept and restored right after the lighting pass, as it is shared
    // with other rendering.
    const bool passStencil = ShaderKit::IsPassStencilEnabled();
    // The passes here never bring stencil state of their own: the loop's tags must stay as set.
    ShaderKit::SetPassStencilEnabled(false);
    RenderBasePass(context);
    out.depth = context.normals;

    const GraphicsCaps& caps = GetGraphicsCaps();
    const int renderer = device.GetRenderer();
    RenderSurfaceHandle depthTargetColor = context.normals ? context.normals->GetColorSurfaceHandle() : nullptr;
    RenderSurfaceHandle depthTargetDepth = CameraTargetDepth(camera);
    // If the extra depth texture cannot be had, the outputs set before stay in place. Otherwise
    // the forward objects below are drawn into this texture, so that they appear in the depth the
    // lights read.
    if (renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLESVariant)
        if (RenderTexture* depth = RenderSeparateDepth(context))
        {
            out.depth = depth;
            out.separateDepth = true;
            depthTargetColor = depth->GetColorSurfaceHandle();
            depthTargetDepth = depth->GetDepthSurfaceHandle();
        }

    // The first light in the list is the main light only when hasMainLight says so, and the list
    // is not touched otherwise.
    const Light* mainLight =
        loop.cullResults->activeLights.hasMainLight ? loop.cullResults->activeLights.lights[0].light : nullptr;
    const bool depthBit = (camera.DepthTextureMode() & 1) != 0;
    const bool mainShadows = mainLight && mainLight->GetType() == Light::kDirectional && mainLight->GetShadows() != 0;
    // Forward objects have to be in the depth before the lighting pass, because a directional
    // light's shadow is collected from it. Without such a shadow or a camera asking for depth this
    // draw is left out.
    if (caps.supportsRenderTextureFormat[kRTFormatDepth] && (mainShadows || depthBit) && !forwardObjects.empty())
        if (Shader* depthShader = SupportedShader("Hidden/Camera-DepthTexture"))
        {
            RenderObjectQueue drawn;
            for (const RenderObjectData& object : forwardObjects)
            {
                const ShaderKit::RuntimeShader* runtime = object.shader ? object.shader->GetShaderKitShader() : nullptr;
                // A camera that asks for depth gets all forward objects. For shadows alone, those
                // that receive them and have a forward subshader are enough.
                if (depthBit || (object.visibleNode->renderer->m_ReceiveShadows && runtime &&
                                 runtime->pathSubShader[ShaderKit::kRenderPathForward] >= 0))
                    drawn.push_back(object);
            }
            RenderTexture::SetActiveSurfaces(1, &depthTargetColor, depthTargetDepth, out.depth, 0, -1, 0);
            device.SetViewMatrix(loop.worldToCamera.m_Data);
            RenderQueueWithShader(drawn, *depthShader, "RenderType");
        }

    // The resolve copies the camera's depth, so it comes after the forward objects have been drawn
    // and before the lights sample it.
    if (renderer == kGfxRendererOpenGLES30)
    {
        RenderTexture* depth = TakeCameraSizedTexture(context, kDepthFormat24, kRTFormatDepthTexture);
        if (depth)
        {
            ActivateCameraTarget(camera);
            device.ResolveDepthIntoTexture(depth->GetColorSurfaceHandle(), depth->GetDepthSurfaceHandle());
            out.depth = depth;
            out.separateDepth = true;
        }
    }
    // The depth source is settled only now, after both replacements above had their chance. The
    // lighting pass reads it from the context.
    context.depth = out.depth;

    RenderTexture* lightBuffer = RenderPrePassLighting(context, out.mainShadow);
    ShaderKit::SetPassStencilEnabled(passStencil);

    // The tags limit the lights, so the stencil can be cleared no earlier than here. The lighting
    // pass may have left another target bound, hence the activation first.
    if (camera.GetClearStencilAfterLightingPass())
    {
        ActivateCameraTarget(camera);
        const float zero[4] = {0, 0, 0, 0};
        device.Clear(kGfxClearStencil, zero, 1.0f, 0);
    }

    RenderFinalPass(context, lightBuffer);
    if (lightBuffer)
    {
        // The final pass was the last reader. The contents are given up, but the texture itself
        // stays on the loop's list.
        RenderTexture::DiscardContents(lightBuffer, true, true);
        AddTemporaryTexture(loop, lightBuffer);
    }

    out.depthNormals = RenderDepthNormals(context);
    // The depth-normals step may have left its own texture bound. The target, view and
    // normalization state are put back for whatever the loop draws next.
    ActivateCameraTarget(camera);
    device.SetViewMatrix(loop.worldToCamera.m_Data);
    device.SetNormalizationBackface(0, false);
}
