// Walks along the mesh surface: the bounded walk towards a target and the two ray casts. The ray casts
// stop with failure after as many steps as the mesh has polygons, so corrupt links cannot loop them.
#include <cmath>

#include "Runtime/Navigation/TileMesh/NavGeometry.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"
#include "Runtime/Navigation/TileMesh/QueryFilter.h"

namespace
{
// Capacity of the waiting list in walkAlongSurface. A neighbour met while the list is full is
// passed over without being closed, so a later polygon may still queue it.
const int kWalkQueueSize = 48;

// A zero vector is left as it is, since dividing by its length would give NaN.
void NormalizeOrZero(float* v)
{
    const float len = std::sqrt(navDot(v, v));
    if (len > 0.0f)
        for (int k = 0; k < 3; ++k)
            v[k] /= len;
}
} // namespace

// Floods breadth first from the start polygon over passable neighbours and keeps the point nearest
// to endPos in plan view, ending early once a polygon contains endPos. resultPos is written only
// on success, while visitedCount is zeroed first and so holds 0 after a refusal.
NavStatus dtNavMeshQuery::walkAlongSurface(PolyRef startRef, const float* startPos, const float* endPos,
                                           const dtQueryFilter* filter, float* resultPos, PolyRef* visited,
                                           int* visitedCount, int maxVisited)
{
    *visitedCount = 0;
    if (!startRef || !m_Nav->isLiveRef(startRef))
        return kNavFailure | kNavInvalidParam;
    if ((polygonFlags(startRef) & filter->includeMask) == 0)
        return kNavFailure;

    m_SmallNodePool.clear();
    SearchNode* start = m_SmallNodePool.acquireNode(startRef);
    start->cost = start->total = 0.0f;
    // Closed here means already queued. The start must carry the mark too, or its neighbours would
    // queue it again.
    start->state = SearchNode::kClosed;
    SearchNode* queue[kWalkQueueSize];
    int queueSize = 0;
    queue[queueSize++] = start;

    float bestPos[3];
    navCopy(bestPos, startPos);
    float bestDist = kNavFloatMax;
    SearchNode* bestNode = nullptr;
    float searchPos[3];
    // Only edges that touch a circle round the midpoint are crossed. A walk from x = 0 to x = 10
    // searches round 5 with radius 5.001; the extra 0.001 keeps the circle from shrinking to a
    // point when start and end coincide.
    navLerp(searchPos, startPos, endPos, 0.5f);
    const float searchRad = navDist(startPos, endPos) * 0.5f + 0.001f;
    const float searchRadSqr = searchRad * searchRad;

    float verts[kMaxPolyVerts * 3];
    while (queueSize > 0)
    {
        SearchNode* cur = queue[0];
        for (int i = 1; i < queueSize; ++i)
            queue[i - 1] = queue[i];
        --queueSize;

        const dtMeshTile* tile = nullptr;
        const NavPoly* poly = nullptr;
        m_Nav->resolveRefUnchecked(cur->id, &tile, &poly);
        const int nv = copyPolygonVerts(tile, poly, verts);
        if (pointInConvexPolygon(endPos, verts, nv))
        {
            bestNode = cur;
            navCopy(bestPos, endPos);
            break;
        }
        for (int i = 0, j = nv - 1; i < nv; j = i++)
        {
            PolyRef neis[8];
            int nneis = 0;
            if (poly->neighbours[j] & kPolyExternalLink)
            {
                for (uint32_t k = poly->firstLink; k != kNullLink && nneis < 8; k = tile->links[k].next)
                {
                    const NavLink& link = tile->links[k];
                    if (link.edge == j && link.ref != 0 && m_Nav->isLiveRef(link.ref) &&
                        (polygonFlags(link.ref) & filter->includeMask) != 0)
                        neis[nneis++] = link.ref;
                }
            }
            else if (poly->neighbours[j])
            {
                // Neighbours inside the tile are stored one higher than their index, which leaves
                // 0 for no neighbour: a stored 5 is polygon 4 of this tile.
                const PolyRef ref = m_Nav->tileRefOf(tile) | static_cast<uint32_t>(poly->neighbours[j] - 1);
                if (polygonFlags(ref) & filter->includeMask)
                    neis[nneis++] = ref;
            }
            const float* vj = &verts[j * 3];
            const float* vi = &verts[i * 3];
            float tseg;
            const float distSqr = segmentDistanceSq2D(endPos, vj, vi, tseg);
            // Passable edges are measured too, so a walk cut short by the circle or the full list
            // still has a nearest point. On equal distances the polygon expanded first is kept.
            if (distSqr < bestDist)
            {
                navLerp(bestPos, vj, vi, tseg);
                bestDist = distSqr;
                bestNode = cur;
            }
            for (int k = 0; k < nneis; ++k)
            {
                SearchNode* nei = m_SmallNodePool.acquireNode(neis[k]);
                if (!nei || nei->isClosed())
                    continue;
                float tt;
                if (segmentDistanceSq2D(searchPos, vj, vi, tt) > searchRadSqr)
                    continue;
                if (queueSize < kWalkQueueSize)
                {
                    // The parent is stored one above its pool index. The node is closed only in
                    // the branch that queues it, which keeps a polygon from being queued twice.
                    nei->setParentIndex(m_SmallNodePool.indexOf(cur) + 1);
                    nei->setClosed(true);
                    queue[queueSize++] = nei;
                }
            }
        }
    }

    NavStatus status = kNavSuccess;
    int n = 0;
    if (bestNode)
    {
        bool full = false;
        n = m_SmallNodePool.writeChain(bestNode, visited, maxVisited, full);
        if (full)
            status |= kNavBufferTooSmall;
    }
    navCopy(resultPos, bestPos);
    *visitedCount = n;
    return status;
}

