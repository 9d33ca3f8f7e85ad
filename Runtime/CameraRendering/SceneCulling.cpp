/*
 * Culling runs in two stages: a box test writes the indices of surviving candidates into arrays
 * sized by the caller, then a node filter compacts those arrays in place. An index is a position
 * in the params list of the same number, so the candidate lists must stay unchanged while the
 * output is in use. The occlusion path leaves its result in the visible lists, and shadow caster
 * culling later reads it as the camera, so the camera has to be culled first. Results that do not
 * fit an output array are dropped, since the arrays are not grown here.
 */
#include "Runtime/CameraRendering/SceneCulling.h"

#include <algorithm>
#include <new>

#include "Platform/OcclusionKit/OcclusionQuery.h"
#include "Platform/OcclusionKit/OcclusionShadowQuery.h"
#include "Runtime/CameraRendering/RendererScene.h"
#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/Intersection.h"

// Cheap rejections come first and the distance test last. A node in a nonzero LOD group with a
// nonzero mask needs a bit in common with its group's current mask: lodMask 2 against a group mask
// of 1 gives 0 and hides it. Without a lodMasks table such a node is hidden too.
bool IsNodeVisible(const RendererSceneNode& node, const AABB& box, const SceneCullParams& params)
{
    // The range check must precede the shift, because shifting a 32-bit value by a negative amount
    // or by 32 and more is undefined.
    if (node.layer < 0 || node.layer > 31 || !(params.cullingMask & (1u << node.layer)))
        return false;
    if (!node.renderer || node.pendingRemoval)
        return false;
    // Group 0 is a disabled LOD group: its renderers are shown as if they had none.
    if (node.lodGroup != 0 && node.lodMask != 0 &&
        !(params.lodMasks && (node.lodMask & params.lodMasks[node.lodGroup])))
        return false;
    float distance = params.layerCullDistances[node.layer];
    switch (params.layerCullMode)
    {
    case kLayerCullSpherical:
        // Comparing squares avoids a root, and 0 means no limit. Only the box centre counts: with
        // distance 10 and a centre offset of (6, 8, 0), 100 <= 100 keeps the node.
        return distance == 0 || SqrMagnitude(box.m_Center - params.viewPosition) <= distance * distance;
    case kLayerCullPlanar:
    {
        // Here the layer's number is the plane's own distance term, paired with the far plane's
        // normal, and not a length measured from the eye.
        Plane layerFar{params.cullingPlanes[SceneCullParams::kFarPlane].normal, distance};
        return IntersectAABBPlaneBounds(box, &layerFar, 1);
    }
    default:
        return true;
    }
}

void FilterVisibleNodes(VisibleIndexList& list, const RendererSceneNode* nodes, const AABB* bounds,
                        const SceneCullParams& params)
{
    // kept never exceeds i, so writing into the list being read cannot overwrite an unread index.
    // For {2, 5, 7} with node 5 rejected, the list becomes {2, 7} and its count 2.
    int kept = 0;
    for (int i = 0; i < list.count; ++i)
    {
        int index = list.indices[i];
        if (IsNodeVisible(nodes[index], bounds[index], params))
            list.indices[kept++] = index;
    }
    list.count = kept;
}

void CullSceneWithFrustum(const SceneCullParams& params, VisibleLists& visible)
{
    int planeCount = params.planeCount < SceneCullParams::kMaxPlanes ? params.planeCount : SceneCullParams::kMaxPlanes;
    for (int l = 0; l < kCullListCount; ++l)
    {
        const CullCandidateList& candidates = params.lists[l];
        VisibleIndexList& out = visible.lists[l];
        // Never past the room the caller gave.
        int count = candidates.count < (int)out.indices.size() ? candidates.count : (int)out.indices.size();
        out.count =
            CollectAABBsInPlaneBounds(candidates.bounds, count, params.cullingPlanes, planeCount, out.indices.data());
        FilterVisibleNodes(out, candidates.nodes, candidates.bounds, params);
    }
}

