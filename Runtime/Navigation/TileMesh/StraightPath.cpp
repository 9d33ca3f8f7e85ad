// The straight path: a funnel pulled through the portals of a polygon path, keeping the corners where
// the path turns and the entries of off-mesh connections.
#include "Runtime/Navigation/TileMesh/NavGeometry.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"
#include "Runtime/Navigation/TileMesh/TileFormat.h"

namespace
{
// (1/16384)^2: two points closer than this are one corner.
const float kSamePointDistSq = 3.7252903e-9f;
// 0.001^2: a first portal this close to the start is stepped over.
const float kStartPortalDistSq = 1.0000001e-6f;

bool SamePoint(const float* a, const float* b)
{
    return navDistSq(a, b) < kSamePointDistSq;
}

class StraightPathWriter
{
  public:
    StraightPathWriter(float* points, uint8_t* flags, PolyRef* refs, int maxCount)
        : m_Points(points), m_Flags(flags), m_Refs(refs), m_Max(maxCount)
    {
    }
    int count() const { return m_Count; }
    bool full() const { return m_Count >= m_Max; }
    const float* last() const { return &m_Points[(m_Count - 1) * 3]; }
    void dropLast() { --m_Count; }
    void write(const float* pos, uint8_t flags, PolyRef ref)
    {
        navCopy(&m_Points[m_Count * 3], pos);
        if (m_Flags)
            m_Flags[m_Count] = flags;
        if (m_Refs)
            m_Refs[m_Count] = ref;
        ++m_Count;
    }
    // In progress while the walk may go on; success (with the buffer bit when full) once it must stop.
    NavStatus append(const float* pos, uint8_t flags, PolyRef ref)
    {
        if (m_Count > 0 && SamePoint(last(), pos))
        {
            if (m_Flags)
                m_Flags[m_Count - 1] = flags;
            if (m_Refs)
                m_Refs[m_Count - 1] = ref;
            return kNavInProgress;
        }
        write(pos, flags, ref);
        if (full())
            return kNavSuccess | kNavBufferTooSmall;
        if (flags == kStraightPathEnd)
            return kNavSuccess;
        return kNavInProgress;
    }

  private:
    float* m_Points;
    uint8_t* m_Flags;
    PolyRef* m_Refs;
    int m_Max;
    int m_Count = 0;
};

// A long path's polygons lie in other tiles' blocks, each portal a chain of misses (the polygon, then its
// links and vertices). Started a few polygons ahead of the funnel, they overlap with its work: the
// polygon three ahead, and the links and first vertex of the one two ahead, whose record has arrived.
void PrefetchAhead(const dtNavMesh& mesh, const PolyRef* path, int pathSize, int i)
{
    const dtMeshTile* tile = nullptr;
    const NavPoly* poly = nullptr;
    if (i + 3 < pathSize && NavSucceeded(mesh.resolveRef(path[i + 3], &tile, &poly)))
        __builtin_prefetch(poly);
    if (i + 2 < pathSize && NavSucceeded(mesh.resolveRef(path[i + 2], &tile, &poly)))
    {
        if (poly->firstLink != kNullLink)
            __builtin_prefetch(&tile->links[poly->firstLink]);
        __builtin_prefetch(&tile->verts[poly->verts[0] * 3]);
    }
}

// The portals the walk has found, by path index: a walk restarted after a new corner goes over the portals
// between that corner and where it stopped again, and takes them from here. The walk meets a portal it has not
// kept only one past the last it kept (a restart goes back, never ahead), so the kept ones are the last kSize up
// to that one, and nothing needs emptying before a walk.
class PortalCache
{
  public:
    struct Portal
    {
        float left[3], right[3];
        uint8_t toType;
    };
    const Portal* find(int i) const { return i <= m_Last && i > m_Last - kSize ? &m_Portals[i & kMask] : nullptr; }
    // A portal fallen out of the last kSize is found again and not kept.
    void keep(int i, const float* left, const float* right, uint8_t toType)
    {
        if (i != m_Last + 1)
            return;
        Portal& p = m_Portals[i & kMask];
        navCopy(p.left, left);
        navCopy(p.right, right);
        p.toType = toType;
        m_Last = i;
    }

  private:
    static const int kSize = 64;
    static const int kMask = kSize - 1;
    Portal m_Portals[kSize];
    int m_Last = -1;
};

uint8_t CornerFlags(PolyRef ref, uint8_t type)
{
    if (!ref)
        return kStraightPathEnd;
    return type == kPolyTypeOffMeshConnection ? kStraightPathOffMeshConnection : 0;
}
} // namespace

