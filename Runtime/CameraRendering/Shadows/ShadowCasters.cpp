/*
 * Selects the renderers that can shade a camera's view for one light and draws them with their
 * shadow-caster passes. CullShadowCasters culls the scene against planes from
 * CalculateShadowCasterPlanes, filters the survivors and fills a ShadowCasterList, in which a
 * caster owns a run of entries in the shared parts array. CullCascadeCasters may then clear bits
 * in the casters' cascade masks, and DrawShadowCasters tests those bits, so it has to run last.
 * Casters point at scene nodes and bounds instead of copying them, so that culling data must stay
 * in place until drawing is done.
 */
#include "Runtime/CameraRendering/Shadows/ShadowCasters.h"

#include <algorithm>
#include <cmath>

#include "Runtime/CameraRendering/BaseRenderer.h"
#include "Runtime/CameraRendering/BatchRenderer.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraUtility.h"
#include "Runtime/CameraRendering/Lighting/Light.h"
#include "Runtime/CameraRendering/RendererScene.h"
#include "Runtime/CameraRendering/SceneCullParams.h"
#include "Runtime/CameraRendering/SceneCulling.h"
#include "Runtime/CameraRendering/Shadows/ShadowCullData.h"
#include "Runtime/CameraRendering/VisibleLists.h"
#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/Intersection.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/RuntimeShader.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/Shading/ShaderTags.h"
#include "Runtime/Shading/SubShader.h"

namespace
{
// The tests run from cheap flags to distance checks, and the first failure rejects the node. The
// box is the node's world bounds from the culling lists.
bool IsShadowCasterCandidate(const ShadowCullData& data, const RendererSceneNode& node, const AABB& box,
                             uint32_t layerMask, bool excludeLightmapped)
{
    const BaseRenderer* renderer = node.renderer;
    if (!renderer || node.pendingRemoval || !renderer->m_CastShadows)
        return false;
    if (excludeLightmapped && renderer->IsLightmappedAtlas())
        return false;
    // Masking the layer to 0..31 keeps the shift within the width of the mask.
    if (!(layerMask & (1u << (node.layer & 31))))
        return false;
    // A missing table or a distance of zero or less means the layer has no limit of its own.
    const float distance = data.layerCullDistances ? data.layerCullDistances[node.layer & 31] : 0.0f;
    if (distance > 0)
    {
        if (data.layerCullSpherical)
        {
            // The spherical rule measures from the view position to the box centre, so a large box
            // may be rejected while part of it is still in range. Squared lengths avoid a square
            // root.
            const Vector3f offset = box.m_Center - data.viewPosition;
            if (Dot(offset, offset) > distance * distance)
                return false;
        }
        else
        {
            // A copy of the far plane is slid along its normal, leaving the shared planes
            // untouched. With a shadow distance of 50 and a layer distance of 20, d drops by 30,
            // which brings the plane 30 units nearer; boxes wholly beyond it are rejected.
            Plane farPlane = data.shadowCullPlanes[SceneCullParams::kFarPlane];
            farPlane.d += distance - data.shadowDistance;
            if (!IntersectAABBPlaneBounds(box, &farPlane, 1))
                return false;
        }
    }
    return true;
}

// Point and spot lights are tested against their range volume. Other types, directional ones
// included, accept any box, since they have no such volume here.
bool IsInsideLightVolume(const Light& light, const AABB& box)
{
    switch (light.GetType())
    {
    case Light::kPoint:
    {
        Sphere sphere;
        sphere.center = light.GetWorldPosition();
        sphere.radius = light.GetRange();
        return IntersectAABBSphere(box, sphere);
    }
    case Light::kSpot:
    {
        // The spot's frustum in world space: the light looks down its +z axis.
        Matrix4x4f projection;
        // An aspect of 1 makes a square pyramid around the round cone, so a box in a corner may
        // pass without being lit; the test errs towards keeping casters.
        projection.SetPerspective(light.GetSpotAngle(), 1, 0.0001f, light.GetRange());
        Matrix4x4f flip;
        // The projection expects a view looking down -z, so z is mirrored between the
        // world-to-light transform and the projection. The combined matrix is projection * flip *
        // worldToLight.
        flip.SetScale(Vector3f(1, 1, -1));
        Matrix4x4f view, clip;
        MultiplyMatrices4x4(&flip, &light.GetWorldToLightMatrix(), &view);
        MultiplyMatrices4x4(&projection, &view, &clip);
        float planes[6][4];
        ExtractProjectionPlanes(clip, planes);
        Plane frustum[6];
        for (int i = 0; i < 6; ++i)
            frustum[i] = Plane{Vector3f(planes[i][0], planes[i][1], planes[i][2]), planes[i][3]};
        return IntersectAABBFrustum(box, frustum);
    }
    default:
        return true;
    }
}

// The subshader of a slot's shader that casts: -1 when the slot casts nothing.
int CasterSubShader(const ShadowCullData& data, Shader*& shader)
{
    Shader* replacement = PPtr<Shader>::FromInstanceID(data.replacementShaderID);
    int sub = -1;
    if (replacement)
    {
        const ShaderKit::RuntimeShader* own = shader->GetShaderKitShader();
        if (data.replacementTagID >= 0)
        {
            // The slot's own tag value picks the matching subshader of the replacement. A shader
            // without the tag, or a value the replacement does not know, makes the slot cast
            // nothing.
            const int value = own ? own->GetTag(data.replacementTagID) : -1;
            sub = value >= 0 ? replacement->GetSubShaderWithTagValue(data.replacementTagID, value) : -1;
            if (sub < 0)
                return -1;
        }
        else
            sub = 0;
        shader = replacement;
    }
    const ShaderKit::RuntimeShader* runtime = shader->GetShaderKitShader();
    if (!runtime)
        return -1;
    // This is reached with a negative index just when there is no replacement, so the shader's
    // active subshader applies.
    if (sub < 0)
        sub = runtime->activeSubShader;
    if (sub < 0 || sub >= int(runtime->subShaders.size()))
        return -1;
    const ShaderKit::SubShader& subShader = *runtime->subShaders[size_t(sub)];
    // The subshader must allow casting, and a pass must come either from it or from the shader as
    // a whole.
    if (!subShader.castsShadows || (subShader.shadowCasterPass < 0 && !shader->GetShadowCasterPass()))
        return -1;
    return sub;
}
} // namespace

