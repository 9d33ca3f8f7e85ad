// What lies around an agent: the non-overlapping polygons within a radius, the walls and portals of one
// polygon, and the nearest boundary of the walkable region.
#include <cmath>

#include "Runtime/Navigation/TileMesh/NavGeometry.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"
#include "Runtime/Navigation/TileMesh/QueryFilter.h"

namespace
{
const int kNeighbourhoodQueueSize = 48;
const int kMaxSegmentIntervals = 16;

// A stretch of one edge in 255ths of its length, with the polygon behind it, or 0 for a sentinel.
// The 16-bit fields are needed because the sentinels use -1 and 256, which a byte cannot hold.
struct SegmentInterval
{
    PolyRef ref;
    int16_t tmin;
    int16_t tmax;
};

// Kept sorted: a new interval goes before the first whose tmin is at least its tmax; full drops it.
void InsertInterval(SegmentInterval* ints, int& nints, int tmin, int tmax, PolyRef ref)
{
    if (nints + 1 > kMaxSegmentIntervals)
        return;
    int idx = 0;
    // With 0..51 and 127..255 stored, a new 51..127 passes the first, since 127 > 0, and stops at
    // the second, since 127 > 127 is false; it goes in between.
    while (idx < nints && tmax > ints[idx].tmin)
        ++idx;
    for (int i = nints; i > idx; --i)
        ints[i] = ints[i - 1];
    ints[idx].ref = ref;
    ints[idx].tmin = static_cast<int16_t>(tmin);
    ints[idx].tmax = static_cast<int16_t>(tmax);
    ++nints;
}

// Point of the edge nearest to pos in 2-D, y interpolated along the edge.
void ClosestOnEdge2D(const float* pos, const float* va, const float* vb, float* out)
{
    float t;
    // Called only for t, the position along the edge; the returned distance is not needed.
    segmentDistanceSq2D(pos, va, vb, t);
    navLerp(out, va, vb, t);
}
} // namespace

