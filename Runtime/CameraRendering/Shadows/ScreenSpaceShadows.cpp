/*
 * Draws shadow receivers into a pooled colour texture while the light's shadow map is bound, then
 * optionally runs a full-screen blur over the result. CollectForwardShadows drives the work: it
 * has BuildShadowCollectorList turn the receivers into sorted items, sets the target and shadow
 * parameters, draws the items and may pass the texture on to BlurScreenSpaceShadows. Items hold
 * queue indices, so the receivers' queue and subshader list must stay unchanged until drawing
 * ends. Textures change hands on the way: the shadow map goes back to the pool on success and
 * failure alike, and the blur releases its input once it has a blurred copy.
 */
#include "Runtime/CameraRendering/Shadows/ScreenSpaceShadows.h"

#include <algorithm>
#include <cmath>

#include "Runtime/CameraRendering/BaseRenderer.h"
#include "Runtime/CameraRendering/BatchRenderer.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraUtility.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/CameraRendering/CustomPropertiesScope.h"
#include "Runtime/CameraRendering/Lighting/Light.h"
#include "Runtime/CameraRendering/RenderLoop.h"
#include "Runtime/CameraRendering/Shadows/ForwardShadows.h"
#include "Runtime/CameraRendering/Shadows/ShadowCullData.h"
#include "Runtime/CameraRendering/Shadows/ShadowMapMath.h"
#include "Runtime/CameraRendering/Shadows/ShadowMapRender.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/PropertySheet.h"
#include "Runtime/Shading/RuntimeShader.h"
#include "Runtime/Shading/ScriptMapper.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Runtime/Shading/SubShader.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"
#include "Runtime/TexturesText/Texture/TemporaryRenderTexturePool.h"

namespace
{
// Rejects a missing shader, a missing runtime shader and a subshader index outside the list, which
// keeps the indexing below in range. The pass may belong to the chosen subshader or, failing that,
// to the shader as a whole.
bool HasCollectorPass(const RenderObjectData& object, int subShader)
{
    const ShaderKit::RuntimeShader* runtime = object.shader ? object.shader->GetShaderKitShader() : nullptr;
    if (!runtime || subShader < 0 || subShader >= int(runtime->subShaders.size()))
        return false;
    return runtime->subShaders[size_t(subShader)]->shadowCollectorPass >= 0 ||
           object.shader->GetShadowCollectorPass() != nullptr;
}

// A built-in material made once from a hidden shader; looked up again while the shader is missing.
Norvo::Material* BuiltinMaterial(const char* shaderName, Norvo::Material*& cached)
{
    // The reference is to the caller's own variable, so filling it here lets later calls return at
    // once.
    if (cached)
        return cached;
    ScriptMapper* mapper = GetScriptMapperPtr();
    Shader* shader = mapper ? mapper->FindShader(shaderName) : nullptr;
    if (shader)
        cached = Norvo::Material::CreateMaterial(*shader, 13);
    return cached;
}
} // namespace

// The static-batch value sits highest, so sorting groups batch members first, then transform
// types, then rising depth. Batch 2, type 1 and depth 0.5 give 0x20000 | 0x4000 | 8191 = 0x25FFF.
uint32_t ShadowCollectorSortKey(float ndcDepth, int transformType, uint32_t staticBatchValue)
{
    // Zero, negative and NaN depths fail both tests and stay 0. Clamping comes before the cast
    // because converting an out-of-range float to uint32_t is undefined.
    uint32_t depth = 0;
    if (ndcDepth > 1)
        depth = 16383;
    else if (ndcDepth > 0)
        depth = uint32_t(std::floor(ndcDepth * 16383.0f));
    return ((staticBatchValue & 0xFFFFu) << 16) | ((uint32_t(transformType) & 3u) << 14) | (depth & 0x3FFFu);
}

