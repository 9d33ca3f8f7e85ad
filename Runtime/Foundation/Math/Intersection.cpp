/*
 * Tests simple shapes against each other with per-axis comparisons and plane or ray equations. In
 * the box-against-planes queries a box is rejected once its corner farthest along some plane's
 * normal still has a negative distance, so normals point to the side that is kept. BoxLanes holds
 * the box in the form BehindPlane wants and is loaded once for all planes. With SSE2,
 * CollectAABBsInPlaneBounds packs the planes instead, four to a PlaneQuad, before it walks the
 * boxes.
 */
#include "Runtime/Foundation/Math/Intersection.h"

#include <cmath>
#include <limits>

#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/Plane.h"
#include "Runtime/Foundation/Math/Ray.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
constexpr float kParallelEpsilon = 1e-6f;

// On all three axes the centres must be no farther apart than both extents together. Centres 0 and
// 3 with extents 1 and 2 give gap 3 and reach 3: true when Strict is false, false when it is true.
// The negated comparisons make a NaN count as no overlap.
template <bool Strict> bool OverlapAxes(const AABB& a, const AABB& b)
{
    for (int axis = 0; axis < 3; ++axis)
    {
        float gap = std::fabs(b.m_Center[axis] - a.m_Center[axis]);
        float reach = b.m_Extent[axis] + a.m_Extent[axis];
        if (Strict ? !(gap < reach) : !(gap <= reach))
            return false;
    }
    return true;
}

#if defined(__SSE2__)
// One plane per step: (c, 1) * plane + (e, 0) * |plane|, lanes summed.
struct BoxLanes
{
    __m128 center;
    __m128 extent;
};

inline BoxLanes LoadBox(const AABB& box)
{
    return {_mm_setr_ps(box.m_Center.x, box.m_Center.y, box.m_Center.z, 1.0f),
            _mm_setr_ps(box.m_Extent.x, box.m_Extent.y, box.m_Extent.z, 0.0f)};
}

inline bool BehindPlane(const BoxLanes& box, const Plane& plane)
{
    const __m128 absMask = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    // Reads four floats from normal.x onwards, so Plane must keep d directly behind the normal.
    // The centre's last lane, 1, brings d in; the extent's, 0, drops it.
    __m128 p = _mm_loadu_ps(&plane.normal.x);
    __m128 s = _mm_add_ps(_mm_mul_ps(box.center, p), _mm_mul_ps(box.extent, _mm_and_ps(p, absMask)));
    __m128 pairs = _mm_add_ps(s, _mm_movehl_ps(s, s));
    __m128 sum = _mm_add_ss(pairs, _mm_shuffle_ps(pairs, pairs, 1));
    return _mm_cvtss_f32(sum) < 0.0f;
}
#else
struct BoxLanes
{
    const AABB& box;
};

inline BoxLanes LoadBox(const AABB& box)
{
    return {box};
}

inline bool BehindPlane(const BoxLanes& lanes, const Plane& plane)
{
    const AABB& box = lanes.box;
    const Vector3f& n = plane.normal;
    // Reach of the box along the normal. With normal (0, 1, 0), d 0, centre y -3 and extent y 2
    // the sum is -3 + 2 = -1: behind. A sum of exactly 0 is not behind.
    float radius =
        (std::fabs(n.x) * box.m_Extent.x + std::fabs(n.y) * box.m_Extent.y) + std::fabs(n.z) * box.m_Extent.z;
    return plane.GetDistanceToPoint(box.m_Center) + radius < 0.0f;
}
#endif
} // namespace

bool IntersectAABBAABB(const AABB& a, const AABB& b)
{
    return OverlapAxes<false>(a, b);
}

bool IntersectAABBAABBStrict(const AABB& a, const AABB& b)
{
    return OverlapAxes<true>(a, b);
}

bool IntersectAABBSphere(const AABB& box, const Sphere& sphere)
{
    return box.SqrDistance(sphere.center) < sphere.radius * sphere.radius;
}

namespace
{
// A box outside the volume near an edge or corner can straddle the planes there and still pass, so
// true means possibly inside.
inline bool InPlaneBounds(const AABB& box, const Plane* planes, int count)
{
    BoxLanes lanes = LoadBox(box);
    for (int i = 0; i < count; ++i)
        if (BehindPlane(lanes, planes[i]))
            return false;
    return true;
}
} // namespace

