/*
 * Converts min/max boxes to centre and extent form and hands them to the engine's intersection
 * tests, adding a small tolerance where contact matters.
 */
#include "Platform/OcclusionKit/OcclusionGeometry.h"

#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/Intersection.h"

namespace
{
constexpr float kTouchTolerance = 1e-3f;

AABB ToCenterExtent(const MinMaxAABB& box)
{
    return AABB((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f);
}
} // namespace

bool OcclusionBoxesTouch(const MinMaxAABB& a, const MinMaxAABB& b)
{
    AABB grown = ToCenterExtent(a);
    // Growing one box is enough: a box ending at x = 2 touches one starting at 2.0005.
    grown.m_Extent += Vector3f(kTouchTolerance, kTouchTolerance, kTouchTolerance);
    return IntersectAABBAABB(grown, ToCenterExtent(b));
}

bool OcclusionBoxTouchesSphere(const MinMaxAABB& box, const Sphere& sphere)
{
    return IntersectAABBSphere(ToCenterExtent(box), Sphere{sphere.center, sphere.radius + kTouchTolerance});
}

bool OcclusionBoxInPlanes(const MinMaxAABB& box, const Plane* planes, int count)
{
    return IntersectAABBPlaneBounds(ToCenterExtent(box), planes, count);
}

MinMaxAABB OcclusionSweptBox(const MinMaxAABB& box, const Vector3f& offset)
{
    // The result is the axis-aligned hull of both positions, so a diagonal offset also covers
    // corners the box never passes through.
    MinMaxAABB swept = box;
    swept.Encapsulate(box.m_Min + offset);
    swept.Encapsulate(box.m_Max + offset);
    return swept;
}