void BuildShadowCollectorList(RenderLoop& loop, const ForwardShadowReceivers& receivers,
                              std::vector<ShadowCollectorItem>& items)
{
    items.clear();
    const Matrix4x4f& worldToClip = loop.camera->GetWorldToClipMatrix();
    const RenderObjectQueue& queue = *receivers.queue;
    for (const int index : *receivers.inShadowRange)
    {
        const RenderObjectData& object = queue[size_t(index)];
        if (!HasCollectorPass(object, (*receivers.subShaders)[size_t(index)]))
            continue;
        const VisibleRenderer& node = *object.visibleNode;
        // The centre of the world bounds stands for the whole object. The z and w rows of the
        // transform are enough, since the key holds no screen position.
        const Vector3f& center = node.transformInfo.worldAABB.m_Center;
        const float z = worldToClip.Get(2, 0) * center.x + worldToClip.Get(2, 1) * center.y +
                        worldToClip.Get(2, 2) * center.z + worldToClip.Get(2, 3);
        const float w = worldToClip.Get(3, 0) * center.x + worldToClip.Get(3, 1) * center.y +
                        worldToClip.Get(3, 2) * center.z + worldToClip.Get(3, 3);
        // Properties are built on demand, ahead of reading the collector hash from the same
        // material.
        if (!object.material->GetProperties())
            object.material->BuildProperties();
        ShadowCollectorItem item;
        // With w at zero there is nothing to divide by, so plain z is used; the key function
        // clamps either result.
        item.sortKey = ShadowCollectorSortKey(w != 0 ? z / w : z, node.transformInfo.transformType,
                                              uint32_t(node.renderer->GetStaticBatchIndex()));
        item.stateKey = object.material->GetShadowCollectorHash();
        item.objectIndex = index;
        items.push_back(item);
    }
    // The state key decides first, so receivers with the same collector state become neighbours
    // and the draw loop can keep one pass set across them. Items equal in both keys have no fixed
    // order, because std::sort is not stable.
    std::sort(items.begin(), items.end(),
              [](const ShadowCollectorItem& a, const ShadowCollectorItem& b)
              { return a.stateKey != b.stateKey ? a.stateKey < b.stateKey : a.sortKey < b.sortKey; });
}