namespace
{
// The plane through the line where two frustum planes meet that also holds the light (its position,
// or for a directional light its direction), facing the frustum. False when it is degenerate.
bool SilhouettePlane(const Plane& kept, const Plane& dropped, const Light& light, Plane& out)
{
    // The cross product runs along the shared edge, and for unit normals its squared length is the
    // squared sine of the angle between the planes. Near-parallel planes have no usable edge and
    // are refused before the division. For x = 1 and y = 2 the edge runs along z and the point
    // below comes out as (1, 2, 0).
    const Vector3f line = Cross(kept.normal, dropped.normal);
    const float lineLength = SqrMagnitude(line);
    if (lineLength < 1e-12f)
        return false;
    // The point of the line nearest the origin.
    const Vector3f point =
        Cross(line, kept.normal) * (-dropped.d / lineLength) + Cross(dropped.normal, line) * (-kept.d / lineLength);
    // For a directional light the sign of the direction does not matter, because the facing is
    // settled at the end.
    const Vector3f toLight =
        light.GetType() == Light::kDirectional ? light.GetForward() : light.GetWorldPosition() - point;
    Vector3f normal = Cross(line, toLight);
    const float normalLength = Magnitude(normal);
    // The normal vanishes when the light lies on the edge line or shines along it; many planes
    // would then fit.
    if (normalLength < 1e-6f)
        return false;
    normal = normal / normalLength;
    out = Plane{normal, -Dot(normal, point)};
    // The frustum's side of the edge lies along the sum of the two planes' inward normals.
    if (out.GetDistanceToPoint(point + kept.normal + dropped.normal) < 0)
        out = Plane{-out.normal, -out.d};
    return true;
}
} // namespace