// Steps from polygon to polygon through the edge by which the ray leaves. At a wall t is the
// furthest exit fraction; when the end was reached it is kNavFloatMax, so test for that before
// using it as a fraction. hitPos and pathCount may be null, hitNormal may not, and path may be
// null only with maxPath 0. The start polygon is not checked against the filter, only those
// entered later.
NavStatus dtNavMeshQuery::castRay(PolyRef startRef, const float* startPos, const float* endPos,
                                  const dtQueryFilter* filter, float* t, float* hitPos, float* hitNormal, PolyRef* path,
                                  int* pathCount, int maxPath) const
{
    *t = 0.0f;
    if (pathCount)
        *pathCount = 0;
    if (!startRef || !m_Nav->isLiveRef(startRef))
        return kNavFailure | kNavInvalidParam;
    navSet(hitNormal, 0.0f, 0.0f, 0.0f);
    NavStatus status = kNavSuccess;
    PolyRef cur = startRef;
    int n = 0;
    float verts[kMaxPolyVerts * 3];
    for (int steps = 0;; ++steps)
    {
        if (steps > m_Nav->polygonCount())
        {
            if (pathCount)
                *pathCount = n;
            return kNavFailure;
        }
        const dtMeshTile* tile = nullptr;
        const NavPoly* poly = nullptr;
        m_Nav->resolveRefUnchecked(cur, &tile, &poly);
        const int nv = copyPolygonVerts(tile, poly, verts);
        float tmin, tmax;
        int segMin, segMax;
        const bool hit = clipSegmentToPoly2D(startPos, endPos, verts, nv, tmin, tmax, segMin, segMax);
        if (!hit && segMax != -1)
        {
            if (pathCount)
                *pathCount = n;
            return status;
        }
        if (tmax > *t)
            *t = tmax;
        if (n < maxPath)
            path[n++] = cur;
        else
            status |= kNavBufferTooSmall;
        // Without an exit edge the ray ends in this polygon. hitPos is not written in this case
        // and hitNormal stays zero.
        if (segMax == -1)
        {
            *t = kNavFloatMax;
            if (pathCount)
                *pathCount = n;
            return status;
        }

        PolyRef next = 0;
        for (uint32_t i = poly->firstLink; i != kNullLink; i = tile->links[i].next)
        {
            const NavLink& link = tile->links[i];
            if (link.edge != segMax || !passesFilter(link.ref, filter))
                continue;
            const dtMeshTile* nextTile = nullptr;
            const NavPoly* nextPoly = nullptr;
            m_Nav->resolveRefUnchecked(link.ref, &nextTile, &nextPoly);
            if (nextPoly->type() != kPolyTypeGround)
                continue;
            if (link.side == kLinkNoSide || (link.bmin == 0 && link.bmax == 255))
            {
                next = link.ref;
                break;
            }
            const float* v0 = &verts[link.edge * 3];
            const float* v1 = &verts[((link.edge + 1) % nv) * 3];
            const int axis = (link.side == 0 || link.side == 4) ? 2 : ((link.side == 2 || link.side == 6) ? 0 : -1);
            if (axis < 0)
                continue;
            // bmin and bmax mark the linked part of the edge in 255ths. On an edge running from z
            // = 0 to 51, the values 50 and 100 span 10 to 20: a ray leaving at z = 15 takes this
            // link, one leaving at 25 goes on to the next.
            const float s = 1.0f / 255.0f;
            float lmin = v0[axis] + (v1[axis] - v0[axis]) * (link.bmin * s);
            float lmax = v0[axis] + (v1[axis] - v0[axis]) * (link.bmax * s);
            if (lmin > lmax)
            {
                const float swap = lmin;
                lmin = lmax;
                lmax = swap;
            }
            const float at = startPos[axis] + (endPos[axis] - startPos[axis]) * tmax;
            if (at >= lmin && at <= lmax)
            {
                next = link.ref;
                break;
            }
        }
        if (!next)
        {
            const float* va = &verts[segMax * 3];
            const float* vb = &verts[((segMax + 1) % nv) * 3];
            // The edge direction turned a quarter in the ground plane: an edge from (0, 0, 0) to
            // (0, 0, 4) gives (4, 0, 0), then (1, 0, 0).
            navSet(hitNormal, vb[2] - va[2], 0.0f, -(vb[0] - va[0]));
            NormalizeOrZero(hitNormal);
            if (hitPos)
            {
                // The straight line from start to end does not follow the surface, so the height
                // is replaced by that of the wall edge at its nearest point.
                navLerp(hitPos, startPos, endPos, *t);
                float s;
                segmentDistanceSq2D(hitPos, va, vb, s);
                hitPos[1] = va[1] + (vb[1] - va[1]) * s;
            }
            if (pathCount)
                *pathCount = n;
            return status;
        }
        cur = next;
    }
}

