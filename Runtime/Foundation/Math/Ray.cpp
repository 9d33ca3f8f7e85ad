/*
 * Tests a ray against a box by intersecting the distance intervals of its three pairs of parallel
 * faces.
 */
#include "Runtime/Foundation/Math/Ray.h"

#include <limits>

#include "Runtime/Foundation/Math/AABB.h"

bool IntersectRayAABB(const Ray& ray, const AABB& box, float* nearDistance, float* farDistance)
{
    float tmin = -std::numeric_limits<float>::infinity();
    float tmax = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis)
    {
        float inv = 1.0f / ray.m_Direction[axis];
        float offset = box.m_Center[axis] - ray.m_Origin[axis];
        // Origin 0, direction 1, centre 5 and extent 1 give 4 and 6; direction -1 gives -4 and -6,
        // which the next lines put in order.
        float t1 = (offset - box.m_Extent[axis]) * inv;
        float t2 = (offset + box.m_Extent[axis]) * inv;
        float nearT = t1 < t2 ? t1 : t2;
        float farT = t1 < t2 ? t2 : t1;
        if (nearT > tmin)
            tmin = nearT;
        if (farT < tmax)
            tmax = farT;
        // An empty interval means the slabs are not crossed together; a negative tmax means the
        // box lies behind the origin.
        if (tmin > tmax || tmax < 0.0f)
            return false;
    }
    if (nearDistance)
        *nearDistance = tmin;
    if (farDistance)
        *farDistance = tmax;
    return true;
}

bool IntersectRayAABB(const Ray& ray, const AABB& box, float* distance)
{
    return IntersectRayAABB(ray, box, distance, nullptr);
}
