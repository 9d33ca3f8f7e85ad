#pragma once
// Axis-aligned box as center and half sizes (extents, non-negative for a real box). Serialized as
// "m_Center" then "m_Extent".
#include "Runtime/Foundation/Math/Vector3f.h"

class AABB
{
  public:
    Vector3f m_Center;
    Vector3f m_Extent;

    static const AABB zero;

    AABB() {}
    constexpr AABB(const Vector3f& center, const Vector3f& extent) : m_Center(center), m_Extent(extent) {}

    Vector3f GetMin() const { return m_Center - m_Extent; }
    Vector3f GetMax() const { return m_Center + m_Extent; }

    // Both bounds inclusive.
    bool Contains(const Vector3f& point) const;
    // 0 inside and on the surface.
    float SqrDistance(const Vector3f& point) const;
    // The point of the box nearest to point (point itself when inside) and the squared distance.
    void ClosestPoint(const Vector3f& point, Vector3f& closest, float& sqrDistance) const;
    void Encapsulate(const Vector3f& point);
    // Corner i has +extent on x for bit 0 of i, on y for bit 1, on z for bit 2.
    void GetCorners(Vector3f corners[8]) const;
};
