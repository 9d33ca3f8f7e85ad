/*
 * Turns a camera's settings into the list of renderers and lights a frame will draw. Cull and
 * CullWithReplacement only build a request; CustomCull runs it, first sending the pre-cull
 * message, then filling the parameters, culling the scene and finally gathering lights and shadow
 * data. All steps share one CullResults: each reads what an earlier one wrote there, so their
 * order matters. The parameters hold raw pointers into the scene's arrays and into the results'
 * own vectors, which must not be resized while a cull uses them.
 */
#include <algorithm>
#include <cmath>

#include "Runtime/CameraRendering/BaseRenderer.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraComponentHooks.h"
#include "Runtime/CameraRendering/CameraUtility.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/CameraRendering/Intermediate/IntermediateRenderer.h"
#include "Runtime/CameraRendering/LightmapShaderState.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CameraRendering/RendererScene.h"
#include "Runtime/CameraRendering/SceneCulling.h"
#include "Runtime/CameraRendering/Shadows/ShadowKeywords.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Player/Settings/QualitySettings.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/RuntimeShader.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/TexturesText/Lightmaps/LightmapSettings.h"

namespace
{
// Clears the re-entry guard on every way out of a cull.
class CullingGuard
{
  public:
    // The destructor writes false rather than the earlier value, so a guard may only be built
    // while the flag is down; CustomCull tests it first.
    explicit CullingGuard(bool& flag) : m_Flag(flag) { m_Flag = true; }
    ~CullingGuard() { m_Flag = false; }
    // A copy would lower the flag when it died, while the first guard was still in force.
    CullingGuard(const CullingGuard&) = delete;
    CullingGuard& operator=(const CullingGuard&) = delete;

  private:
    bool& m_Flag;
};
} // namespace

// Without kCullWhenDisabled, an inactive camera still sends its pre-cull message, but the results
// are then left as they were.
void Camera::Cull(CullResults& results)
{
    CameraCullRequest request;
    request.camera = this;
    request.flags =
        CameraCullRequest::kCullLightsAndShadows | (m_OcclusionCulling ? int(CameraCullRequest::kUseOcclusion) : 0);
    CustomCull(request, results);
}

// With a shader ID of 0, CustomCull takes the camera's own replacement shader and tag, and the tag
// passed here is ignored.
void Camera::CullWithReplacement(int shaderInstanceID, const std::string& tag, CullResults& results)
{
    CameraCullRequest request;
    request.camera = this;
    request.replacementShaderID = shaderInstanceID;
    request.replacementTag = tag;
    request.flags = CameraCullRequest::kCullWhenDisabled | CameraCullRequest::kCullLightsAndShadows |
                    (m_OcclusionCulling ? int(CameraCullRequest::kUseOcclusion) : 0);
    CustomCull(request, results);
}

// Every early return leaves results untouched, including isValid, so a caller learns of a refused
// cull only if the flag was false beforehand.
void Camera::CustomCull(const CameraCullRequest& request, CullResults& results)
{
    if (m_IsCulling)
    {
        NORVO_ERROR_OBJECT("Recursive culling with the same camera is not possible.", GetInstanceID());
        return;
    }
    if (!IsValidToRender())
        return;
    // The guard stands before "OnPreCull": a script culling this camera from it is refused too.
    CullingGuard guard(m_IsCulling);
    Norvo::GameObject* gameObject = GetGameObject();
    if (gameObject)
    {
        MessagePayload none;
        gameObject->SendMessage(Messages::kPreCull, none);
    }
    // Read after the message, so a script that disables the camera in "OnPreCull" stops this cull,
    // and one that enables it lets the cull go on.
    bool active = gameObject && gameObject->IsActive() && GetEnabled();
    if (!active && !(request.flags & CameraCullRequest::kCullWhenDisabled))
        return;

    // The terrains pick their levels and queue their patches for this camera before it culls.
    if (ITerrainManager* terrain = GetITerrainManager(); terrain && m_CullingMask != 0)
    {
        GetRenderManager().SetCurrentCamera(this);
        terrain->PrepareTerrainsForCamera(m_CullingMask);
    }
    // Follows the scripts and the terrain work, and precedes the parameters, which take pointers
    // to these bounds.
    GetRendererScene().UpdateDirtyBounds();
    PrepareCullingParameters(request, results);
    if (request.replacementShaderID != 0)
    {
        // Shader and tag are taken as a pair from one source, never mixed between the request and
        // the camera.
        results.replacementShaderID = request.replacementShaderID;
        results.replacementTag = request.replacementTag;
    }
    else
    {
        results.replacementShaderID = m_ReplacementShader.GetInstanceID();
        results.replacementTag = m_ReplacementTag;
    }
    CullVisibleRenderers(request, results);
    if (request.flags & CameraCullRequest::kCullLightsAndShadows)
        PrepareShadowCullData(*this, results.sceneCullParams, results.visible, results.replacementShaderID,
                              results.replacementTag, results.shadowCullData);
    // Set last, once the visible list and any requested light and shadow data are complete.
    results.isValid = true;
}

