#pragma once
// One camera's culling output, made empty for every render and dropped after it: the parameters the
// scene was culled with, the visible index lists, and a record per visible renderer holding a copy of
// its transform information so the render loops read contiguous records. Valid only once culling
// finished; a refused or skipped cull leaves it invalid and the render draws nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/CameraRendering/BaseRenderer.h"
#include "Runtime/CameraRendering/Lighting/ActiveLights.h"
#include "Runtime/CameraRendering/RendererScene.h"
#include "Runtime/CameraRendering/SceneCullParams.h"
#include "Runtime/CameraRendering/Shadows/ShadowCullData.h"
#include "Runtime/CameraRendering/VisibleLists.h"

class Camera;

struct CameraCullRequest
{
    enum Flags : uint32_t
    {
        kCullWhenDisabled = 1,
        kUseOcclusion = 2,
        kCullLightsAndShadows = 4
    };

    Camera* camera = nullptr;
    int replacementShaderID = 0;
    std::string replacementTag;
    uint32_t flags = 0;
};

struct VisibleRenderer
{
    TransformInfo transformInfo;
    BaseRenderer* renderer = nullptr;
    float lodFade = 1.0f; // LOD cross-fade; 1 outside LOD groups
    // The lights reaching this renderer: lightIndices[offset .. offset + count) of the results.
    int lightIndexOffset = 0;
    int lightIndexCount = 0;
};

struct CullResults
{
    SceneCullParams sceneCullParams;
    VisibleLists visible;
    std::vector<VisibleRenderer> renderers;
    ActiveLights activeLights;
    std::vector<int> lightIndices; // indices into activeLights.lights, per renderer
    int replacementShaderID = 0;
    std::string replacementTag;
    // Filled when lights and shadows were culled; points into sceneCullParams.
    ShadowCullData shadowCullData;
    bool isValid = false;
    // Light pre-pass path: some visible renderer has a material the pre-pass cannot draw.
    bool needsForwardRendering = false;
    // Per LOD group index, what sceneCullParams.lodMasks points at.
    std::vector<uint8_t> lodMasks;
    std::vector<float> lodFades;
    // The terrains' tree mesh renderers of this pass, what the terrain candidate list points at.
    std::vector<AABB> terrainBounds;
    std::vector<RendererSceneNode> terrainNodes;

    // One index array per candidate list, with room for all of its entries.
    void AllocateVisibleIndices()
    {
        int capacities[kCullListCount];
        for (int i = 0; i < kCullListCount; ++i)
            capacities[i] = sceneCullParams.lists[i].count;
        visible.Allocate(capacities);
    }
    // The kit's occlusion buffer for this view, sized for the bound data in the parameters.
    void AllocateOcclusionBuffers()
    {
        if (sceneCullParams.occlusionData)
            visible.occlusion.Reserve(*sceneCullParams.occlusionData);
    }
};