void SetupOcclusionCamera(const SceneCullParams& params, OcclusionCamera& camera)
{
    camera.worldToClip = params.worldToClip;
    camera.position = params.viewPosition;
    // Bounds the copy below to the kit's array; a negative count becomes 0 and copies nothing.
    camera.planeCount = std::min(std::max(params.planeCount, 0), int(OcclusionCamera::kMaxPlanes));
    std::copy(params.cullingPlanes, params.cullingPlanes + camera.planeCount, camera.planes);
}

namespace
{
// The vector's size, not its capacity, is the limit; as an int it compares directly with the
// signed counts.
int RoomIn(const VisibleIndexList& list)
{
    return int(list.indices.size());
}
} // namespace

void CullSceneWithOcclusion(SceneCullParams& params, VisibleLists& visible)
{
    OcclusionCamera camera;
    SetupOcclusionCamera(params, camera);
    VisibleIndexList& statics = visible.lists[kCullStaticScene];
    // The query writes static indices straight into this array, so it has to be registered before
    // the query runs.
    visible.occlusion.SetObjectOutput(statics.indices.data(), RoomIn(statics));
    params.occlusionQuery->SetQueryOption(params.queryOption);
    if (params.occlusionQuery->QueryPortalVisibility(params.queryFlags | kOcclusionQueryObjects, visible.occlusion,
                                                     camera) == kOcclusionQueryFailed)
    {
        // Clearing both flags makes a later CullScene with the same params take the frustum path.
        // The frustum pass sets the count of every list itself, so nothing from the failed query
        // is kept.
        params.useOcclusion[0] = params.useOcclusion[1] = 0;
        CullSceneWithFrustum(params, visible);
        return;
    }
    const CullCandidateList& staticCandidates = params.lists[kCullStaticScene];
    // The reported count is capped at the room given, so the filter cannot read past the array.
    statics.count = std::min(visible.occlusion.GetObjectCount(), RoomIn(statics));
    FilterVisibleNodes(statics, staticCandidates.nodes, staticCandidates.bounds, params);
    // The occlusion result shares the array just compacted, so its count must follow, or its
    // readers would see stale entries behind the kept ones.
    visible.occlusion.SetObjectCount(statics.count);

    for (int l = kCullDynamicScene; l < kCullListCount; ++l)
    {
        const CullCandidateList& candidates = params.lists[l];
        VisibleIndexList& out = visible.lists[l];
        const int count = std::min(candidates.count, RoomIn(out));
        out.count = 0;
        for (int i = 0; i < count; ++i)
            if (visible.occlusion.IsBoxVisible(candidates.bounds[i].GetMin(), candidates.bounds[i].GetMax()))
                out.indices[size_t(out.count++)] = i;
        FilterVisibleNodes(out, candidates.nodes, candidates.bounds, params);
    }
}

void CullScene(SceneCullParams& params, VisibleLists& visible)
{
    // Only the first flag is consulted. params is not const because the occlusion path may clear
    // the flags.
    if (params.useOcclusion[0] && params.occlusionData && params.occlusionQuery)
        CullSceneWithOcclusion(params, visible);
    else
        CullSceneWithFrustum(params, visible);
}