// Spreads breadth-first from the start polygon over links whose portals come within the radius,
// and keeps a polygon only if it overlaps none kept so far. The start is the first result, with
// parent 0. The small node pool is cleared on entry, so nodes from an earlier search there are
// lost.
NavStatus dtNavMeshQuery::collectLocalNeighbourhood(PolyRef startRef, const float* centerPos, float radius,
                                                    const dtQueryFilter* filter, PolyRef* resultRefs,
                                                    PolyRef* resultParents, int* resultCount, int maxResult)
{
    *resultCount = 0;
    if (!startRef || !m_Nav->isLiveRef(startRef))
        return kNavFailure | kNavInvalidParam;

    m_SmallNodePool.clear();
    SearchNode* start = m_SmallNodePool.acquireNode(startRef);
    // Closing the start at once keeps a link that leads back to it from adding it a second time.
    start->state = SearchNode::kClosed;
    NavStatus status = kNavSuccess;
    int n = 0;
    if (maxResult > 0)
    {
        resultRefs[n] = startRef;
        if (resultParents)
            resultParents[n] = 0;
        ++n;
    }
    else
        status |= kNavBufferTooSmall;

    // A ring: the queue holds at most kNeighbourhoodQueueSize nodes at a time.
    SearchNode* queue[kNeighbourhoodQueueSize];
    int head = 0, tail = 0;
    queue[tail++] = start;
    const float radiusSqr = radius * radius;
    float pa[kMaxPolyVerts * 3], pb[kMaxPolyVerts * 3];
    while (head < tail)
    {
        // Head and tail only ever grow, and the modulo maps them to slots: position 50 uses slot
        // 2. Their difference is therefore the number of waiting nodes.
        SearchNode* cur = queue[head++ % kNeighbourhoodQueueSize];
        const dtMeshTile* curTile = nullptr;
        const NavPoly* curPoly = nullptr;
        m_Nav->resolveRefUnchecked(cur->id, &curTile, &curPoly);
        for (uint32_t i = curPoly->firstLink; i != kNullLink; i = curTile->links[i].next)
        {
            const PolyRef neighbourRef = curTile->links[i].ref;
            if (!neighbourRef || !m_Nav->isLiveRef(neighbourRef))
                continue;
            SearchNode* node = m_SmallNodePool.acquireNode(neighbourRef);
            // A full pool gives no node, and that neighbour is then passed over without any sign
            // in the status.
            if (!node || node->isClosed())
                continue;
            const dtMeshTile* neiTile = nullptr;
            const NavPoly* neiPoly = nullptr;
            m_Nav->resolveRefUnchecked(neighbourRef, &neiTile, &neiPoly);
            // The filter acts before the node is closed, so a polygon refused here is examined
            // again from its other neighbours, with the same outcome.
            if (neiPoly->type() == kPolyTypeOffMeshConnection || (neiPoly->flags & filter->includeMask) == 0)
                continue;
            float va[3], vb[3];
            if (NavFailed(portalPoints(cur->id, neighbourRef, va, vb, nullptr, nullptr)))
                continue;
            float tseg;
            // The distance is measured to the portal, not to the polygon: one that reaches into
            // the circle counts only if the edge leading to it does too.
            if (segmentDistanceSq2D(centerPos, va, vb, tseg) > radiusSqr)
                continue;
            // Closed before the overlap test, so a rejected polygon is not tried again.
            node->setParentIndex(m_SmallNodePool.indexOf(cur) + 1);
            node->setClosed(true);

            const int npa = copyPolygonVerts(neiTile, neiPoly, pa);
            bool overlap = false;
            for (int j = 0; j < n && !overlap; ++j)
            {
                const PolyRef pastRef = resultRefs[j];
                bool connected = false;
                // Kept polygons that the current one links to are taken as not overlapping the
                // candidate, which spares the geometric test for neighbours that meet around the
                // same polygon.
                for (uint32_t k = curPoly->firstLink; k != kNullLink; k = curTile->links[k].next)
                    if (curTile->links[k].ref == pastRef)
                    {
                        connected = true;
                        break;
                    }
                if (connected)
                    continue;
                const dtMeshTile* pastTile = nullptr;
                const NavPoly* pastPoly = nullptr;
                m_Nav->resolveRefUnchecked(pastRef, &pastTile, &pastPoly);
                const int npb = copyPolygonVerts(pastTile, pastPoly, pb);
                overlap = polysOverlap2D(pa, npa, pb, npb);
            }
            if (overlap)
                continue;
            if (n < maxResult)
            {
                resultRefs[n] = neighbourRef;
                if (resultParents)
                    resultParents[n] = cur->id;
                ++n;
            }
            else
                status |= kNavBufferTooSmall;
            // With the ring full the polygon stays in the result but is not expanded, so what lies
            // only behind it is not reached.
            if (tail - head < kNeighbourhoodQueueSize)
                queue[tail++ % kNeighbourhoodQueueSize] = node;
        }
    }
    *resultCount = n;
    return status;
}

