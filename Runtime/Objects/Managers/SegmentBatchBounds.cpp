#include "Runtime/Objects/Managers/SegmentBatchBounds.h"

#include <cmath>
#include <limits>

MinMaxAABB ComputeSegmentBatchBounds(const SegmentCastRecord* records, int count)
{
    const float inf = std::numeric_limits<float>::infinity();
    float lo[3] = {inf, inf, inf};
    float hi[3] = {-inf, -inf, -inf};
    for (int i = 0; i < count; ++i)
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            const float a = records[i].start[axis];
            const float b = records[i].end[axis];
            lo[axis] = std::fmin(lo[axis], std::fmin(a, b));
            hi[axis] = std::fmax(hi[axis], std::fmax(a, b));
        }
    }
    MinMaxAABB box;
    box.m_Min = Vector3f(lo[0], lo[1], lo[2]);
    box.m_Max = Vector3f(hi[0], hi[1], hi[2]);
    return box;
}

bool BoundsIntersectAny(const MinMaxAABB& bounds, const AABB* boxes, int count)
{
    const Vector3f center = (bounds.m_Max + bounds.m_Min) * 0.5f;
    const Vector3f extent = Abs((bounds.m_Max - bounds.m_Min) * 0.5f);
    for (int i = 0; i < count; ++i)
    {
        const Vector3f d = Abs(center - boxes[i].m_Center);
        const Vector3f e = extent + boxes[i].m_Extent;
        if (d.x <= e.x && d.y <= e.y && d.z <= e.z)
            return true;
    }
    return false;
}
