#pragma once
// A plane as normal and offset, packed as four floats (nx, ny, nz, d) so plane arrays can be read
// four lanes at a time. Signed distance of p is n.p + d; a point at distance 0 or more is in front.
#include "Runtime/Foundation/Math/Vector3f.h"

struct Plane
{
    Vector3f normal;
    float d;

    float GetDistanceToPoint(const Vector3f& p) const { return Dot(normal, p) + d; }
};

static_assert(sizeof(Plane) == 4 * sizeof(float), "plane arrays are read as packed 4-float records");

struct Sphere
{
    Vector3f center;
    float radius;
};
