// The sliced A* over polygons and run-time connections. Nodes enter a polygon at a point of its portal;
// the heuristic is the distance from the polygon's closest point to the goal, scaled by 0.999 so that
// it never exceeds the true cost.
#include "Runtime/Navigation/TileMesh/NavGeometry.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"
#include "Runtime/Navigation/TileMesh/PolySearchRecords.h"
#include "Runtime/Navigation/TileMesh/QueryFilter.h"
#include "Runtime/Navigation/TileMesh/TileDynamicLinks.h"

namespace
{
const float kHeuristicScale = 0.999f;
// A node entering through a portal keeps this far from either end of it.
const float kPortalEndMargin = 0.05f;
} // namespace

// Value-initialising the state sets the status to 0 and the best node to null, and a status of 0
// is what the finish functions read as no search at all. The node pool is left as it is, so
// searchNodes() can still show the last search.
void dtNavMeshQuery::clearSearch()
{
    m_Search = SearchState();
}

float dtNavMeshQuery::storedPolygonHeuristic(const dtMeshTile* tile, const NavPoly* poly, PolyRef ref) const
{
    // The distance to the polygon's closest point: the nearer end of a connection, else a point of the ground.
    if (poly->type() == kPolyTypeOffMeshConnection)
    {
        const float* v0 = &tile->verts[poly->verts[0] * 3];
        const float* v1 = &tile->verts[poly->verts[1] * 3];
        return navDist(m_Search.endPos, navDistSq(m_Search.endPos, v0) < navDistSq(m_Search.endPos, v1) ? v0 : v1) *
               kHeuristicScale;
    }
    // A flat polygon's record answers a goal outside it here; the rest take the whole walk.
    if (!m_HeightQuery && tile->searchRecords)
    {
        // The records run parallel to the tile's polygons, so the polygon's index picks its
        // record.
        const PolySearchRecord& r = tile->searchRecords[poly - tile->polys];
        float closest[3];
        // When this gives no point, the general distance below answers instead.
        if (r.usable && r.flat && closestOnRecordOutline(r, m_Search.endPos, closest))
            return navDist(m_Search.endPos, closest) * kHeuristicScale;
    }
    return groundPolygonDistance(tile, poly, ref, m_Search.endPos) * kHeuristicScale;
}

// The filter is kept by pointer while both positions are copied, so the filter must stay alive and
// unchanged until the last continuePathSearch. The start must resolve to a stored polygon.
NavStatus dtNavMeshQuery::beginPathSearch(PolyRef startRef, PolyRef endRef, const float* startPos, const float* endPos,
                                          const dtQueryFilter* filter)
{
    clearSearch();
    // Failure is set first so that an early return leaves a search that continuePathSearch and the
    // finish functions refuse.
    m_Search.status = kNavFailure;
    m_Search.startRef = startRef;
    m_Search.endRef = endRef;
    navCopy(m_Search.startPos, startPos);
    navCopy(m_Search.endPos, endPos);
    m_Search.filter = filter;
    // The start polygon is resolved once for its flags and its heuristic.
    const dtMeshTile* startTile = nullptr;
    const NavPoly* startPoly = nullptr;
    if (!startRef || !endRef || !filter || NavFailed(m_Nav->resolveRef(startRef, &startTile, &startPoly)) ||
        !m_Nav->isLiveRef(endRef))
        return kNavFailure | kNavInvalidParam;
    // Only the start's flags are tested here. A goal the filter excludes is turned down in
    // expandLink, and the search then ends with a partial path.
    if ((startPoly->flags & filter->includeMask) == 0)
        return kNavFailure;
    // No node is taken in this case and bestNode stays null, so the finish functions test for
    // equal references before they touch it.
    if (startRef == endRef)
    {
        m_Search.status = kNavSuccess;
        return kNavSuccess;
    }
    if (m_NodePool.maxNodes() == 0)
        return kNavFailure | kNavOutOfNodes;
    // The open list points into the pool, so both are emptied together before the first node is
    // taken.
    m_NodePool.clear();
    m_OpenList.clear();
    SearchNode* start = m_NodePool.acquireNode(startRef);
    navCopy(start->pos, startPos);
    start->cost = 0.0f;
    start->total = storedPolygonHeuristic(startTile, startPoly, startRef);
    start->heuristic = start->total;
    start->state = SearchNode::kOpen;
    start->id = startRef;
    m_OpenList.push(start);
    // With the start as the first best node, a search that gets no nearer to the goal still
    // finishes with a path holding the start polygon.
    m_Search.bestNode = start;
    m_Search.bestHeuristic = start->total;
    m_Search.status = kNavInProgress;
    return kNavInProgress;
}