int CalculateShadowCasterPlanes(const ShadowCullData& data, const Light& light, Plane out[10])
{
    // Planes 0-5: left, right, bottom, top, near, far.
    bool kept[6], valid[6];
    // A kept plane has the light on its inner side, so anything outside it cannot cast into the
    // view. A dropped plane has the light beyond it, and casters may stand there.
    int count = 0;
    if (light.GetType() == Light::kDirectional)
    {
        const Vector3f direction = light.GetForward();
        for (int i = 0; i < 6; ++i)
        {
            // A directional light sits infinitely far back along its direction. Shining straight
            // down, (0, -1, 0), it gives -1 against a bottom plane facing up, which is kept, and
            // +1 against a top plane facing down, which is dropped so that casters overhead
            // survive.
            kept[i] = Dot(data.shadowCullPlanes[i].normal, direction) < 0;
            valid[i] = true;
        }
    }
    else
    {
        const Vector3f position = light.GetWorldPosition();
        for (int i = 0; i < 6; ++i)
        {
            // Within 0.01 of a plane the light counts as inside, so the plane still bounds the
            // casters but forms no edge planes. At 0.005 it is kept and not valid; at -5 it is
            // dropped and valid.
            const float distance = data.shadowCullPlanes[i].GetDistanceToPoint(position);
            kept[i] = distance > -0.01f;
            // A light (almost) on a plane gives no usable edge plane there.
            valid[i] = distance >= 0.01f || !kept[i];
        }
    }
    for (int i = 0; i < 6 && count < 10; ++i)
        if (kept[i])
            out[count++] = data.shadowCullPlanes[i];
    // The frustum edges, as the planes meeting there: around the near face, the sides, around the far face.
    static const int kEdges[12][2] = {{4, 0}, {4, 1}, {4, 2}, {4, 3}, {0, 2}, {0, 3},
                                      {1, 2}, {1, 3}, {5, 0}, {5, 1}, {5, 2}, {5, 3}};
    // An edge lies on the outline seen from the light when exactly one of its two planes is kept.
    // A light inside the frustum keeps all six and adds none; one beyond the top alone keeps five
    // and adds up to four, nine in total.
    for (const auto& edge : kEdges)
    {
        // Leaving out a plane just lets more casters through, so stopping at the array's limit
        // cannot lose a shadow.
        if (count >= 10)
            break;
        const int a = edge[0], b = edge[1];
        if (kept[a] == kept[b] || !valid[a] || !valid[b])
            continue;
        const int keptIndex = kept[a] ? a : b, droppedIndex = kept[a] ? b : a;
        Plane plane;
        if (SilhouettePlane(data.shadowCullPlanes[keptIndex], data.shadowCullPlanes[droppedIndex], light, plane))
            out[count++] = plane;
    }
    return count;
}

// Masks start with all bits set and bits are only ever cleared here, so the splits can be handled
// in any order.
void CullCascadeCasters(ShadowCasterList& list, int split, const Vector3f& splitCenter, float splitSqrRadius,
                        const Vector3f& lightForward, bool stableFit)
{
    if (!stableFit)
        return;
    // A negative squared radius is treated as zero to keep the root defined.
    const float splitRadius = std::sqrt(std::max(splitSqrRadius, 0.0f));
    for (ShadowCaster& caster : list.casters)
    {
        if (!caster.box)
            continue;
        const Vector3f offset = caster.box->m_Center - splitCenter;
        // Removing the part along the light needs a unit-length lightForward. An offset of (3, 4,
        // 10) under a light along z leaves (3, 4, 0), length 5; with a box radius of 1 and a split
        // radius of 3 the reach is 4, so the bit is cleared.
        const Vector3f lateral = offset - lightForward * Dot(offset, lightForward);
        const float reach = Magnitude(caster.box->m_Extent) + splitRadius;
        if (SqrMagnitude(lateral) > reach * reach)
            caster.cascadeMask &= ~(1u << split);
    }
}

void CullShadowCasterCandidates(const ShadowCullData& data, const Light& light, SceneCullParams& params,
                                VisibleLists& visible)
{
    // The camera's parameters are copied, so the changes below do not reach the camera's own
    // culling.
    params = *data.sceneCullParams;
    params.planeCount = CalculateShadowCasterPlanes(data, light, params.cullingPlanes);
    // Casters outside the camera's layer-distance rules still throw shadows into view.
    params.layerCullMode = kLayerCullNone;
    // A layer must be enabled in the light's mask and the camera's; without a camera the light's
    // mask decides alone.
    params.cullingMask = light.GetCullingMask() & (data.camera ? data.camera->GetCullingMask() : ~0u);
    // Capacity equals the number of candidates in a list, enough for the case where all of them
    // survive.
    int capacities[kCullListCount];
    for (int i = 0; i < kCullListCount; ++i)
        capacities[i] = params.lists[i].count;
    visible.Allocate(capacities);
    // The kit knows which casters can shade the cells the camera sees; the planes only bound the view.
    if (light.GetType() == Light::kDirectional && params.useOcclusion[0] && params.useShadowOcclusion &&
        params.occlusionData && data.cameraVisible)
    {
        params.lightDirection = light.GetForward();
        CullShadowCastersWithOcclusion(params, *data.cameraVisible, visible);
    }
    else
        CullSceneWithFrustum(params, visible);
}

