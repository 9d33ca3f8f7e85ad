/*
 * Turns one camera's visible renderers into sorted-key render objects and runs the passes that
 * draw them. BuildRenderQueues fills the per-render fields and both queues; DoRenderLoop then
 * draws the opaque queue, the skybox, the image filters and the transparent queue, in that order.
 * The RenderLoop carries the shared state, including the queue range that a RenderablesCursor
 * reads when it is made. Textures noted with AddTemporaryTexture stay taken until
 * ReleaseTemporaryTextures, which DoRenderLoop does not call itself.
 */
#include "Runtime/CameraRendering/RenderLoop.h"

#include <cmath>
#include <cstring>

#include "Runtime/CameraRendering/BaseRenderer.h"
#include "Runtime/CameraRendering/BuiltinValues.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/CameraRendering/ForwardLights.h"
#include "Runtime/CameraRendering/ForwardRenderLoop.h"
#include "Runtime/CameraRendering/ImageFilters/ImageFilters.h"
#include "Runtime/CameraRendering/PrePass/PrePassRenderLoop.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CameraRendering/ReplacementRendering.h"
#include "Runtime/CameraRendering/VertexLitRenderLoop.h"
#include "Runtime/Foundation/Math/ColorSpace.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/RuntimeShader.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/Shading/ShaderKeywords.h"
#include "Runtime/Shading/ShaderTags.h"
#include "Runtime/TexturesText/Texture/TemporaryRenderTexturePool.h"

namespace
{
// An exponent field of all ones means infinity or NaN, so one mask on the bits rejects both.
bool IsFiniteScale(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return (bits & 0x7F800000u) != 0x7F800000u;
}

// An empty or unloaded slot draws with the default material; the result can still be null when
// there is no default, so the caller checks it.
Norvo::Material* ResolveMaterial(const BaseRenderer& renderer, int slot)
{
    Norvo::Material* material = PPtr<Norvo::Material>::FromInstanceID(renderer.GetMaterialInstanceID(slot));
    return material ? material : Norvo::Material::GetDefaultMaterial();
}

// The replacement subshader for a slot: -1 without replacement, -2 when the slot is left out.
int ReplacementSubShader(const Shader* replacement, int replacementTagID, Shader& shader)
{
    if (!replacement)
        return -1;
    // Without a tag there is nothing to match, so each object takes the first subshader of the
    // replacement.
    if (replacementTagID < 0)
        return 0;
    // The tag's value is read from the object's own shader and then looked up in the replacement;
    // the slot is left out if either side lacks it.
    const ShaderKit::RuntimeShader* own = shader.GetShaderKitShader();
    const int value = own ? own->GetTag(replacementTagID) : -1;
    if (value < 0)
        return -2;
    const int sub = replacement->GetSubShaderWithTagValue(replacementTagID, value);
    return sub < 0 ? -2 : sub;
}
} // namespace

RenderLoop* CreateRenderLoop(Camera& camera)
{
    RenderLoop* loop = new RenderLoop();
    loop->camera = &camera;
    loop->imageFilters = new ImageFilters();
    return loop;
}

void DeleteRenderLoop(RenderLoop* loop)
{
    // The image filters belong to the loop and must go first, while the pointer to them can still
    // be read.
    if (loop)
        delete loop->imageFilters;
    delete loop;
}