// Relaxes one link of the node being expanded: filters the target, places its node on the portal,
// then opens or reopens it if this way is cheaper. A null storedLink means a run-time link, whose
// target may be a polygon or a connection and is resolved with checks.
void dtNavMeshQuery::expandLink(const Expansion& from, PolyRef n, const NavLink* storedLink)
{
    SearchNode* best = from.node;
    const dtQueryFilter* filter = m_Search.filter;
    // The step straight back to the parent is dropped.
    if (!n || n == from.parentRef)
        return;
    // Stored polygons are resolved once here and their tile and polygon used for everything below. A
    // stored link names a live polygon (the mesh unlinks a tile's neighbours when it goes), so its target
    // needs no salt or range check: that check read the target tile's header, a cache miss per link.
    const dtMeshTile* tile = nullptr;
    const NavPoly* poly = nullptr;
    bool stored = true;
    if (storedLink)
    {
        // With 8 polygon bits and a tile mask of 0xF, reference 0x305 gives tile slot 3 and
        // polygon 5; the mask drops the bits above the slot.
        tile = &from.layout.tiles[(n >> from.layout.polyBits) & from.layout.tileMask];
        poly = &tile->polys[n & from.layout.polyMask];
    }
    else
        stored = NavSucceeded(m_Nav->resolveRef(n, &tile, &poly));
    if (stored ? (poly->flags & from.includeMask) == 0 : !passesFilter(n, filter))
        return;
    SearchNode* node = m_NodePool.acquireNode(n);
    if (!node)
    {
        // The search goes on without this target, since links to nodes already in the pool can
        // still be followed. The detail bit survives into the final status.
        m_Search.status |= kNavOutOfNodes;
        return;
    }
    // A node's position is set on its first visit and kept, even when a cheaper parent is found
    // later through another portal.
    if (!node->isVisited())
    {
        float left[3], right[3];
        // The record describes the edges of the polygon being left, so it serves only when both
        // sides are ground and the link lies on one of those edges.
        const PolySearchRecord* record = storedLink && stored && from.poly && from.tile->searchRecords &&
                                                 poly->type() == kPolyTypeGround &&
                                                 storedLink->edge < from.poly->vertCount
                                             ? &from.tile->searchRecords[from.poly - from.tile->polys]
                                             : nullptr;
        if (record && record->usable)
            recordEdgePortal(*record, *storedLink, left, right);
        else
        {
            const NavStatus portal =
                storedLink && stored && from.poly
                    ? linkPortal(from.tile, from.poly, *storedLink, tile, poly, best->id, left, right)
                    : portalPoints(best->id, n, left, right, nullptr, nullptr);
            // The node stays in the pool unvisited, which is why finishPathSearchPartial checks
            // isVisited.
            if (NavFailed(portal))
                return;
        }
        const float d[3] = {right[0] - left[0], right[1] - left[1], right[2] - left[2]};
        const float lenSq = navDot(d, d);
        // A portal shorter than 0.01 counts as a point, which also keeps the division below away
        // from zero.
        if (lenSq > 0.0001f)
        {
            const float rel[3] = {best->pos[0] - left[0], best->pos[1] - left[1], best->pos[2] - left[2]};
            // The parent's position is projected onto the portal. For left (0,0,0), right (2,0,0)
            // and a parent at (3,0,1), the fraction is 6 / 4 = 1.5, clamped to 0.95, so the node
            // lands at x = 1.9.
            navLerp(node->pos, left, right,
                    navClamp(navDot(rel, d) / lenSq, kPortalEndMargin, 1.0f - kPortalEndMargin));
        }
        else
            navCopy(node->pos, left);
    }
    // The way to the portal lies in the polygon being left, so it is charged at that polygon's
    // cost.
    float cost = best->cost + navDist(best->pos, node->pos) * from.cost;
    // The last leg, from the portal to the end position, is charged at the goal's own cost. The
    // goal's total is then the whole path's cost, and its heuristic is 0.
    if (n == from.endRef)
        cost += navDist(node->pos, m_Search.endPos) *
                (stored ? storedPolygonCost(n, poly, filter) : traversalCost(n, filter));
    // A node reached before had this same heuristic weighed against the best one then, and float
    // addition keeps order: no cost at or above its own can lower its total or the best heuristic.
    if (node->isVisited() && cost >= node->cost)
        return;
    float h = 0.0f;
    if (n == from.endRef)
        h = 0.0f;
    else if (node->isVisited())
        h = node->heuristic;
    else if (stored)
        h = storedPolygonHeuristic(tile, poly, n);
    else if (const DynamicOffMeshConnection* con = m_Nav->getRunTimeOffMeshConnection(n))
    {
        // The connection's two ends sit at offsets 0 and 3, and the nearer one gives the estimate.
        const float d0 = navDist(m_Search.endPos, &con->pos[0]);
        const float d1 = navDist(m_Search.endPos, &con->pos[3]);
        h = d0 < d1 ? d0 : d1;
    }
    // The node with the lowest estimate is where a path ends if the goal is not reached; on a tie
    // the earlier node stays.
    if (h < m_Search.bestHeuristic)
    {
        m_Search.bestHeuristic = h;
        m_Search.bestNode = node;
    }
    const float total = cost + h;
    if ((node->isOpen() || node->isClosed()) && total >= node->total)
        return;
    // Read before the state changes below, because it decides between moving the queue entry and
    // adding one.
    const bool wasOpen = node->isOpen();
    // Stored as index plus one, so that 0 means no parent; continuePathSearch subtracts the one
    // again.
    node->setParentIndex(m_NodePool.indexOf(best) + 1);
    node->id = n;
    node->cost = cost;
    node->total = total;
    node->heuristic = h;
    // A closed node reached more cheaply goes back into the open list and is expanded again.
    node->setClosed(false);
    if (wasOpen)
        m_OpenList.reposition(node);
    else
    {
        node->setOpen(true);
        m_OpenList.push(node);
    }
}

