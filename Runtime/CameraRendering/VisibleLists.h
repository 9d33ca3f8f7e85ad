#pragma once
// The culling output: per candidate list, the indices (within that list) of the entries found
// visible. The caller sizes each list to its candidate count once; culling never grows them.
#include <vector>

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

    void Allocate(const int capacities[kCullListCount])
    {
        for (int i = 0; i < kCullListCount; ++i)
        {
            lists[i].indices.assign(capacities[i], 0);
            lists[i].count = 0;
        }
    }
};