bool IntersectAABBPlaneBounds(const AABB& box, const Plane* planes, int count)
{
    return InPlaneBounds(box, planes, count);
}

#if defined(__SSE2__)
namespace
{
// Four planes side by side, so one box is tested against four planes per step with no lane sums.
// Each lane adds in the scalar test's order, so both give the same answer.
struct PlaneQuad
{
    __m128 nx, ny, nz, d, ax, ay, az;
};

// Enough for any camera's planes; more than this falls back to one plane per step.
constexpr int kMaxPlaneQuads = 4;

// Rounds up to whole quads: five planes give two, the second with three padding lanes. The caller
// makes sure that quads has room.
int LoadPlaneQuads(const Plane* planes, int planeCount, PlaneQuad* quads)
{
    int quadCount = (planeCount + 3) / 4;
    for (int q = 0; q < quadCount; ++q)
    {
        // Padding lanes are zero planes: their sum is 0, never behind.
        alignas(16) float lanes[7][4] = {};
        for (int lane = 0; lane < 4 && q * 4 + lane < planeCount; ++lane)
        {
            const Plane& plane = planes[q * 4 + lane];
            lanes[0][lane] = plane.normal.x;
            lanes[1][lane] = plane.normal.y;
            lanes[2][lane] = plane.normal.z;
            lanes[3][lane] = plane.d;
            lanes[4][lane] = std::fabs(plane.normal.x);
            lanes[5][lane] = std::fabs(plane.normal.y);
            lanes[6][lane] = std::fabs(plane.normal.z);
        }
        quads[q] = {_mm_load_ps(lanes[0]), _mm_load_ps(lanes[1]), _mm_load_ps(lanes[2]), _mm_load_ps(lanes[3]),
                    _mm_load_ps(lanes[4]), _mm_load_ps(lanes[5]), _mm_load_ps(lanes[6])};
    }
    return quadCount;
}

inline bool InPlaneQuads(const AABB& box, const PlaneQuad* quads, int quadCount)
{
    const __m128 cx = _mm_set1_ps(box.m_Center.x), cy = _mm_set1_ps(box.m_Center.y), cz = _mm_set1_ps(box.m_Center.z);
    const __m128 ex = _mm_set1_ps(box.m_Extent.x), ey = _mm_set1_ps(box.m_Extent.y), ez = _mm_set1_ps(box.m_Extent.z);
    for (int q = 0; q < quadCount; ++q)
    {
        const PlaneQuad& p = quads[q];
        __m128 distance =
            _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(p.nx, cx), _mm_mul_ps(p.ny, cy)), _mm_mul_ps(p.nz, cz)), p.d);
        __m128 radius = _mm_add_ps(_mm_add_ps(_mm_mul_ps(p.ax, ex), _mm_mul_ps(p.ay, ey)), _mm_mul_ps(p.az, ez));
        if (_mm_movemask_ps(_mm_cmplt_ps(_mm_add_ps(distance, radius), _mm_setzero_ps())))
            return false;
    }
    return true;
}
} // namespace
#endif

int CollectAABBsInPlaneBounds(const AABB* boxes, int count, const Plane* planes, int planeCount, int* indices)
{
    int found = 0;
#if defined(__SSE2__)
    if (planeCount <= kMaxPlaneQuads * 4)
    {
        PlaneQuad quads[kMaxPlaneQuads];
        int quadCount = LoadPlaneQuads(planes, planeCount, quads);
        for (int i = 0; i < count; ++i)
        {
            // found never exceeds i, so the write stays within count entries. If only box 1 of
            // three passes, slot 0 gets 0, then 1, and slot 1 gets 2; the result is 1 and slot 1
            // is a leftover.
            indices[found] = i;
            found += InPlaneQuads(boxes[i], quads, quadCount) ? 1 : 0;
        }
        return found;
    }
#endif
    // Written unconditionally, advanced only on a pass: no second branch per box.
    for (int i = 0; i < count; ++i)
    {
        indices[found] = i;
        found += InPlaneBounds(boxes[i], planes, planeCount) ? 1 : 0;
    }
    return found;
}

