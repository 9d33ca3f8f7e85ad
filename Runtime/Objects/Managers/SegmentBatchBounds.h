#pragma once
// Box tests for batched segment casts (the 3D physics module's raycast interface).
#include <cstdint>

#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/MinMaxAABB.h"

// Seven 32-bit values: one the box ignores, then the segment's start and end points.
struct SegmentCastRecord
{
    uint32_t userValue;
    float start[3];
    float end[3];
};

// The box around every start and end point; an empty batch gives min = +inf, max = -inf.
MinMaxAABB ComputeSegmentBatchBounds(const SegmentCastRecord* records, int count);
// True as soon as the box overlaps one of the boxes (touching counts).
bool BoundsIntersectAny(const MinMaxAABB& bounds, const AABB* boxes, int count);
