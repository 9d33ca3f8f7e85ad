#pragma once
// The project's writer of occlusion data: cells are the view volumes (boxes the camera may stand
// in), each portal becomes a gate joining the first two cells its box touches, and each object is
// listed with every cell its box touches. The result is conservative: an object is hidden only when
// none of its cells can be reached from the camera's cell through open gates inside the view.
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Math/MinMaxAABB.h"

struct OcclusionBakeInput
{
    struct Item
    {
        MinMaxAABB box; // world space
        int32_t userId = 0;
    };
    std::vector<MinMaxAABB> cells;
    std::vector<Item> portals;
    std::vector<Item> objects;
    uint32_t version = 0; // 0: the current layout; an older one writes only the header
};

std::vector<uint8_t> BakeOcclusionData(const OcclusionBakeInput& input);