void BuildRenderQueues(RenderLoop& loop, CullResults& results)
{
    Camera& camera = *loop.camera;
    loop.cullResults = &results;
    loop.worldToCamera = camera.GetWorldToCameraMatrix();
    const Rectf rect = camera.GetPixelRect();
    loop.cameraPixelRect[0] = rect.x;
    loop.cameraPixelRect[1] = rect.y;
    loop.cameraPixelRect[2] = rect.width;
    loop.cameraPixelRect[3] = rect.height;
    loop.cameraPosition = camera.GetCameraToWorldMatrix().GetPosition();
    const int sortMode = camera.TransparencySortMode();
    // Mode 2 forces orthographic sorting and mode 1 perspective sorting; other values follow the
    // camera's projection.
    loop.sortOrthographic = sortMode == 2 ? true : (sortMode == 1 ? false : camera.GetOrthographic());
    Shader* replacement = PPtr<Shader>::FromInstanceID(results.replacementShaderID);
    loop.hasReplacementShader = replacement != nullptr;
    const int replacementTagID = results.replacementTag.empty() ? -1 : ShaderKit::GetTagID(results.replacementTag);
    loop.renderQueues[0].clear();
    loop.renderQueues[1].clear();

    const Matrix4x4f& view = loop.worldToCamera;
    for (VisibleRenderer& node : results.renderers)
    {
        const TransformInfo& info = node.transformInfo;
        // An object with an infinite or NaN inverse scale is left out of both queues.
        if (!IsFiniteScale(info.invScale))
            continue;
        const Vector3f& center = info.worldAABB.m_Center;
        // Only the z row of the view transform is needed. Depth is negative in front of the
        // camera, which is why viewDepth below stores it negated.
        const float depth =
            view.Get(2, 0) * center.x + view.Get(2, 1) * center.y + view.Get(2, 2) * center.z + view.Get(2, 3);
        const Vector3f offset = center - loop.cameraPosition;
        // Both keys shrink with distance, so they sort the same way: a centre 10 units straight
        // ahead gives -10 orthographic or -100 perspective. The squared length keeps the order
        // without a square root.
        const float distanceKey = loop.sortOrthographic ? depth : -Dot(offset, offset);
        BaseRenderer& renderer = *node.renderer;
        const float fudge = renderer.GetSortingFudge();
        const int staticBatchIndex = renderer.GetStaticBatchIndex();
        const uint16_t lightmapIndex =
            renderer.HasLightmapIndex() ? uint16_t(renderer.GetLightmapIndex()) : uint16_t(BaseRenderer::kNoLightmap);
        const int materialCount = renderer.GetMaterialCount();
        for (int slot = 0; slot < materialCount; ++slot)
        {
            Norvo::Material* material = ResolveMaterial(renderer, slot);
            if (!material)
                continue;
            Shader* shader = material->GetShader();
            if (!shader)
                continue;
            const int sub = ReplacementSubShader(replacement, replacementTagID, *shader);
            if (sub == -2)
                continue;
            // A custom queue of 0 or more on the material wins, even under replacement. Otherwise
            // the queue comes from the chosen replacement subshader or the object's own shader,
            // and is 2000 if that shader has no runtime data.
            int queue = material->GetCustomRenderQueue();
            if (queue < 0)
            {
                const ShaderKit::RuntimeShader* runtime =
                    replacement ? replacement->GetShaderKitShader() : shader->GetShaderKitShader();
                queue = runtime ? (replacement ? runtime->GetSubShaderQueue(sub) : runtime->queue) : 2000;
            }
            RenderObjectData object;
            object.material = material;
            object.queueIndex = int16_t(queue);
            object.subsetIndex = uint16_t(renderer.GetSubsetIndex(slot));
            object.subShaderIndex = int16_t(sub);
            object.sourceMaterialIndex = uint16_t(slot);
            object.lightmapIndex = lightmapIndex;
            object.customSortOrder = uint16_t(renderer.GetCustomSortKey());
            object.staticBatchIndex = staticBatchIndex;
            // A positive fudge makes the object sort as if farther away: key -100 with fudge 5
            // becomes -105.
            object.sortDistance = distanceKey - fudge;
            object.viewDepth = -depth;
            // Points into results.renderers, so that vector must not be resized or destroyed while
            // the queues are in use.
            object.visibleNode = &node;
            object.shader = replacement ? replacement : shader;
            // The key packs the layer in the low 16 bits and the order in the high 16, both
            // signed: 0x0002FFFF gives layer -1 and order 2.
            object.sortingLayer = int16_t(renderer.m_SortingKey & 0xFFFF);
            object.sortingOrder = int16_t((uint32_t(renderer.m_SortingKey) >> 16) & 0xFFFF);
            loop.renderQueues[queue > kOpaqueQueueLast ? 1 : 0].push_back(object);
        }
    }
}