// Walks like castRay, but finds the exit edges itself and adds up the travel cost. Here t is 1
// when the end was reached. hitMask is 0 at an edge without a neighbour, otherwise the flags of
// the last polygon. hitNormal, pathCost and hitHeight may be null. A failure writes no output at
// all.
NavStatus dtNavMeshQuery::castRayWithCost(PolyRef startRef, const float* startPos, const float* endPos,
                                          const dtQueryFilter* filter, float* t, float* hitNormal, uint32_t* hitMask,
                                          float* pathCost, float* hitHeight) const
{
    if (!startRef || !m_Nav->isLiveRef(startRef))
        return kNavFailure | kNavInvalidParam;
    const float dir[2] = {endPos[0] - startPos[0], endPos[2] - startPos[2]};
    const float lenSq = dir[0] * dir[0] + dir[1] * dir[1];
    const float len = std::sqrt(lenSq);
    float entry = 0.0f;
    float cost = 0.0f;
    float normal[3] = {0.0f, 0.0f, 0.0f};
    PolyRef cur = startRef;
    PolyRef lastPassable = 0;
    float tOut = 0.0f;
    uint32_t mask = 0;
    for (int steps = 0;; ++steps)
    {
        if (steps > m_Nav->polygonCount())
            return kNavFailure;
        const dtMeshTile* tile = nullptr;
        const NavPoly* poly = nullptr;
        m_Nav->resolveRefUnchecked(cur, &tile, &poly);
        // The filter is applied on entry, so the stop lies on the edge just crossed and the normal
        // is that edge's. A refused start gives t = 0 and a zero normal.
        if ((poly->flags & filter->includeMask) == 0)
        {
            tOut = entry;
            cost = kNavFloatMax;
            mask = poly->flags;
            break;
        }
        lastPassable = cur;
        float bestExit = 1.0f;
        PolyRef neighbour = 0;
        const int nv = poly->vertCount;
        for (int i = 0, j = nv - 1; i < nv; j = i++)
        {
            const float* vj = &tile->verts[poly->verts[j] * 3];
            const float* vi = &tile->verts[poly->verts[i] * 3];
            const float rj[2] = {vj[0] - startPos[0], vj[2] - startPos[2]};
            const float ri[2] = {vi[0] - startPos[0], vi[2] - startPos[2]};
            // The signs tell on which side of the ray the two vertices lie. Only edges passing
            // from the positive side to the other count as exits, so the edge of entry is not
            // taken again. For a ray of length 10 along x from the origin and an edge from (4, 2)
            // to (4, -2), in x and z, cj is 20, ci is -20 and param comes to 0.4.
            const float cj = dir[0] * rj[1] - dir[1] * rj[0];
            const float ci = dir[0] * ri[1] - dir[1] * ri[0];
            const bool exits = (cj > 0.0001f && ci <= 0.0f) || (cj >= 0.0f && cj <= 0.0001f && ci < -0.0001f);
            if (!exits || lenSq <= 0.0f)
                continue;
            const float dj = dir[0] * rj[0] + dir[1] * rj[1];
            const float di = dir[0] * ri[0] + dir[1] * ri[1];
            const float param = ((cj * di - ci * dj) / (cj - ci)) / lenSq;
            // When the ray leaves through a corner, the later edge takes over if the earlier one
            // had no neighbour, so a passage is preferred to a wall.
            if (param < bestExit || (param == bestExit && neighbour == 0))
            {
                bestExit = param;
                neighbour = 0;
                for (uint32_t k = poly->firstLink; k != kNullLink; k = tile->links[k].next)
                    if (tile->links[k].edge == j)
                    {
                        neighbour = tile->links[k].ref;
                        break;
                    }
                navSet(normal, vi[2] - vj[2], 0.0f, vj[0] - vi[0]);
            }
        }
        // Length inside this polygon times its area cost: a ray of length 10, entering at 0.2 and
        // leaving at 0.5 with area cost 2, adds 6.
        cost += len * (bestExit - entry) * filter->areaCost[poly->area() & 31];
        if (bestExit > 0.9999f)
        {
            tOut = 1.0f;
            mask = poly->flags;
            break;
        }
        entry = bestExit > 0.0f ? bestExit : 0.0f;
        if (!neighbour)
        {
            tOut = entry;
            mask = 0;
            break;
        }
        cur = neighbour;
    }

    *t = tOut;
    *hitMask = mask;
    if (hitNormal)
    {
        if (tOut == 1.0f)
            navSet(hitNormal, 0.0f, 0.0f, 0.0f);
        else
        {
            navCopy(hitNormal, normal);
            NormalizeOrZero(hitNormal);
        }
    }
    if (pathCost)
        *pathCost = cost;
    if (hitHeight)
    {
        float p[3];
        // The height comes from the last polygon that passed the filter. Without one, or when it
        // yields no height, that of the straight line is used.
        navLerp(p, startPos, endPos, tOut);
        float h;
        *hitHeight = lastPassable && NavSucceeded(polygonHeight(lastPassable, p, &h)) ? h : p[1];
    }
    return kNavSuccess;
}
