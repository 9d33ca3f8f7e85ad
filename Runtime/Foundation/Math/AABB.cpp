/*
 * Answers point queries on a center-and-extents box and rebuilds the box when it has to grow. The
 * distance query is built on the closest-point query, so the two agree.
 */
#include "Runtime/Foundation/Math/AABB.h"

// Constant-initialised: readable from any start-up code.
const AABB AABB::zero(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));

bool AABB::Contains(const Vector3f& point) const
{
    for (int i = 0; i < 3; ++i)
    {
        if (point[i] < m_Center[i] - m_Extent[i] || point[i] > m_Center[i] + m_Extent[i])
            return false;
    }
    return true;
}

// Clamps the offset from the center on each axis and sums the squared overshoots. With center 0
// and extents 1, the point (3, 0, 0) overshoots by 2, giving (1, 0, 0) and squared distance 4.
void AABB::ClosestPoint(const Vector3f& point, Vector3f& closest, float& sqrDistance) const
{
    Vector3f d = point - m_Center;
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i)
    {
        if (d[i] < -m_Extent[i])
        {
            float delta = d[i] + m_Extent[i];
            sum += delta * delta;
            d[i] = -m_Extent[i];
        }
        else if (d[i] > m_Extent[i])
        {
            float delta = d[i] - m_Extent[i];
            sum += delta * delta;
            d[i] = m_Extent[i];
        }
    }
    // An inside point is returned as given, without the rounding of subtracting and re-adding the
    // center.
    closest = sum != 0.0f ? m_Center + d : point;
    sqrDistance = sum;
}

float AABB::SqrDistance(const Vector3f& point) const
{
    Vector3f closest;
    float sqrDistance;
    ClosestPoint(point, closest, sqrDistance);
    return sqrDistance;
}

void AABB::Encapsulate(const Vector3f& point)
{
    // Both corners are taken before either field is overwritten, since each corner depends on both
    // fields.
    Vector3f lo = Min(GetMin(), point);
    Vector3f hi = Max(GetMax(), point);
    m_Center = (lo + hi) * 0.5f;
    m_Extent = (hi - lo) * 0.5f;
}

void AABB::GetCorners(Vector3f corners[8]) const
{
    for (int i = 0; i < 8; ++i)
    {
        corners[i] = Vector3f(m_Center.x + ((i & 1) ? m_Extent.x : -m_Extent.x),
                              m_Center.y + ((i & 2) ? m_Extent.y : -m_Extent.y),
                              m_Center.z + ((i & 4) ? m_Extent.z : -m_Extent.z));
    }
}