void DoRenderLoop(RenderLoop& loop, int renderingPath, CullResults& results, bool skipRenderables)
{
    GfxDevice& device = GetGfxDevice();
    const bool wireframe = device.GetWireframe();
    loop.skipRenderables = skipRenderables;
    // This forgets the textures without returning them to the pool, so the previous render's must
    // have been released by now.
    loop.tempTextures.clear();
    BuildRenderQueues(loop, results);

    const bool linear = GetActiveColorSpace() == 1;
    ForwardLighting& lighting = GetForwardLighting();
    lighting.SetupAmbient(device);

    const bool prePass = renderingPath == Camera::kRenderPathPrePass;
    // A path that is neither forward nor light pre-pass falls back to vertex-lit.
    const bool vertexLit = renderingPath != Camera::kRenderPathForward && !prePass;
    // The range must be set before each pass, because a cursor copies its start on construction
    // and reads its end in DrawRemaining.
    loop.queueRangeStart = 0;
    loop.queueRangeEnd = kTransparentQueueStart;
    PrePassOutputs prePassOutputs;
    if (prePass)
    {
        // Receives the opaque objects that the pre-pass leaves to the forward loop. They are also
        // added to the depth textures afterwards.
        RenderObjectQueue forwardObjects;
        RenderPrePassQueue(loop, loop.renderQueues[0], forwardObjects, prePassOutputs, linear);
        if (!forwardObjects.empty())
        {
            RenderForwardQueue(loop, forwardObjects, true, true, prePassOutputs.mainShadow, lighting, linear, false);
            AddObjectsToDepthTextures(*loop.camera, prePassOutputs.depth, prePassOutputs.depthNormals, forwardObjects,
                                      prePassOutputs.separateDepth, true, Camera::kRenderFlagSetTarget);
        }
    }
    else if (vertexLit)
        RenderVertexLitQueue(loop, loop.renderQueues[0], true, lighting, linear, true);
    else
        RenderForwardQueue(loop, loop.renderQueues[0], true, false, nullptr, lighting, linear, true);

    // sRGB writing is switched on here for the skybox in linear colour space and off again before
    // the image filters run.
    device.SetSRGBWrite(linear);
    loop.camera->RenderSkyboxIfNeeded();
    device.SetSRGBWrite(false);
    loop.camera->RenderImageFilters(loop.camera->GetTargetTexture(), true);

    // The second range starts where the first one ended, so no queue-positioned renderable is
    // drawn in both passes or missed between them.
    loop.queueRangeStart = kTransparentQueueStart;
    loop.queueRangeEnd = kQueueRangeEnd;
    if (vertexLit)
        RenderVertexLitQueue(loop, loop.renderQueues[1], false, lighting, linear, false);
    else
        RenderForwardQueue(loop, loop.renderQueues[1], false, false, nullptr, lighting, linear, false);
    if (prePass)
        AddObjectsToDepthTextures(*loop.camera, prePassOutputs.depth, prePassOutputs.depthNormals, loop.renderQueues[1],
                                  prePassOutputs.separateDepth, false,
                                  Camera::kRenderFlagSetTarget | Camera::kRenderFlagFinalTarget);

    // The results belong to the caller, so the loop must not keep the pointer after the render.
    loop.cullResults = nullptr;
    device.SetWireframe(wireframe);
}

void AddTemporaryTexture(RenderLoop& loop, RenderTexture* texture)
{
    loop.tempTextures.push_back(texture);
}

void ReleaseTemporaryTextures(RenderLoop& loop)
{
    for (RenderTexture* texture : loop.tempTextures)
        GetTemporaryRenderTexturePool().ReleaseTempBuffer(texture);
    loop.tempTextures.clear();
}

void SetupLODFade(GfxDevice& device, float fade, float inverseScale)
{
    device.SetInverseScale(inverseScale);
    device.SetLODFade(fade);
    // Looked up on the first call and kept, as this runs before every draw.
    static const int keyword = GetShaderKeywordIndex("ENABLE_LOD_FADE");
    if (fade == 0.999f)
        g_ShaderKeywords.Disable(keyword);
    else
        g_ShaderKeywords.Enable(keyword);
}

// Keeps a reference to the loop, which must outlive the cursor.
RenderablesCursor::RenderablesCursor(const RenderLoop& loop) : m_Loop(loop), m_Next(loop.queueRangeStart) {}

// With a range starting at 0, DrawUpTo(2000) calls queues 0 to 2000 and DrawUpTo(2450) then calls
// 2001 to 2450; a repeated or lower queue returns at once.
void RenderablesCursor::DrawUpTo(int queue)
{
    if (queue < m_Next)
        return;
    // Checking for the manager first keeps a draw from creating one. The position below advances
    // even when nothing is called.
    if (!m_Loop.skipRenderables && IsRenderManager())
        GetRenderManager().InvokeRenderCallbacksInRange(m_Next, queue);
    m_Next = queue + 1;
}

void RenderablesCursor::DrawRemaining()
{
    // The range end is exclusive while DrawUpTo includes its argument, hence the minus one.
    DrawUpTo(m_Loop.queueRangeEnd - 1);
}