void CullShadowCastersWithOcclusion(const SceneCullParams& params, const VisibleLists& receivers, VisibleLists& casters)
{
    // Boxes of lists 1 to 4, one list after the other, as (minimum, maximum) pairs.
    int starts[kCullListCount] = {};
    // starts turns a list position into a position in the joint box array. Counts of 3, 0, 2 and 4
    // for lists 1 to 4 give starts 0, 3, 3, 5 and 9 boxes.
    int boxCount = 0;
    for (int l = kCullDynamicScene; l < kCullListCount; ++l)
    {
        starts[l] = boxCount;
        boxCount += std::max(params.lists[l].count, 0);
    }
    constexpr size_t kStackBytes = 1984;
    // Small scenes avoid a heap allocation: with a 12-byte Vector3f, 82 boxes take 1968 bytes and
    // fit, while 83 need 1992 and go to the vector.
    Vector3f stackBoxes[kStackBytes / sizeof(Vector3f)];
    std::vector<Vector3f> heapBoxes;
    Vector3f* boxes = stackBoxes;
    if (size_t(boxCount) * 2 * sizeof(Vector3f) > kStackBytes)
    {
        heapBoxes.resize(size_t(boxCount) * 2);
        boxes = heapBoxes.data();
    }
    std::vector<int> visibleReceivers;
    for (int l = kCullDynamicScene; l < kCullListCount; ++l)
    {
        const CullCandidateList& list = params.lists[l];
        for (int i = 0; i < list.count; ++i)
        {
            boxes[2 * (starts[l] + i)] = list.bounds[i].GetMin();
            boxes[2 * (starts[l] + i) + 1] = list.bounds[i].GetMax();
        }
        // Visible indices are local to their list and are shifted by its start to match the joint
        // array; an index beyond the candidate count is skipped.
        const VisibleIndexList& seen = receivers.lists[l];
        for (int i = 0; i < seen.count; ++i)
            if (seen.indices[size_t(i)] < list.count)
                visibleReceivers.push_back(starts[l] + seen.indices[size_t(i)]);
    }

    OcclusionShadowSetup setup;
    setup.data = params.occlusionData;
    setup.camera = &receivers.occlusion;
    setup.lightDirection = params.lightDirection;
    // The setup holds plain pointers into locals of this function, which outlive the query.
    setup.boxes = boxes;
    setup.boxCount = boxCount;
    setup.visibleReceivers = visibleReceivers.data();
    setup.receiverCount = int(visibleReceivers.size());
    if (params.occlusionQuery)
        params.occlusionQuery->SetQueryOption(params.queryOption);
    // The query is built by hand in 16-byte aligned storage, so its destructor is called
    // explicitly and the storage is released with the same alignment.
    void* workspace = ::operator new(OcclusionShadowQuery::kWorkspaceSize, std::align_val_t(16));
    OcclusionShadowQuery* query = new (workspace) OcclusionShadowQuery(setup);

    VisibleIndexList& statics = casters.lists[kCullStaticScene];
    const int staticRoom = std::min(params.lists[kCullStaticScene].count, RoomIn(statics));
    statics.count = std::min(query->FindStaticCasters(statics.indices.data(), staticRoom), staticRoom);
    std::vector<int> found(static_cast<size_t>(boxCount));
    const int foundCount = std::min(query->FindBoxCasters(found.data(), boxCount), boxCount);
    query->~OcclusionShadowQuery();
    ::operator delete(workspace, std::align_val_t(16));

    // The counts serve as append positions below and must start at zero.
    for (int l = kCullDynamicScene; l < kCullListCount; ++l)
        casters.lists[l].count = 0;
    for (int i = 0; i < foundCount; ++i)
    {
        // Searching from the last list down finds the owner of a joint index and passes over empty
        // lists. With starts 0, 3, 3, 5, index 3 stops at list 3 as its local index 0, not at the
        // empty list 2.
        int l = kCullListCount - 1;
        while (l > kCullDynamicScene && starts[l] > found[size_t(i)])
            --l;
        VisibleIndexList& out = casters.lists[l];
        if (out.count < RoomIn(out))
            out.indices[size_t(out.count++)] = found[size_t(i)] - starts[l];
    }
    // The query was given boxes but no nodes, so layer, LOD and removal state are checked only
    // now, for the static list as well.
    for (int l = 0; l < kCullListCount; ++l)
        FilterVisibleNodes(casters.lists[l], params.lists[l].nodes, params.lists[l].bounds, params);
}