// Goes round the polygon's edges and writes six floats per segment. Without segmentRefs only walls
// are written; with it, portals come too, each with its neighbour's reference, and walls have 0.
NavStatus dtNavMeshQuery::collectWallSegments(PolyRef ref, const dtQueryFilter* filter, float* segmentVerts,
                                              PolyRef* segmentRefs, int* segmentCount, int maxSegments) const
{
    *segmentCount = 0;
    const dtMeshTile* tile = nullptr;
    const NavPoly* poly = nullptr;
    if (NavFailed(m_Nav->resolveRef(ref, &tile, &poly)))
        return kNavFailure | kNavInvalidParam;
    int n = 0;
    NavStatus status = kNavSuccess;
    // Once the buffer is full the walk goes on but only the status changes, so segmentCount never
    // exceeds maxSegments.
    const auto store = [&](const float* a, const float* b, PolyRef segRef)
    {
        if (n < maxSegments)
        {
            navCopy(&segmentVerts[n * 6], a);
            navCopy(&segmentVerts[n * 6 + 3], b);
            if (segmentRefs)
                segmentRefs[n] = segRef;
            ++n;
        }
        else
            status |= kNavBufferTooSmall;
    };
    const PolyRef base = m_Nav->tileRefOf(tile);
    // Starting j at the last vertex makes the closing edge come first; edge j runs from vertex j
    // to vertex i.
    for (int i = 0, j = poly->vertCount - 1; i < poly->vertCount; j = i++)
    {
        const float* vj = &tile->verts[poly->verts[j] * 3];
        const float* vi = &tile->verts[poly->verts[i] * 3];
        if (poly->neighbours[j] & kPolyExternalLink)
        {
            SegmentInterval ints[kMaxSegmentIntervals];
            int nints = 0;
            for (uint32_t k = poly->firstLink; k != kNullLink; k = tile->links[k].next)
            {
                const NavLink& link = tile->links[k];
                if (link.edge != j || !link.ref || !m_Nav->isLiveRef(link.ref))
                    continue;
                // A neighbour the filter refuses adds no interval, so its stretch turns into a gap
                // and is written as wall.
                if (polygonFlags(link.ref) & filter->includeMask)
                    InsertInterval(ints, nints, link.bmin, link.bmax, link.ref);
            }
            // Sentinels at both ends close the gaps to the edge's ends.
            SegmentInterval all[kMaxSegmentIntervals + 2];
            all[0] = {0, -1, 0};
            for (int k = 0; k < nints; ++k)
                all[k + 1] = ints[k];
            all[nints + 1] = {0, 255, 256};
            const int count = nints + 2;
            // Each step writes the interval itself and then the gap before it. A single interval
            // 51..127 gives a wall 0..51, the portal 51..127 and, at the end sentinel, a wall
            // 127..255. An interval starting at 0 leaves no gap there.
            for (int k = 1; k < count; ++k)
            {
                if (segmentRefs && all[k].ref)
                {
                    float a[3], b[3];
                    navLerp(a, vj, vi, all[k].tmin / 255.0f);
                    navLerp(b, vj, vi, all[k].tmax / 255.0f);
                    store(a, b, all[k].ref);
                }
                if (all[k - 1].tmax != all[k].tmin)
                {
                    float a[3], b[3];
                    navLerp(a, vj, vi, all[k - 1].tmax / 255.0f);
                    navLerp(b, vj, vi, all[k].tmin / 255.0f);
                    store(a, b, 0);
                }
            }
            continue;
        }
        const PolyRef neighbour = poly->neighbours[j] ? base | static_cast<uint32_t>(poly->neighbours[j] - 1) : 0;
        // When only walls are wanted, an inner edge counts as one if nothing lies behind it or the
        // filter refuses what does.
        if (segmentRefs)
            store(vj, vi, neighbour);
        else if (!neighbour || (polygonFlags(neighbour) & filter->includeMask) == 0)
            store(vj, vi, 0);
    }
    *segmentCount = n;
    return status;
}