RenderTexture* CollectForwardShadows(RenderLoop& loop, const ForwardShadowReceivers& receivers,
                                     RenderTexture* shadowMap, const Light& light, const Matrix4x4f matrices[4],
                                     bool softShadows, bool dualLightmapsInForward, bool clear)
{
    std::vector<ShadowCollectorItem> items;
    items.reserve(receivers.inShadowRange->size());
    BuildShadowCollectorList(loop, receivers, items);

    Camera& camera = *loop.camera;
    RenderTexture* target = camera.GetCurrentTargetTexture();
    // The camera target's depth can be borrowed when it exists, is not multisampled and can be
    // created; it then serves the collector draws directly. Otherwise the collected texture gets a
    // 24-bit depth buffer of its own. EnsureCreated comes last, so it runs just for targets that
    // pass the cheaper tests.
    const bool reuseDepth = target && target->GetDepthFormat() != kDepthFormatNone && target->GetAntiAliasing() <= 1 &&
                            RenderTexture::EnsureCreated(target);
    TemporaryRenderTexturePool& pool = GetTemporaryRenderTexturePool();
    const Rectf size = camera.GetPixelRect();
    RenderTexture* collected = pool.GetTempBuffer(
        int(size.width), int(size.height), reuseDepth ? kDepthFormatNone : kDepthFormat24, kRTFormatARGB32, 0, 0, 1);
    if (!collected || !RenderTexture::EnsureCreated(collected))
    {
        // The shadow map is released here too, so the caller gives up ownership even when null
        // comes back.
        pool.ReleaseTempBuffer(collected);
        pool.ReleaseTempBuffer(shadowMap);
        return nullptr;
    }
    GfxDevice& device = GetGfxDevice();
    if (reuseDepth)
    {
        RenderSurfaceHandle color = collected->GetColorSurfaceHandle();
        RenderTexture::SetActiveSurfaces(1, &color, target->GetDepthSurfaceHandle(), collected, 0, -1, 0);
    }
    else
        RenderTexture::SetActive(collected);
    // Pixels that no receiver covers keep this value: full white in colour, zero in alpha.
    const float white[4] = {1, 1, 1, 0};
    // Borrowed depth is kept unless the caller asks for a clear, since the receivers are to be
    // tested against what the camera has already drawn. With clear set, the camera target's own
    // depth is wiped, because that is the surface bound here.
    if (reuseDepth && !clear)
    {
        device.Clear(kGfxClearColor, white, 1.0f, 0);
    }
    else
        device.Clear(kGfxClearAll, white, 1.0f, 0);

    camera.SetupRender(0);
    ShadowCullData& data = loop.cullResults->shadowCullData;
    SetupShadowReceiverParams(data, light, shadowMap, matrices[0], dualLightmapsInForward);
    float distances[5], fractions[5];
    // One cascade is requested, covering the range from the near projection distance to the shadow
    // distance.
    CalculateCascadeSplits(data.projectionNear, data.shadowDistance, 1, distances, fractions);
    SetCascadeShaderParams(matrices, distances, data);
    light.SetPropsToShaderKit(device, 1.0f);
    device.SetViewMatrix(loop.worldToCamera.m_Data);
    device.SetInverseScale(1.0f);

    BatchRenderer batcher;
    const ShadowCollectorItem* previous = nullptr;
    // The property-block hash is tracked beside the item because it is not part of either sort
    // key; neighbours in the list may still carry different blocks.
    uint32_t previousHash = 0;
    const VertexChannelBindings* channels = nullptr;
    for (const ShadowCollectorItem& item : items)
    {
        const RenderObjectData& object = (*receivers.queue)[size_t(item.objectIndex)];
        const int subShader = (*receivers.subShaders)[size_t(item.objectIndex)];
        BaseRenderer& renderer = *object.visibleNode->renderer;
        const TransformInfo& info = object.visibleNode->transformInfo;
        const uint32_t hash = renderer.GetPropertyBlockHash();
        const CustomPropertiesScope customProperties(renderer, object.material, object.shader, subShader);
        // Borrowed depth, the first item or a changed property block means drawing this item
        // directly with a freshly set pass. Pending batched draws are flushed first, as they
        // belong to the earlier pass.
        if (reuseDepth || !previous || hash != previousHash)
        {
            batcher.Flush();
            channels = object.material->SetShadowCollectorPassWithShader(object.shader, subShader);
            if (channels)
            {
                device.SetWorldMatrixAndType(info.worldMatrix.m_Data, info.transformType);
                renderer.Render(object.subsetIndex, *channels);
            }
        }
        else
        {
            // Shifting by 16 leaves the static-batch value, so keys 0x25FFF and 0x2A000 both yield
            // 2 and share the pass although their transform types differ. A new batch value or
            // state key ends the run.
            if ((item.sortKey >> 16) != (previous->sortKey >> 16) || item.stateKey != previous->stateKey)
            {
                batcher.Flush();
                channels = object.material->SetShadowCollectorPassWithShader(object.shader, subShader);
            }
            // Null channels mean the pass could not be set; items are then skipped until a later
            // one sets a pass again.
            if (channels)
                batcher.Add(renderer, object.subsetIndex, *channels, info.worldMatrix, info.transformType);
        }
        // Pointing into the vector is fine because nothing is added or removed during the loop.
        previous = &item;
        previousHash = hash;
    }
    // Queued draws still read the shadow map, so they must be issued before it returns to the
    // pool.
    batcher.Flush();
    pool.ReleaseTempBuffer(shadowMap);

    const ShadowSettings& shadows = light.GetShadowSettings();
    // The light's setting and the caller's flag must both ask for softness. Ownership of the
    // collected texture moves into the blur, whose result is returned in its place.
    if (shadows.m_Type == 2 && softShadows)
        return BlurScreenSpaceShadows(collected, camera.GetFar(), shadows.m_Softness, shadows.m_SoftnessFade);
    return collected;
}