NavStatus dtNavMeshQuery::buildStraightPath(const float* startPos, const float* endPos, const PolyRef* path,
                                            int pathSize, float* straightPath, uint8_t* straightPathFlags,
                                            PolyRef* straightPathRefs, int* straightPathCount,
                                            int maxStraightPath) const
{
    *straightPathCount = 0;
    if (!path || pathSize <= 0 || !path[0] || maxStraightPath <= 0 || !straightPath)
        return kNavFailure | kNavInvalidParam;
    StraightPathWriter out(straightPath, straightPathFlags, straightPathRefs, maxStraightPath);
    out.write(startPos, kStraightPathStart, path[0]);
    if (out.full())
    {
        *straightPathCount = out.count();
        return kNavSuccess | kNavBufferTooSmall;
    }

    bool stalled = false;
    if (pathSize >= 2)
    {
        float apex[3], left[3], right[3];
        navCopy(apex, startPos);
        navCopy(left, startPos);
        navCopy(right, startPos);
        int apexIndex = 0, leftIndex = 0, rightIndex = 0;
        uint8_t leftType = 0, rightType = 0;
        PolyRef leftRef = path[0], rightRef = path[0];
        // The funnel closes over one side: that side's point becomes the apex and a corner of the path,
        // and the walk restarts after it. Every restart must move on, to a later portal or by a new corner
        // (at most the buffer's worth); one that would start over from the same apex with nothing written
        // (a degenerate portal chain) ends the walk with the corners it has.
        const auto collapse = [&](const float* corner, int cornerIndex, PolyRef cornerRef, uint8_t cornerType)
        {
            if (cornerIndex <= apexIndex && SamePoint(out.last(), corner))
            {
                stalled = true;
                return kNavSuccess | kNavPartialResult;
            }
            navCopy(apex, corner);
            apexIndex = cornerIndex;
            const NavStatus st = out.append(apex, CornerFlags(cornerRef, cornerType), cornerRef);
            navCopy(left, apex);
            navCopy(right, apex);
            leftIndex = rightIndex = apexIndex;
            return st;
        };
        // A walk restarted after a new corner goes over portals it has already started loading.
        int prefetched = -1;
        PortalCache portals;
        for (int i = 0; i < pathSize; ++i)
        {
            float l[3], r[3];
            uint8_t toType = 0;
            if (i > prefetched)
            {
                PrefetchAhead(*m_Nav, path, pathSize, i);
                prefetched = i;
            }
            if (i + 1 < pathSize)
            {
                if (const PortalCache::Portal* known = portals.find(i))
                {
                    navCopy(l, known->left);
                    navCopy(r, known->right);
                    toType = known->toType;
                }
                else if (NavSucceeded(portalPoints(path[i], path[i + 1], l, r, nullptr, &toType)))
                    portals.keep(i, l, r, toType);
                else
                {
                    // The path no longer holds together here: end at the last good polygon's boundary.
                    float c[3];
                    if (NavFailed(closestPointOnPolygonBoundary(path[i], endPos, c)))
                        return kNavFailure | kNavInvalidParam;
                    out.append(c, 0, path[i]);
                    *straightPathCount = out.count();
                    return kNavSuccess | kNavPartialResult | (out.full() ? kNavBufferTooSmall : 0);
                }
                float t;
                if (i == 0 && segmentDistanceSq2D(apex, l, r, t) < kStartPortalDistSq)
                    continue;
            }
            else
            {
                navCopy(l, endPos);
                navCopy(r, endPos);
                toType = 0;
            }
            const PolyRef nextRef = i + 1 < pathSize ? path[i + 1] : 0;

            if (triArea2D(apex, right, r) <= 0.0f)
            {
                if (SamePoint(apex, right) || triArea2D(apex, left, r) > 0.0f)
                {
                    navCopy(right, r);
                    rightRef = nextRef;
                    rightType = toType;
                    rightIndex = i;
                }
                else
                {
                    const NavStatus st = collapse(left, leftIndex, leftRef, leftType);
                    if (stalled)
                        break;
                    if (st != kNavInProgress)
                    {
                        *straightPathCount = out.count();
                        return st;
                    }
                    i = apexIndex;
                    continue;
                }
            }
            if (triArea2D(apex, left, l) >= 0.0f)
            {
                if (SamePoint(apex, left) || triArea2D(apex, right, l) < 0.0f)
                {
                    navCopy(left, l);
                    leftRef = nextRef;
                    leftType = toType;
                    leftIndex = i;
                }
                else
                {
                    const NavStatus st = collapse(right, rightIndex, rightRef, rightType);
                    if (stalled)
                        break;
                    if (st != kNavInProgress)
                    {
                        *straightPathCount = out.count();
                        return st;
                    }
                    i = apexIndex;
                    continue;
                }
            }
        }
    }

    if (stalled)
    {
        *straightPathCount = out.count();
        return kNavSuccess | kNavPartialResult;
    }
    if (out.count() > 0 && SamePoint(out.last(), endPos))
        out.dropLast();
    if (!out.full())
        out.write(endPos, kStraightPathEnd, 0);
    *straightPathCount = out.count();
    return kNavSuccess | (out.full() ? kNavBufferTooSmall : 0);
}
