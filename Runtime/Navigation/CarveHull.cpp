/*
 * Builds a convex hull of planes around an oriented box, first its faces and then the bevels. A
 * plane is stored as a normal and a negated offset, so a point p is inside where dot(normal, p) +
 * d <= 0 for every plane. On failure the hull is left empty.
 */
#include "Runtime/Navigation/CarveHull.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Foundation/Math/MinMaxAABB.h"

namespace
{
const float kDegenerateAxisSq = 1e-8f;
// cos 10°: a box axis this close to a world axis makes that axis's bevel planes unnecessary.
const float kBevelCosine = 0.9848077f;

Vector3f Column(const Matrix4x4f& m, int c)
{
    return Vector3f(m.Get(0, c), m.Get(1, c), m.Get(2, c));
}

float DotV(const Vector3f& a, const Vector3f& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

void AddPlane(Hull& hull, const Vector3f& normal, float rhs)
{
    hull.push_back({normal, -rhs});
}
} // namespace

bool BuildCarveHull(const Matrix4x4f& shape, const Vector3f& extents, const MinMaxAABB& bounds,
                    const Vector3f& tileCenter, float r, float h, Hull& hull)
{
    hull.clear();
    Vector3f axes[3];
    for (int i = 0; i < 3; ++i)
    {
        const Vector3f column = Column(shape, i);
        const float lengthSq = DotV(column, column);
        if (lengthSq < kDegenerateAxisSq)
            return false;
        axes[i] = column * (1.0f / std::sqrt(lengthSq));
    }
    const Vector3f t = Column(shape, 3) - tileCenter;
    const float ext[3] = {extents.x, extents.y, extents.z};
    for (int i = 0; i < 3; ++i)
    {
        // Uses the unnormalised column, so scale counts: length 2 and extent 0.5 put the face 1
        // from the centre.
        const Vector3f s = Column(shape, i) * ext[i];
        for (int sign = -1; sign <= 1; sign += 2)
        {
            const Vector3f m = axes[i] * static_cast<float>(sign);
            const Vector3f faceCentre = sign < 0 ? t - s : t + s;
            // A face pointing along x moves out by r, one pointing down by h, and one pointing up
            // stays.
            AddPlane(hull, m, DotV(m, faceCentre) + r * (std::fabs(m.x) + std::fabs(m.z)) + h * std::max(0.0f, -m.y));
        }
    }
    const Vector3f lo = bounds.m_Min - tileCenter, hi = bounds.m_Max - tileCenter;
    const float low[3] = {lo.x - r, lo.y - h, lo.z - r};
    const float high[3] = {hi.x + r, hi.y, hi.z + r};
    for (int w = 0; w < 3; ++w)
    {
        bool aligned = false;
        for (const Vector3f& u : axes)
            aligned = aligned || std::fabs((&u.x)[w]) > kBevelCosine;
        // An unrotated box keeps 6 planes; one turned 45 degrees about y gains 4 for x and z.
        if (aligned)
            continue;
        Vector3f axis(0, 0, 0);
        (&axis.x)[w] = 1.0f;
        AddPlane(hull, axis * -1.0f, -low[w]);
        AddPlane(hull, axis, high[w]);
    }
    return true;
}