RenderTexture* BlurScreenSpaceShadows(RenderTexture* source, float farPlane, float softness, float softnessFade)
{
    static Norvo::Material* s_Plain = nullptr;
    static Norvo::Material* s_Rotated = nullptr;
    Norvo::Material* plain = BuiltinMaterial("Hidden/Shadow-ScreenBlur", s_Plain);
    Norvo::Material* rotated = BuiltinMaterial("Hidden/Shadow-ScreenBlurRotated", s_Rotated);
    // The rotated shader is preferred when supported; otherwise the plain one is used.
    const bool useRotated = rotated && rotated->GetShader()->IsSupported();
    Norvo::Material* material = useRotated ? rotated : plain;
    if (!material || !source)
        return source;

    static const int paramsID = GetPropertyID("norvo_ShadowBlurParams");
    // Both values are scaled by the far plane, which must not be zero. A far plane of 100 and a
    // fade of 1 give 0.002 and 0.04.
    GetGlobalProperties().SetVectorValues(paramsID, 0.2f / farPlane, 4 * softnessFade / farPlane, 0, 0);
    TemporaryRenderTexturePool& pool = GetTemporaryRenderTexturePool();
    RenderTexture* blurred =
        pool.GetTempBuffer(source->GetWidth(), source->GetHeight(), kDepthFormatNone, kRTFormatARGB32, 0, 0, 1);
    // Without a second texture the unblurred source goes back to the caller, still unreleased, and
    // the render target has not been switched yet.
    if (!blurred)
        return source;
    RenderTexture::SetActive(blurred);

    // The radius grows with the pixel count relative to 640 by 480, limited to a factor of 1 to 2.
    // At 800 by 600 the factor is 1.5625, so a softness of 4 gives 6.25, or 5 with the rotated
    // shader.
    const float screen = float(source->GetDataWidth()) * float(source->GetDataHeight()) / (640.0f * 480.0f);
    const float radius = softness * std::min(std::max(screen, 1.0f), 2.0f) * (useRotated ? 0.8f : 1.0f);
    static const float kOffsets[8][2] = {{-0.957152f, -0.387798f}, {-0.799006f, 0.953368f},  {0.940856f, 0.726248f},
                                         {0.599230f, -0.881100f},  {-0.288248f, -0.855525f}, {0.038728f, 0.890072f},
                                         {0.954100f, -0.130284f},  {-0.455428f, 0.317178f}};
    static const char* const kNames[8] = {"_BlurOffsets0", "_BlurOffsets1", "_BlurOffsets2", "_BlurOffsets3",
                                          "_BlurOffsets4", "_BlurOffsets5", "_BlurOffsets6", "_BlurOffsets7"};
    // The lower limit of 1 prevents a division by zero for an empty texture.
    const float texelWidth = 1.0f / float(std::max(source->GetDataWidth(), 1));
    const float texelHeight = 1.0f / float(std::max(source->GetDataHeight(), 1));
    // Offsets become texture coordinates: with a width of 800 and a radius of 5, the first x is
    // -0.957152 * 5 / 800, about -0.006.
    for (int i = 0; i < 8; ++i)
        material->SetColor(GetPropertyID(kNames[i]), ColorRGBAf(kOffsets[i][0] * texelWidth * radius,
                                                                kOffsets[i][1] * texelHeight * radius, 0, 0));
    static const int mainTexID = GetPropertyID("_MainTex");
    material->SetTexture(mainTexID, source);

    GfxDevice& device = GetGfxDevice();
    // LoadOrtho replaces both matrices, so copies are taken to hand the caller's back afterwards.
    const Matrix4x4f savedView(device.GetViewMatrix());
    const Matrix4x4f savedProjection(device.GetProjectionMatrix());
    LoadOrtho(-1, 100, false, device);
    const ShaderKit::RuntimeShader* runtime = material->GetShader()->GetShaderKitShader();
    if (runtime && material->SetPass(0, runtime->activeSubShader))
    {
        // Corner positions and texture coordinates use the same numbers, so the source maps onto
        // the quad without flipping or cropping.
        device.ImmediateBegin(kPrimitiveQuads);
        device.ImmediateTexCoordAll(0, 0, 0);
        device.ImmediateVertex(0, 0, 0.1f);
        device.ImmediateTexCoordAll(1, 0, 0);
        device.ImmediateVertex(1, 0, 0.1f);
        device.ImmediateTexCoordAll(1, 1, 0);
        device.ImmediateVertex(1, 1, 0.1f);
        device.ImmediateTexCoordAll(0, 1, 0);
        device.ImmediateVertex(0, 1, 0.1f);
        device.ImmediateEnd();
    }
    // The source can be released now that the quad has sampled it. The two matrices are restored,
    // but the blurred texture is left as the active render target.
    pool.ReleaseTempBuffer(source);
    device.SetViewMatrix(savedView.m_Data);
    device.SetProjectionMatrix(savedProjection.m_Data);
    return blurred;
}