bool CullShadowCasters(const ShadowCullData& data, const Light& light, bool excludeLightmapped, ShadowCasterList& list)
{
    // The output is emptied before any early exit, so a false result leaves no casters from an
    // earlier light behind.
    list.casters.clear();
    list.parts.clear();
    list.visibleCasterBounds.Init();
    if (!data.valid || !data.sceneCullParams)
        return false;
    SceneCullParams params;
    VisibleLists visible;
    CullShadowCasterCandidates(data, light, params, visible);
    const uint32_t layerMask = params.cullingMask;

    for (int l = 0; l < kCullListCount; ++l)
    {
        VisibleIndexList& indices = visible.lists[l];
        const CullCandidateList& candidates = params.lists[l];
        // Survivors are packed to the front of the same array. Writing cannot overtake reading, as
        // kept is at most i: indices 4, 7, 9 with 7 rejected become 4, 9 and a count of 2.
        int kept = 0;
        for (int i = 0; i < indices.count; ++i)
        {
            const int index = indices.indices[size_t(i)];
            const RendererSceneNode& node = candidates.nodes[index];
            const AABB& box = candidates.bounds[index];
            if (!IsShadowCasterCandidate(data, node, box, layerMask, excludeLightmapped) ||
                !IsInsideLightVolume(light, box))
                continue;
            // The index is kept before the material slots are examined, so a renderer that ends up
            // with no castable part still counts as visible below.
            indices.indices[size_t(kept++)] = index;

            BaseRenderer& renderer = *node.renderer;
            // Casters outside the view were not refreshed by the camera's culling.
            renderer.GetWorldAABB();
            ShadowCaster caster;
            caster.node = &node;
            caster.box = &box;
            // First and end form a half-open range into the shared parts array, filled by the slot
            // loop.
            caster.firstPart = int(list.parts.size());
            const int slots = renderer.GetMaterialCount();
            for (int slot = 0; slot < slots; ++slot)
            {
                Norvo::Material* material = PPtr<Norvo::Material>::FromInstanceID(renderer.GetMaterialInstanceID(slot));
                // An empty slot casts with the default material instead of being skipped.
                if (!material)
                    material = Norvo::Material::GetDefaultMaterial();
                Shader* shader = material ? material->GetShader() : nullptr;
                if (!shader)
                    continue;
                const int sub = CasterSubShader(data, shader);
                if (sub < 0)
                    continue;
                // Slots without a caster pass add nothing, so the slot number is not recoverable
                // from a part's position; the submesh index is stored instead.
                ShadowCasterPart part;
                part.subMeshIndex = renderer.GetSubsetIndex(slot);
                part.shader = shader;
                part.subShaderIndex = sub;
                part.material = material;
                list.parts.push_back(part);
            }
            caster.endPart = int(list.parts.size());
            // An empty range means no slot can cast, and the caster is left out of the list.
            if (caster.endPart == caster.firstPart)
                continue;
            list.casters.push_back(caster);
            // Bounds grow just for directional lights, and just by casters that touch the view
            // itself; those outside it may still cast but do not widen them. Adding two opposite
            // corners covers the box.
            if (light.GetType() == Light::kDirectional && IntersectAABBFrustum(box, data.shadowCullPlanes))
            {
                list.visibleCasterBounds.Encapsulate(box.m_Center - box.m_Extent);
                list.visibleCasterBounds.Encapsulate(box.m_Center + box.m_Extent);
            }
        }
        // The shortened count hides the rejected entries from the visibility notification that
        // follows.
        indices.count = kept;
    }
    // Casters count as seen: they get their visibility callbacks like anything drawn.
    GetRendererScene().NotifyVisible(visible);
    return !list.casters.empty();
}