// Fills the scene parameters that CullScene reads. Occlusion is switched on only when the request
// asks for it, both the data and the query object exist, and no query has failed this frame.
void Camera::PrepareCullingParameters(const CameraCullRequest& request, CullResults& results)
{
    SceneCullParams& params = results.sceneCullParams;
    const RendererScene& scene = GetRendererScene();
    if ((request.flags & CameraCullRequest::kUseOcclusion) && scene.GetOcclusionData() && scene.GetOcclusionQuery() &&
        !scene.HasOcclusionFailedThisFrame())
    {
        params.occlusionData = scene.GetOcclusionData();
        params.occlusionQuery = scene.GetOcclusionQuery();
        params.useOcclusion[0] = params.useOcclusion[1] = 1;
        params.useShadowOcclusion = 1;
    }
    // The slot a list sits in is its identity: CullVisibleRenderers uses the same slot number to
    // turn a visible index back into its node.
    params.lists[kCullStaticScene] = {scene.GetBounds(), scene.GetNodes(), scene.GetStaticNodeCount()};
    params.lists[kCullDynamicScene] = {scene.GetDynamicBounds(), scene.GetDynamicNodes(), scene.GetDynamicNodeCount()};
    const IntermediateRenderers& sceneWide = GetSceneIntermediateRenderers();
    params.lists[kCullSceneIntermediate] = {sceneWide.GetBounds(), sceneWide.GetNodes(), sceneWide.GetCount()};
    const IntermediateRenderers& own = GetCameraIntermediateRenderers(*this);
    params.lists[kCullCameraIntermediate] = {own.GetBounds(), own.GetNodes(), own.GetCount()};
    // The tree vectors belong to the results, so the pointers taken below outlive this method.
    // They are emptied first because a results object may be used again.
    results.terrainBounds.clear();
    results.terrainNodes.clear();
    if (ITerrainManager* terrain = GetITerrainManager())
        terrain->AppendTreeMeshRenderers(results.terrainBounds, results.terrainNodes);
    // The pointers are taken after the append, which may move the storage. The smaller size bounds
    // the count: 5 boxes with 4 nodes would give 4 entries.
    params.lists[kCullTerrain] = {
        results.terrainBounds.data(), results.terrainNodes.data(),
        static_cast<int>(std::min(results.terrainBounds.size(), results.terrainNodes.size()))};
    results.AllocateVisibleIndices();
    results.AllocateOcclusionBuffers();
    SetupCullingPlanes(params);
    if (GetCameraComponentHooks().calculateLODMasks)
    {
        GetCameraComponentHooks().calculateLODMasks(*this, results.lodMasks, results.lodFades);
        // Points into the results' own vector, so lodMasks must keep its size until the cull is
        // over. The fades are read later, per renderer, by LOD group.
        params.lodMasks = results.lodMasks.data();
    }
}

// Writes six planes as a normal and an offset d, with a point inside when dot(normal, point) + d
// is not negative. Slot 4 is the near plane and slot 5 the far plane.
void Camera::SetupCullingPlanes(SceneCullParams& params) const
{
    const Matrix4x4f& worldToClip = GetWorldToClipMatrix();
    float planes[6][4];
    ExtractProjectionPlanes(worldToClip, planes);
    for (int i = 0; i < 6; ++i)
        params.cullingPlanes[i] = Plane{Vector3f(planes[i][0], planes[i][1], planes[i][2]), planes[i][3]};

    float baseDistance;
    if (m_ImplicitWorldToCameraMatrix)
    {
        // Exact near and far planes instead of the ones a projection divide would give.
        Vector3f backward = GetBackwardAxis();
        // A collapsed axis becomes the zero vector instead of being divided by a length near zero.
        float length = Magnitude(backward);
        backward = length > 1e-5f ? backward / length : Vector3f(0, 0, 0);
        Vector3f position = GetPosition();
        float along = Dot(backward, position);
        // Example: a camera at z = 10 with backward (0, 0, 1), near 0.3 and far 1000 has along =
        // 10. The near plane gets d = 9.7, which keeps z <= 9.7; the far plane gets d = 990, which
        // keeps z >= -990.
        params.cullingPlanes[4] = Plane{-backward, along - m_NearClip};
        params.cullingPlanes[5] = Plane{backward, -along + m_FarClip};
        // The offset of a plane through the camera itself, facing backward; adding a distance
        // moves that plane so far ahead of the camera. It is -10 in the example above.
        baseDistance = -along;
    }
    else
    {
        // With a script's own view matrix the same offset is recovered from the extracted far
        // plane: 990 - 1000 = -10.
        baseDistance = params.cullingPlanes[5].d - m_FarClip;
    }

    params.planeCount = 6;
    params.cullingMask = m_CullingMask;
    params.worldToClip = worldToClip;
    params.viewPosition = GetPosition();
    if (m_LayerCullSpherical)
    {
        // Spherical distances are stored as they are, zeros included, with no far clip put in
        // their place.
        for (int i = 0; i < kLayerCount; ++i)
            params.layerCullDistances[i] = m_LayerCullDistances[i];
        params.layerCullMode = kLayerCullSpherical;
    }
    else
    {
        // Each entry has the form of the far plane's d. With baseDistance -10, a layer distance of
        // 50 gives 40, which keeps z >= -40, 50 units ahead of the camera at z = 10. A distance of
        // 0 means the far clip and gives 990, the far plane itself.
        for (int i = 0; i < kLayerCount; ++i)
            params.layerCullDistances[i] =
                (m_LayerCullDistances[i] != 0 ? m_LayerCullDistances[i] : m_FarClip) + baseDistance;
        params.layerCullMode = kLayerCullPlanar;
    }
}

