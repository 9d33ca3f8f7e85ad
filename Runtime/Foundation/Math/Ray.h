#pragma once
// A half-line: origin and direction (unit length where the caller built it so; nothing here checks).
#include "Runtime/Foundation/Math/Vector3f.h"

struct Ray
{
    Vector3f m_Origin;
    Vector3f m_Direction;
};

class AABB;

// Slab test. On a hit writes the entry distance along the ray (negative when the origin lies inside
// the box) and returns true; on a miss distance is left as it was. A zero direction component gives
// infinite slab bounds on its axis.
bool IntersectRayAABB(const Ray& ray, const AABB& box, float* distance);
// The same test, also writing the exit distance on a hit.
bool IntersectRayAABB(const Ray& ray, const AABB& box, float* nearDistance, float* farDistance);
