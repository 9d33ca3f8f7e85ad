#pragma once
// Small geometry functions shared by the mesh, its queries, the crowd and carving. Points are float[3]
// (x, y, z, y up); "2-D" is the x/z plane with y ignored. They allocate nothing and keep no state.
#include <cmath>
#include <cstdint>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

// The largest float: "no hit", "unreachable" and the start of nearest searches.
const float kNavFloatMax = 3.4028235e38f;

void closestPointOnTriangle(float* closest, const float* p, const float* a, const float* b, const float* c);
// Clips p0p1 against a convex polygon. segMin/segMax: the entry and exit edge, -1 for none. The outputs
// hold their current values also when false is returned.
bool clipSegmentToPoly2D(const float* p0, const float* p1, const float* verts, int nverts, float& tmin, float& tmax,
                         int& segMin, int& segMax);
// Points on the outline count as inside.
bool pointInConvexPolygon(const float* pt, const float* verts, int nverts);
// Touching polygons do not overlap.
bool polysOverlap2D(const float* polyA, int nA, const float* polyB, int nB);
void projectPolyOnAxis(const float* axis, const float* poly, int n, float& rmin, float& rmax);
// Side 0..7 of a point outside a tile's x/z bounds (counter-clockwise from +x), 0xFF inside.
uint8_t outsideSideOf(const float* pt, const float* bmin, const float* bmax);

// Small vector helpers used across the navigation code.
inline float navDot(const float* a, const float* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
inline float navDistSq(const float* a, const float* b)
{
    const float dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
    return dx * dx + dy * dy + dz * dz;
}
inline float navDistSq2D(const float* a, const float* b)
{
    const float dx = b[0] - a[0], dz = b[2] - a[2];
    return dx * dx + dz * dz;
}
inline float navDist(const float* a, const float* b)
{
    return std::sqrt(navDistSq(a, b));
}
inline void navCopy(float* dst, const float* src)
{
    dst[0] = src[0];
    dst[1] = src[1];
    dst[2] = src[2];
}
inline void navSet(float* dst, float x, float y, float z)
{
    dst[0] = x;
    dst[1] = y;
    dst[2] = z;
}
inline void navLerp(float* dst, const float* a, const float* b, float t)
{
    dst[0] = a[0] + (b[0] - a[0]) * t;
    dst[1] = a[1] + (b[1] - a[1]) * t;
    dst[2] = a[2] + (b[2] - a[2]) * t;
}
// (c.x - a.x)(b.z - a.z) - (b.x - a.x)(c.z - a.z)
inline float triArea2D(const float* a, const float* b, const float* c)
{
    return (c[0] - a[0]) * (b[2] - a[2]) - (b[0] - a[0]) * (c[2] - a[2]);
}

// t < lo ? lo : (t > hi ? hi : t) for lo <= hi, a NaN passed through, without a branch: where a point falls
// along an edge is not predictable, and the compiler, left to itself, branches to spare the multiplications
// that follow.
inline float navClamp(float t, float lo, float hi)
{
#if defined(__SSE__)
    return _mm_cvtss_f32(_mm_max_ss(_mm_set_ss(lo), _mm_min_ss(_mm_set_ss(hi), _mm_set_ss(t))));
#else
    return t < lo ? lo : (t > hi ? hi : t);
#endif
}

// Inline: the path search's heuristic asks these for every polygon it reaches.
// Squared 2-D distance from pt to segment pq; t receives the parameter of the closest point.
inline float segmentDistanceSq2D(const float* pt, const float* p, const float* q, float& t)
{
    const float dx = q[0] - p[0], dz = q[2] - p[2];
    const float lenSq = dx * dx + dz * dz;
    t = 0.0f;
    if (lenSq > 0.0f)
    {
        t = ((pt[0] - p[0]) * dx + (pt[2] - p[2]) * dz) / lenSq;
        t = navClamp(t, 0.0f, 1.0f);
    }
    const float ex = p[0] + dx * t - pt[0], ez = p[2] + dz * t - pt[2];
    return ex * ex + ez * ez;
}

// Height of triangle abc above p's x/z position, when p lies over it (0.0001 of slack); h unchanged otherwise.
inline bool heightOnTriangle(const float* p, const float* a, const float* b, const float* c, float& h)
{
    const float u0x = b[0] - a[0], u0z = b[2] - a[2];
    const float u1x = c[0] - a[0], u1z = c[2] - a[2];
    const float wx = p[0] - a[0], wz = p[2] - a[2];
    const float d00 = u0x * u0x + u0z * u0z, d01 = u0x * u1x + u0z * u1z, d11 = u1x * u1x + u1z * u1z;
    const float d0p = u0x * wx + u0z * wz, d1p = u1x * wx + u1z * wz;
    const float inv = 1.0f / (d00 * d11 - d01 * d01);
    const float s = (d11 * d0p - d01 * d1p) * inv;
    const float r = (d00 * d1p - d01 * d0p) * inv;
    const float eps = 0.0001f;
    if (s >= -eps && r >= -eps && s + r <= 1.0f + eps)
    {
        h = a[1] + s * (b[1] - a[1]) + r * (c[1] - a[1]);
        return true;
    }
    return false;
}

// Crossing-number inside test; ed[j], et[j]: squared distance and parameter of the edge starting at j.
inline bool polyEdgeDistancesSq2D(const float* pt, const float* verts, int nverts, float* ed, float* et)
{
    bool inside = false;
    for (int i = 0, j = nverts - 1; i < nverts; j = i++)
    {
        const float* vi = &verts[i * 3];
        const float* vj = &verts[j * 3];
        // The crossing's quotient only for an edge that straddles pt: most do not, and a division skipped is
        // worth more than the branch it costs.
        if (((pt[2] < vi[2]) != (pt[2] < vj[2])) && pt[0] < (vj[0] - vi[0]) * (pt[2] - vi[2]) / (vj[2] - vi[2]) + vi[0])
            inside = !inside;
        ed[j] = segmentDistanceSq2D(pt, vj, vi, et[j]);
    }
    return inside;
}