// Runs the scene cull, flattens the visible lists into one record array, lets scripts react, then
// drops the records whose renderers went away. Needs the parameters from PrepareCullingParameters.
void Camera::CullVisibleRenderers(const CameraCullRequest& request, CullResults& results)
{
    SceneCullParams& params = results.sceneCullParams;
    // Remembered before the cull, because CullScene can clear the flag; a flag that was set and is
    // now cleared is reported as a failed query.
    const bool occlusionAsked = params.useOcclusion[0] != 0;
    CullScene(params, results.visible);
    if (occlusionAsked && !params.useOcclusion[0])
        GetRendererScene().NoteOcclusionQueryFailed();

    // Scripts run below may destroy or disable renderers. While the scene is locked its nodes stay in
    // place and a removed one is only marked, so the scene's renderers are reached through their nodes,
    // never through a pointer kept across a script. Intermediate renderers live for the frame; their
    // lists may grow under a script (a draw call), so no pointer into them is kept.
    std::vector<const RendererSceneNode*> willRender;
    // Runs parallel to results.renderers, entry for entry, with null for a record that is not from
    // the static or dynamic scene list.
    std::vector<const RendererSceneNode*> recordNodes;
    int visibleCount = 0;
    for (const VisibleIndexList& list : results.visible.lists)
        visibleCount += list.count;
    results.renderers.clear();
    results.renderers.reserve(visibleCount);
    recordNodes.reserve(visibleCount);
    for (int l = 0; l < kCullListCount; ++l)
    {
        const VisibleIndexList& list = results.visible.lists[l];
        for (int i = 0; i < list.count; ++i)
        {
            const RendererSceneNode& node = params.lists[l].nodes[list.indices[i]];
            const bool inScene = l == kCullStaticScene || l == kCullDynamicScene;
            if (node.wantsWillRenderMessage && inScene)
                willRender.push_back(&node);
            VisibleRenderer record;
            record.renderer = node.renderer;
            // The cast also rejects a negative group, which would become a huge number. A renderer
            // without a LOD mask, or with a group beyond the fades, keeps the record's default
            // fade.
            if (node.lodMask != 0 && size_t(node.lodGroup) < results.lodFades.size())
                record.lodFade = results.lodFades[size_t(node.lodGroup)];
            results.renderers.push_back(record);
            recordNodes.push_back(inScene ? &node : nullptr);
        }
    }

    RendererScene& scene = GetRendererScene();
    // Held until the records are compacted, because the node pointers gathered above are read up
    // to that point.
    scene.LockChanges(true);
    scene.NotifyVisible(results.visible);
    // The node is tested just before its own message, since the script of an earlier renderer may
    // have removed this one.
    for (const RendererSceneNode* node : willRender)
        if (!node->pendingRemoval && node->renderer)
            node->renderer->SendWillRenderObject();

    // After the scripts, so a renderer they moved is drawn where it now is, and one they removed is not.
    size_t kept = 0;
    // Compacts in place and keeps the order. With records A, B, C and B removed, A stays in slot
    // 0, C moves from slot 2 to slot 1, and the resize leaves 2. The node is looked up by i, the
    // old position, not by kept.
    for (size_t i = 0; i < results.renderers.size(); ++i)
    {
        const RendererSceneNode* node = recordNodes[i];
        // A record with a null node is always kept.
        if (node && (node->pendingRemoval || !node->renderer))
            continue;
        if (kept != i)
            results.renderers[kept] = results.renderers[i];
        VisibleRenderer& record = results.renderers[kept++];
        record.renderer->GetWorldAABB();
        // CullLights reads the boxes and matrix from this snapshot, so it must be filled before
        // the lights are culled.
        record.transformInfo = record.renderer->GetTransformInfo();
    }
    results.renderers.resize(kept);
    scene.LockChanges(false);
    if (request.flags & CameraCullRequest::kCullLightsAndShadows)
        CullLights(results);
}