// Runs at most maxIter expansions and leaves the rest in the open list for the next call. A search
// that has already ended returns its status with zero iterations.
NavStatus dtNavMeshQuery::continuePathSearch(int maxIter, int* doneIters)
{
    if (doneIters)
        *doneIters = 0;
    if (!NavInProgress(m_Search.status))
        return m_Search.status;
    // The mesh may have changed since the previous slice, so both ends are checked again.
    if (!m_Nav->isLiveRef(m_Search.startRef) || !m_Nav->isLiveRef(m_Search.endRef))
    {
        m_Search.status = kNavFailure;
        return kNavFailure;
    }
    const uint32_t polyBits = m_Nav->polyBits(), tileBits = m_Nav->tileBits();
    // Shifting a 32-bit value by 32 is undefined, hence the separate case; 4 tile bits give the
    // mask 0xF.
    const RefLayout layout = {m_Nav->tileSlot(0), polyBits, tileBits >= 32 ? 0xFFFFFFFFu : (1u << tileBits) - 1u,
                              (1u << polyBits) - 1u};
    int iter = 0;
    while (iter < maxIter && !m_OpenList.empty())
    {
        SearchNode* best = m_OpenList.pop();
        best->setOpen(false);
        best->setClosed(true);
        ++iter;
        // The goal counts as reached when it is popped, not when first seen, since a cheaper way
        // to it may still turn up while it waits.
        if (best->id == m_Search.endRef)
        {
            m_Search.bestNode = best;
            m_Search.status = kNavSuccess | (m_Search.status & kNavStatusDetailMask);
            if (doneIters)
                *doneIters = iter;
            return m_Search.status;
        }
        const dtMeshTile* tile = nullptr;
        const NavPoly* poly = nullptr;
        // A reference that is no stored polygon is either a run-time connection, expanded with a
        // null polygon, or has gone since it was queued, which fails the search.
        if (NavFailed(m_Nav->resolveRef(best->id, &tile, &poly)))
        {
            poly = nullptr;
            tile = m_Nav->getRunTimeOffMeshConnection(best->id) ? m_Nav->tileByRef(best->id) : nullptr;
            if (!tile)
            {
                m_Search.status = kNavFailure;
                if (doneIters)
                    *doneIters = iter;
                return kNavFailure;
            }
        }
        PolyRef parentRef = 0;
        if (best->parentIndex())
        {
            parentRef = m_NodePool.nodeAt(best->parentIndex() - 1)->id;
            // The parent must still exist too, as the finished path would run through it.
            if (!m_Nav->isLiveRef(parentRef) && !m_Nav->getRunTimeOffMeshConnection(parentRef))
            {
                m_Search.status = kNavFailure;
                if (doneIters)
                    *doneIters = iter;
                return kNavFailure;
            }
        }
        const Expansion from = {best,
                                parentRef,
                                tile,
                                poly,
                                poly ? storedPolygonCost(best->id, poly, m_Search.filter)
                                     : traversalCost(best->id, m_Search.filter),
                                layout,
                                m_Search.endRef,
                                m_Search.filter->includeMask};
        for (const NavLink* l = m_Nav->firstRunTimeLink(tile, best->id); l; l = m_Nav->nextRunTimeLink(tile, l))
            expandLink(from, l->ref, nullptr);
        if (poly)
            for (uint32_t i = poly->firstLink; i != kNullLink; i = tile->links[i].next)
                expandLink(from, tile->links[i].ref, &tile->links[i]);
    }
    // Running out of nodes to expand is a success as well; finishPathSearch marks the path partial
    // if the best node is not the goal.
    if (m_OpenList.empty())
        m_Search.status = kNavSuccess | (m_Search.status & kNavStatusDetailMask);
    if (doneIters)
        *doneIters = iter;
    return m_Search.status;
}

