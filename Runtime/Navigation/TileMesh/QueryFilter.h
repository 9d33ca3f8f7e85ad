#pragma once
// The filter of navigation queries, owned by the caller (a query keeps only a pointer): a cost factor
// per area (the navigation layers 0..31) and the mask a polygon's flags must meet.
#include <cstdint>

const int kNavAreaCount = 32;

struct dtQueryFilter
{
    float areaCost[kNavAreaCount];
    uint32_t includeMask;

    dtQueryFilter() : includeMask(0xFFFFFFFFu)
    {
        for (float& c : areaCost)
            c = 1.0f;
    }
};