// Spreads from the start polygon, taking the open edge nearest to the centre first, until it meets
// an edge with nothing behind it or a polygon the filter refuses. That edge gives the hit. If the
// search ends without one, the call succeeds and leaves the outputs untouched.
NavStatus dtNavMeshQuery::findClosestEdge(PolyRef startRef, const float* centerPos, const dtQueryFilter* filter,
                                          uint32_t* hitMask, float* hitNormal, float* hitPos)
{
    // An empty pool is refused here because the start node is used below without a null check.
    if (!startRef || !m_Nav->isLiveRef(startRef) || m_NodePool.maxNodes() == 0)
        return kNavFailure;
    m_NodePool.clear();
    m_OpenList.clear();
    SearchNode* start = m_NodePool.acquireNode(startRef);
    start->total = 0.0f;
    // In this search pos[0] does not hold a position but the index of the parent's edge through
    // which the node was reached; the start has none.
    start->pos[0] = -1.0f;
    start->state = SearchNode::kOpen;
    m_OpenList.push(start);

    SearchNode* stopped = nullptr;
    uint32_t mask = 0;
    // Each polygon is expanded once, and the border node once more: more pops mean corrupt links.
    const int maxSteps = m_Nav->polygonCount() + 1;
    for (int steps = 0; !m_OpenList.empty(); ++steps)
    {
        if (steps > maxSteps)
            return kNavFailure;
        SearchNode* best = m_OpenList.pop();
        best->setOpen(false);
        best->setClosed(true);
        // Reference 0 stands for the outside. All border edges share this one node, which keeps
        // the nearest edge found so far.
        if (best->id == 0)
        {
            mask = 0;
            stopped = best;
            break;
        }
        const dtMeshTile* tile = nullptr;
        const NavPoly* poly = nullptr;
        if (NavFailed(m_Nav->resolveRef(best->id, &tile, &poly)))
            continue;
        if ((poly->flags & filter->includeMask) == 0)
        {
            // The refused polygon's flags are reported, so the caller can tell this kind of
            // boundary from an outer border, which gives 0.
            mask = poly->flags;
            stopped = best;
            break;
        }
        const int nv = poly->vertCount;
        for (int k = 0; k < nv; ++k)
        {
            const int w = (k + nv - 1) % nv;
            PolyRef neighbour = 0;
            // Without a link on edge w the neighbour stays 0. If several links share the edge, the
            // last in the chain is used.
            for (uint32_t l = poly->firstLink; l != kNullLink; l = tile->links[l].next)
                if (tile->links[l].edge == w)
                    neighbour = tile->links[l].ref;
            SearchNode* existing = m_NodePool.lookupNode(neighbour);
            if (existing && existing->isClosed())
                continue;
            float onEdge[3];
            ClosestOnEdge2D(centerPos, &tile->verts[poly->verts[w] * 3], &tile->verts[poly->verts[(w + 1) % nv] * 3],
                            onEdge);
            // The cost is the distance from the centre to this edge alone and does not add up
            // along the path, so the order of expansion follows nearness and not path length.
            const float total = navDist(centerPos, onEdge);
            const uint32_t parent = m_NodePool.indexOf(best) + 1;
            if (existing)
            {
                // Only a nearer edge may replace the stored one. The cost, parent and edge index
                // change together, since the hit is later rebuilt from the last two.
                if (total >= existing->total)
                    continue;
                existing->total = total;
                existing->setParentIndex(parent);
                existing->pos[0] = static_cast<float>(w);
                m_OpenList.reposition(existing);
                continue;
            }
            SearchNode* node = m_NodePool.acquireNode(neighbour);
            if (!node)
                continue;
            node->total = total;
            node->pos[0] = static_cast<float>(w);
            node->state = SearchNode::kOpen;
            node->setParentIndex(parent);
            m_OpenList.push(node);
        }
    }
    if (!stopped)
        return kNavSuccess;
    // No parent means the start polygon itself was refused by the filter, so there is no edge to
    // report.
    if (!stopped->parentIndex())
        return kNavFailure;
    const SearchNode* parent = m_NodePool.nodeAt(stopped->parentIndex() - 1);
    float va[3], vb[3];
    // The edge belongs to the parent, the last polygon inside the region; the stopped node may be
    // the outside, which has no vertices.
    if (!polygonEdge(parent->id, static_cast<int>(stopped->pos[0]), va, vb))
        return kNavFailure;
    float t;
    segmentDistanceSq2D(centerPos, va, vb, t);
    if (hitPos)
        navLerp(hitPos, va, vb, t);
    if (hitNormal)
    {
        // The edge turned by a quarter in the ground plane: from (0, 0, 0) to (4, 0, 0) it gives
        // (0, 0, -4), scaled to (0, 0, -1). An edge without length in that plane leaves the zero
        // vector, as the length test prevents a division by zero.
        navSet(hitNormal, vb[2] - va[2], 0.0f, -(vb[0] - va[0]));
        const float len = std::sqrt(navDot(hitNormal, hitNormal));
        if (len > 0.0f)
            for (int k = 0; k < 3; ++k)
                hitNormal[k] /= len;
    }
    if (hitMask)
        *hitMask = mask;
    return kNavSuccess;
}
