/*
 * Answers questions about points, segments, triangles and convex polygons: closest point,
 * clipping, containment, overlap and the side of a tile box. Apart from the triangle function, all
 * of it works on x and z alone. Clipping and containment use the same edge sign and so need the
 * same winding: the inside lies towards +x of an edge that runs towards +z. The overlap test
 * projects both polygons with projectPolyOnAxis for each edge normal it tries.
 */
#include "Runtime/Navigation/TileMesh/NavGeometry.h"

#include <cmath>

// Tries the corner and edge regions in turn through dot products. The order counts: later tests
// reuse d1 to d6, and the face case is whatever no corner or edge has claimed.
void closestPointOnTriangle(float* closest, const float* p, const float* a, const float* b, const float* c)
{
    float ab[3], ac[3], ap[3];
    for (int k = 0; k < 3; ++k)
    {
        ab[k] = b[k] - a[k];
        ac[k] = c[k] - a[k];
        ap[k] = p[k] - a[k];
    }
    const float d1 = navDot(ab, ap), d2 = navDot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f)
    {
        navCopy(closest, a);
        return;
    }
    float bp[3];
    for (int k = 0; k < 3; ++k)
        bp[k] = p[k] - b[k];
    const float d3 = navDot(ab, bp), d4 = navDot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3)
    {
        navCopy(closest, b);
        return;
    }
    // vc, like vb and va below, is a barycentric weight before scaling; zero or less puts p on or
    // beyond that edge, here ab.
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f)
    {
        const float v = d1 / (d1 - d3);
        for (int k = 0; k < 3; ++k)
            closest[k] = a[k] + ab[k] * v;
        return;
    }
    float cp[3];
    for (int k = 0; k < 3; ++k)
        cp[k] = p[k] - c[k];
    const float d5 = navDot(ab, cp), d6 = navDot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6)
    {
        navCopy(closest, c);
        return;
    }
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f)
    {
        const float w = d2 / (d2 - d6);
        for (int k = 0; k < 3; ++k)
            closest[k] = a[k] + ac[k] * w;
        return;
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
    {
        const float w = (d4 - d3) / ((d4 - d3) + (d5 - d6));
        for (int k = 0; k < 3; ++k)
            closest[k] = b[k] + (c[k] - b[k]) * w;
        return;
    }
    const float denom = 1.0f / (va + vb + vc);
    const float v = vb * denom, w = vc * denom;
    for (int k = 0; k < 3; ++k)
        closest[k] = a[k] + ab[k] * v + ac[k] * w;
}

bool clipSegmentToPoly2D(const float* p0, const float* p1, const float* verts, int nverts, float& tmin, float& tmax,
                         int& segMin, int& segMax)
{
    tmin = 0.0f;
    tmax = 1.0f;
    segMin = segMax = -1;
    const float dirX = p1[0] - p0[0], dirZ = p1[2] - p0[2];
    for (int i = 0, j = nverts - 1; i < nverts; j = i++)
    {
        const float* vi = &verts[i * 3];
        const float* vj = &verts[j * 3];
        const float edgeX = vi[0] - vj[0], edgeZ = vi[2] - vj[2];
        const float diffX = p0[0] - vj[0], diffZ = p0[2] - vj[2];
        // Signed side of p0 against this edge, negative for outside; along the segment it changes
        // as num - t * den. With an edge from (0,0) to (0,1) and a segment from (-1,0.5) to
        // (1,0.5), num is -1 and den is -2, so the segment enters at t = 0.5.
        const float num = edgeZ * diffX - edgeX * diffZ;
        const float den = dirZ * edgeX - dirX * edgeZ;
        if (std::fabs(den) < 1e-8f)
        {
            if (num < 0.0f)
                return false;
            continue;
        }
        const float t = num / den;
        if (den < 0.0f)
        {
            // Strict, so a segment that starts inside or on this edge keeps segMin at -1.
            if (t > tmin)
            {
                tmin = t;
                segMin = j;
                if (tmin > tmax)
                    return false;
            }
        }
        else if (t < tmax)
        {
            tmax = t;
            segMax = j;
            if (tmax < tmin)
                return false;
        }
    }
    return true;
}

bool pointInConvexPolygon(const float* pt, const float* verts, int nverts)
{
    for (int i = 0, j = nverts - 1; i < nverts; j = i++)
    {
        const float* vi = &verts[i * 3];
        const float* vj = &verts[j * 3];
        if ((pt[0] - vj[0]) * (vi[2] - vj[2]) < (pt[2] - vj[2]) * (vi[0] - vj[0]))
            return false;
    }
    return true;
}

void projectPolyOnAxis(const float* axis, const float* poly, int n, float& rmin, float& rmax)
{
    rmin = rmax = axis[0] * poly[0] + axis[2] * poly[2];
    for (int i = 1; i < n; ++i)
    {
        const float d = axis[0] * poly[i * 3] + axis[2] * poly[i * 3 + 2];
        rmin = d < rmin ? d : rmin;
        rmax = d > rmax ? d : rmax;
    }
}

namespace
{
bool SeparatedByEdgesOf(const float* edges, int nEdges, const float* polyA, int nA, const float* polyB, int nB)
{
    const float eps = 0.0001f;
    for (int i = 0, j = nEdges - 1; i < nEdges; j = i++)
    {
        const float* va = &edges[j * 3];
        const float* vb = &edges[i * 3];
        const float n[3] = {vb[2] - va[2], 0.0f, -(vb[0] - va[0])};
        float amin, amax, bmin, bmax;
        projectPolyOnAxis(n, polyA, nA, amin, amax);
        projectPolyOnAxis(n, polyB, nB, bmin, bmax);
        if (bmax < amin + eps || bmin > amax - eps)
            return true;
    }
    return false;
}
} // namespace

bool polysOverlap2D(const float* polyA, int nA, const float* polyB, int nB)
{
    // If two convex polygons can be separated, an edge of one of them gives the direction, so both
    // sets of edges are tried.
    if (SeparatedByEdgesOf(polyA, nA, polyA, nA, polyB, nB))
        return false;
    return !SeparatedByEdgesOf(polyB, nB, polyA, nA, polyB, nB);
}

uint8_t outsideSideOf(const float* pt, const float* bmin, const float* bmax)
{
    // The upper bound counts as outside and the lower as inside, so a point on the border of two
    // adjoining tiles is inside just one. Past both maxima gives 1 | 2 and so side 1; odd sides
    // are corners.
    const int xp = pt[0] >= bmax[0] ? 1 : 0;
    const int zp = pt[2] >= bmax[2] ? 2 : 0;
    const int xm = pt[0] < bmin[0] ? 4 : 0;
    const int zm = pt[2] < bmin[2] ? 8 : 0;
    switch (xp | zp | xm | zm)
    {
    case 1:
        return 0;
    case 1 | 2:
        return 1;
    case 2:
        return 2;
    case 4 | 2:
        return 3;
    case 4:
        return 4;
    case 4 | 8:
        return 5;
    case 8:
        return 6;
    case 1 | 8:
        return 7;
    default:
        return 0xFF;
    }
}