// The material value fills the upper 32 bits, so it outweighs everything else. Material 7, batch
// 2, type 1 and depth 0.5 give 0x0000000700025FFF, where 0.5 * 16383 is cut to 8191. Depths below
// 0 become 0 and those above 1 become 16383.
uint64_t ShadowCasterSortKey(uint32_t materialSortValue, uint32_t batchValue, int transformType, float clipDepth)
{
    const uint32_t depth = uint32_t(std::min(std::max(clipDepth, 0.0f) * 16383.0f, 16383.0f));
    const uint32_t low = ((batchValue & 0xFFFFu) << 16) | ((uint32_t(transformType) & 3u) << 14) | (depth & 0x3FFFu);
    return (uint64_t(materialSortValue) << 32) | low;
}

// The caller must have set the target and the light's view and projection beforehand, since
// sorting and drawing both take them from the device. splitBit has to be 0 to 31 for the shift.
void DrawShadowCasters(ShadowCasterList& list, int splitBit)
{
    GfxDevice& device = GetGfxDevice();
    Matrix4x4f view(device.GetViewMatrix());
    Matrix4x4f projection(device.GetProjectionMatrix());
    Matrix4x4f viewProjection;
    MultiplyMatrices4x4(&projection, &view, &viewProjection);

    // Parts do not know their owner, so the item records both indices; the renderer comes from the
    // caster, the pass and submesh from the part.
    struct Item
    {
        uint64_t key;
        int caster;
        int part;
    };
    std::vector<Item> items;
    items.reserve(list.parts.size());
    for (size_t c = 0; c < list.casters.size(); ++c)
    {
        const ShadowCaster& caster = list.casters[c];
        if (!(caster.cascadeMask & (1u << splitBit)))
            continue;
        BaseRenderer& renderer = *caster.node->renderer;
        const TransformInfo& info = renderer.GetTransformInfo();
        const Vector3f& center = caster.box->m_Center;
        const float clipZ = viewProjection.Get(2, 0) * center.x + viewProjection.Get(2, 1) * center.y +
                            viewProjection.Get(2, 2) * center.z + viewProjection.Get(2, 3);
        const float clipW = viewProjection.Get(3, 0) * center.x + viewProjection.Get(3, 1) * center.y +
                            viewProjection.Get(3, 2) * center.z + viewProjection.Get(3, 3);
        // All parts of a caster share this depth, as it comes from the box centre.
        const float depth = clipW != 0 ? clipZ / clipW : clipZ;
        for (int p = caster.firstPart; p < caster.endPart; ++p)
        {
            Norvo::Material& material = *list.parts[size_t(p)].material;
            if (!material.GetProperties())
                material.BuildProperties();
            // Device depth of -1 to 1 is mapped to the 0 to 1 the key expects: -1 becomes 0 and 0
            // becomes 0.5.
            items.push_back(Item{ShadowCasterSortKey(material.GetStateHash(), renderer.GetMeshDataId(),
                                                     info.transformType, depth * 0.5f + 0.5f),
                                 int(c), p});
        }
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.key < b.key; });

    BatchRenderer batcher;
    const ShadowCasterPart* previous = nullptr;
    const VertexChannelBindings* channels = nullptr;
    for (const Item& item : items)
    {
        const ShadowCasterPart& part = list.parts[size_t(item.part)];
        BaseRenderer& renderer = *list.casters[size_t(item.caster)].node->renderer;
        // The material, shader and subshader are compared directly, because two different
        // materials may share a state hash and sort side by side. The flush issues what was queued
        // under the old pass before the new one is set.
        if (!previous || previous->material != part.material || previous->shader != part.shader ||
            previous->subShaderIndex != part.subShaderIndex)
        {
            batcher.Flush();
            channels = part.material->SetShadowCasterPassWithShader(part.shader, part.subShaderIndex);
            previous = &part;
        }
        // If the pass could not be set, its parts are skipped until one with another material,
        // shader or subshader arrives.
        if (channels)
        {
            const TransformInfo& info = renderer.GetTransformInfo();
            batcher.Add(renderer, part.subMeshIndex, *channels, info.worldMatrix, info.transformType);
        }
    }
    // The last batch has no pass change to push it out, so it is flushed here, before the matrices
    // are put back.
    batcher.Flush();
    device.SetViewMatrix(view.m_Data);
    device.SetProjectionMatrix(projection.m_Data);
}
