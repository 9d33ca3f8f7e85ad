#pragma once
// The culling output: per candidate list, the indices (within that list) of the entries found
// visible. The caller sizes each list to its candidate count once; culling never grows them.
#include <vector>

#include "Platform/OcclusionKit/OcclusionVisibility.h"

enum CullListIndex
{
    kCullStaticScene = 0,
    kCullDynamicScene,
    kCullSceneIntermediate,
    kCullCameraIntermediate,
    kCullTerrain,
    kCullListCount
};

struct VisibleIndexList
{
    std::vector<int> indices; // capacity = size
    int count = 0;
};

struct VisibleLists
{
    VisibleIndexList lists[kCullListCount];
    // The kit's answer for this view when culling ran with occlusion data: its occlusion buffer
    // serves the later box, light and shadow-caster tests.
    OcclusionVisibility occlusion;

    void Allocate(const int capacities[kCullListCount])
    {
        for (int i = 0; i < kCullListCount; ++i)
        {
            lists[i].indices.assign(capacities[i], 0);
            lists[i].count = 0;
        }
    }
};