// When start and goal are the same, last is not read and may be null.
NavStatus dtNavMeshQuery::finishFrom(SearchNode* last, PolyRef* path, int* pathCount, int maxPath)
{
    int n = 0;
    if (m_Search.startRef == m_Search.endRef)
    {
        if (maxPath > 0)
            path[n++] = m_Search.startRef;
    }
    else
    {
        bool full = false;
        n = m_NodePool.writeChain(last, path, maxPath, full);
        if (full)
            m_Search.status |= kNavBufferTooSmall;
    }
    // The details are saved first because clearSearch resets the status.
    const NavStatus details = m_Search.status & kNavStatusDetailMask;
    clearSearch();
    *pathCount = n;
    return kNavSuccess | details;
}

// May be called while the search is still in progress, and then gives the path to the best node so
// far, marked partial. The search is cleared, so a second call fails.
NavStatus dtNavMeshQuery::finishPathSearch(PolyRef* path, int* pathCount, int maxPath)
{
    *pathCount = 0;
    if (NavFailed(m_Search.status) || m_Search.status == 0)
    {
        clearSearch();
        return kNavFailure;
    }
    if (m_Search.startRef != m_Search.endRef && m_Search.bestNode->id != m_Search.endRef)
        m_Search.status |= kNavPartialResult;
    return finishFrom(m_Search.bestNode, path, pathCount, maxPath);
}

// Ends the path at the furthest polygon of an existing path that the search has visited. With
// existing A, B, C, D and only A and B visited, the result is the search's own path to B.
NavStatus dtNavMeshQuery::finishPathSearchPartial(const PolyRef* existing, int existingSize, PolyRef* path,
                                                  int* pathCount, int maxPath)
{
    *pathCount = 0;
    if (existingSize <= 0)
        return kNavFailure;
    if (NavFailed(m_Search.status) || m_Search.status == 0)
    {
        clearSearch();
        return kNavFailure;
    }
    SearchNode* node = nullptr;
    if (m_Search.startRef != m_Search.endRef)
    {
        for (int i = existingSize - 1; i >= 0 && !node; --i)
        {
            // A node that was taken but never given a parent and position is no part of the search tree.
            SearchNode* found = m_NodePool.lookupNode(existing[i]);
            node = found && found->isVisited() ? found : nullptr;
        }
        // This return leaves the search state as it was, so it can still be continued or finished
        // another way.
        if (!node)
            return kNavFailure;
    }
    return finishFrom(node, path, pathCount, maxPath);
}