bool IntersectAABBFrustum(const AABB& box, const Plane planes[6])
{
    return IntersectAABBPlaneBounds(box, planes, 6);
}

bool IntersectAABBPlaneBoundsMasked(const AABB& box, const Plane* planes, uint32_t mask)
{
    BoxLanes lanes = LoadBox(box);
    for (int i = 0; i < 32; ++i)
    {
        uint32_t bit = 1u << i;
        // No higher bit can be set: mask 5 tests planes 0 and 2 and stops at i = 3.
        if (bit > mask)
            break;
        if ((mask & bit) && BehindPlane(lanes, planes[i]))
            return false;
    }
    return true;
}

bool TestPlanesAABB(const Plane* planes, int count, const AABB& box)
{
    uint32_t mask = 0;
    // Shifting a 32-bit value by 32 is undefined, so the full mask is set directly. A count of 3
    // gives 8 - 1 = 7; 0 or less leaves 0, which tests nothing and gives true.
    if (count >= 32)
        mask = 0xffffffffu;
    else if (count > 0)
        mask = (1u << count) - 1u;
    return IntersectAABBPlaneBoundsMasked(box, planes, mask);
}

float DistanceOutsidePlanes(const Vector3f& p, const Plane* planes, int count)
{
    float best = -std::numeric_limits<float>::infinity();
    for (int i = 0; i < count; ++i)
    {
        float t = planes[i].GetDistanceToPoint(p);
        // Keeps the negative distance nearest to zero: -5, -2 and 3 leave -2, returned as 2.
        if (t > best && t < 0.0f)
            best = t;
    }
    return best == -std::numeric_limits<float>::infinity() ? 0.0f : -best;
}

// Solves origin + along * direction = a + u * e1 + v * e2 and leaves as soon as u or v falls
// outside the triangle. Either sign of det is accepted, so both faces can be hit; a triangle
// without area has det 0 and is missed. The distance counts in lengths of m_Direction.
bool IntersectRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c, float* distance)
{
    Vector3f e1 = b - a;
    Vector3f e2 = c - a;
    Vector3f p = Cross(ray.m_Direction, e2);
    float det = Dot(e1, p);
    if (std::fabs(det) < kParallelEpsilon)
        return false;
    float inv = 1.0f / det;
    Vector3f t = ray.m_Origin - a;
    float u = inv * Dot(t, p);
    if (u < 0.0f || u > 1.0f)
        return false;
    Vector3f q = Cross(t, e1);
    float v = inv * Dot(ray.m_Direction, q);
    if (v < 0.0f || u + v > 1.0f)
        return false;
    float along = inv * Dot(e2, q);
    if (!(along >= 0.0f))
        return false;
    if (distance)
        *distance = along;
    return true;
}

bool IntersectRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    return IntersectRayTriangle(ray, a, b, c, nullptr);
}

bool IntersectRayPlane(const Ray& ray, const Plane& plane, float* distance)
{
    float denom = Dot(plane.normal, ray.m_Direction);
    if (std::fabs(denom) < kParallelEpsilon)
        return false;
    // Also counted in lengths of the direction. A plane behind the origin gives a negative t,
    // which is stored although the result is false; t = 0 is false too.
    float t = (-Dot(plane.normal, ray.m_Origin) - plane.d) / denom;
    if (distance)
        *distance = t;
    return t > 0.0f;
}

bool IntersectSegmentPlane(const Vector3f& p0, const Vector3f& p1, const Plane& plane, Vector3f* point)
{
    Vector3f dir = p1 - p0;
    float denom = Dot(dir, plane.normal);
    if (std::fabs(denom) < kParallelEpsilon)
        return false;
    // Fraction of the way from p0 to p1: heights -1 and 3 over the plane y = 0 give 1 / 4.
    float t = (-Dot(p0, plane.normal) - plane.d) / denom;
    if (t < 0.0f || t > 1.0f)
        return false;
    if (point)
        *point = p0 + dir * t;
    return true;
}

float TriangleArea3D(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    return 0.5f * Magnitude(Cross(b - a, c - a));
}