namespace
{
// A material whose shader has no deferred-lighting subshader is drawn by the forward loop.
bool NeedsForwardRendering(const BaseRenderer& renderer)
{
    // One unsuitable slot is enough to send the whole renderer to the forward loop. An empty slot
    // is judged by the default material, and a renderer with no slots answers false.
    for (int slot = 0; slot < renderer.GetMaterialCount(); ++slot)
    {
        Norvo::Material* material = PPtr<Norvo::Material>::FromInstanceID(renderer.GetMaterialInstanceID(slot));
        if (!material)
            material = Norvo::Material::GetDefaultMaterial();
        Shader* shader = material ? material->GetShader() : nullptr;
        const ShaderKit::RuntimeShader* runtime = shader ? shader->GetShaderKitShader() : nullptr;
        // A negative index marks a path for which the shader has no subshader; a missing shader
        // counts the same.
        if (!runtime || runtime->pathSubShader[ShaderKit::kRenderPathDeferredLighting] < 0)
            return true;
    }
    return false;
}
} // namespace

// Finds the lights that matter to this view, then gives each renderer its range in one shared
// index list. Relies on the planes from SetupCullingPlanes and on each record's transformInfo.
// Although const, it writes m_NeedsForwardRendering on the visible renderers.
void Camera::CullLights(CullResults& results) const
{
    const SceneCullParams& cull = results.sceneCullParams;
    LightCullParams params;
    params.position = GetPosition();
    const Vector3f backward = GetBackwardAxis();
    const float length = Magnitude(backward);
    // A collapsed axis falls back to +z, so the direction always has a usable length.
    params.viewDirection = length > 1e-5f ? -backward / length : Vector3f(0, 0, 1);
    params.nearDistance = m_NearClip;
    params.farDistance = m_FarClip;
    params.cullingMask = m_CullingMask;
    params.planes = cull.cullingPlanes;
    params.planeCount = cull.planeCount;
    params.worldToClip = cull.worldToClip;
    params.shadowDistance = GetShadowDistance();
    params.shadowsEnabled = ShadowsEnabledForFrame();
    // Lights are tested for occlusion only if the second occlusion flag is still set after the
    // scene cull and the buffer is valid.
    if (cull.useOcclusion[1] && results.visible.occlusion.IsValid())
        params.occlusion = &results.visible.occlusion;
    CullActiveLights(params, results.activeLights);

    const LightmapSettings* lightmaps = GetCurrentLightmapSettings();
    const bool dual = lightmaps && lightmaps->UseDualLightmapsInForward();
    // On the light pre-pass path the pre-pass lights every renderer it can draw; only the others are
    // drawn forward and need lights of their own.
    const bool prePass = GetRenderingPath() == kRenderPathPrePass;
    // Off the pre-pass path this stays false and the renderers' own flags are not refreshed, so
    // neither says anything about forward drawing there.
    results.needsForwardRendering = false;
    if (prePass)
        for (VisibleRenderer& record : results.renderers)
        {
            record.renderer->m_NeedsForwardRendering = NeedsForwardRendering(*record.renderer);
            results.needsForwardRendering |= record.renderer->m_NeedsForwardRendering;
        }
    results.lightIndices.clear();
    for (VisibleRenderer& record : results.renderers)
    {
        // Set even for a skipped renderer, which gets an empty range. If three renderers take 3, 0
        // and 2 lights, their offsets are 0, 3 and 3 and the list ends with 5 entries.
        record.lightIndexOffset = int(results.lightIndices.size());
        record.lightIndexCount = 0;
        if (prePass && !record.renderer->m_NeedsForwardRendering)
            continue;
        PerObjectLightInput object;
        object.worldAABB = record.transformInfo.worldAABB;
        object.localAABB = record.transformInfo.localAABB;
        object.localToWorld = record.transformInfo.worldMatrix;
        object.invScale = record.transformInfo.invScale;
        object.transformType = record.transformInfo.transformType;
        // A single bit for the layer: layer 5 gives 32.
        object.layerMask = 1u << record.renderer->GetLayer();
        object.lightmapped = record.renderer->IsLightmappedAtlas();
        object.dualLightmaps = dual;
        CullPerObjectLights(results.activeLights, object, results.lightIndices);
        // The count is the growth of the shared list during the call, so the ranges follow each
        // other without gaps.
        record.lightIndexCount = int(results.lightIndices.size()) - record.lightIndexOffset;
    }
}
