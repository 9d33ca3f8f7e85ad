#include "Runtime/CameraRendering/SceneCulling.h"

#include "Runtime/CameraRendering/RendererScene.h"
#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/Intersection.h"

bool IsNodeVisible(const RendererSceneNode& node, const AABB& box, const SceneCullParams& params)
{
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
        return distance == 0 || SqrMagnitude(box.m_Center - params.viewPosition) <= distance * distance;
    case kLayerCullPlanar:
    {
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

void CullScene(const SceneCullParams& params, VisibleLists& visible)
{
    CullSceneWithFrustum(params, visible);
}
