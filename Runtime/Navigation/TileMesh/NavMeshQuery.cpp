/*
 * Sets up a query over one mesh and answers what a search asks at each step: whether a reference
 * passes the filter, what crossing it costs and where the portal to the next one lies.
 * passesFilter, traversalCost and portalPoints try a reference as a stored polygon first and as a
 * run-time connection second. linkPortal and storedPolygonCost take a polygon already resolved,
 * which spares the search a repeated lookup. The lookups go through the mesh pointer, so init has
 * to succeed before they are used.
 */
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"

#include <new>

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Navigation/TileMesh/NavGeometry.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Navigation/TileMesh/PolySearchRecords.h"
#include "Runtime/Navigation/TileMesh/QueryFilter.h"
#include "Runtime/Navigation/TileMesh/TileDynamicLinks.h"

namespace
{
// Gives the smallest power of two not below v: 512 stays 512, 513 becomes 1024 and 0 gives 1. init
// passes at most 65535 / 4 = 16383, so the shift cannot overflow.
uint32_t NextPow2Nodes(uint32_t v)
{
    uint32_t p = 1;
    while (p < v)
        p <<= 1;
    return p;
}
} // namespace

// Returns null when init fails, after freeing the half-built query. The caller releases the result
// with destroyNavMeshQuery.
dtNavMeshQuery* createNavMeshQuery(const dtNavMesh* nav, int maxNodes)
{
    void* memory = NewWithLabel(sizeof(dtNavMeshQuery), kMemNavigation, true, 16, __FILE__, __LINE__);
    dtNavMeshQuery* query = new (memory) dtNavMeshQuery();
    if (NavFailed(query->init(nav, maxNodes)))
    {
        NORVO_DELETE(query, kMemNavigation);
        return nullptr;
    }
    return query;
}

void destroyNavMeshQuery(dtNavMeshQuery* query)
{
    NORVO_DELETE(query, kMemNavigation);
}

// Works once per query: m_Nav is set before the pools are allocated, so a further call is refused
// even after an allocation failed.
NavStatus dtNavMeshQuery::init(const dtNavMesh* nav, int maxNodes)
{
    if (!nav || maxNodes < 0 || maxNodes > 65535 || m_Nav)
        return kNavFailure | kNavInvalidParam;
    m_Nav = nav;
    if (!m_SmallNodePool.init(64, 32))
        return kNavFailure | kNavOutOfMemory;
    if (maxNodes > 0)
    {
        // One hash bucket for about four nodes: 2048 nodes give 512 buckets, and fewer than 4
        // nodes give one.
        const uint32_t quarter = static_cast<uint32_t>(maxNodes) / 4;
        const int hashSize = static_cast<int>(NextPow2Nodes(quarter > 0 ? quarter : 1));
        // The open list is handed the pool's first node, so the pool has to be allocated before
        // it.
        if (!m_NodePool.init(maxNodes, hashSize) || !m_OpenList.init(maxNodes, m_NodePool.nodeAt(0)))
            return kNavFailure | kNavOutOfMemory;
    }
    return kNavSuccess;
}

bool dtNavMeshQuery::passesFilter(PolyRef ref, const dtQueryFilter* filter) const
{
    const dtMeshTile* tile = nullptr;
    const NavPoly* poly = nullptr;
    if (NavSucceeded(m_Nav->resolveRef(ref, &tile, &poly)))
        return (filter->includeMask & poly->flags) != 0;
    // A run-time connection is matched by its area mask instead of polygon flags, and one without
    // links is refused.
    if (const DynamicOffMeshConnection* con = m_Nav->getRunTimeOffMeshConnection(ref))
        return (filter->includeMask & con->areaMask) != 0 && con->firstLink != -1;
    return false;
}

float dtNavMeshQuery::traversalCost(PolyRef ref, const dtQueryFilter* filter) const
{
    const dtMeshTile* tile = nullptr;
    const NavPoly* poly = nullptr;
    if (NavSucceeded(m_Nav->resolveRef(ref, &tile, &poly)))
        return storedPolygonCost(ref, poly, filter);
    // A cost of -1 means the connection has none of its own and takes its area's cost from the
    // filter. The mask keeps the index within 0 to 31.
    if (const DynamicOffMeshConnection* con = m_Nav->getRunTimeOffMeshConnection(ref))
        return con->cost != -1.0f ? con->cost : filter->areaCost[con->area & 31];
    // A reference that names nothing gets the largest cost instead of an error.
    return kNavFloatMax;
}

// Finds the link between the two references and derives the portal from it. fromType and toType
// may be null; otherwise they are written as soon as both references resolve, even if no link is
// found afterwards.
NavStatus dtNavMeshQuery::portalPoints(PolyRef from, PolyRef to, float* left, float* right, uint8_t* fromType,
                                       uint8_t* toType) const
{
    const dtMeshTile* fromTile = nullptr;
    const NavPoly* fromPoly = nullptr;
    const dtMeshTile* toTile = nullptr;
    const NavPoly* toPoly = nullptr;
    const bool fromStored = NavSucceeded(m_Nav->resolveRef(from, &fromTile, &fromPoly));
    const bool toStored = NavSucceeded(m_Nav->resolveRef(to, &toTile, &toPoly));
    const DynamicOffMeshConnection* fromCon = fromStored ? nullptr : m_Nav->getRunTimeOffMeshConnection(from);
    const DynamicOffMeshConnection* toCon = toStored ? nullptr : m_Nav->getRunTimeOffMeshConnection(to);
    if ((!fromStored && !fromCon) || (!toStored && !toCon))
        return kNavFailure | kNavInvalidParam;
    if (fromType)
        *fromType = fromStored ? fromPoly->type() : kPolyTypeOffMeshConnection;
    if (toType)
        *toType = toStored ? toPoly->type() : kPolyTypeOffMeshConnection;

    // Between two stored polygons the first link that names the target decides the portal.
    if (fromStored && toStored)
    {
        for (uint32_t i = fromPoly->firstLink; i != kNullLink; i = fromTile->links[i].next)
            if (fromTile->links[i].ref == to)
                return linkPortal(fromTile, fromPoly, fromTile->links[i], toTile, toPoly, from, left, right);
        return kNavFailure | kNavInvalidParam;
    }

    // With a run-time connection on either side the portal is a single point, so left and right
    // come out equal. The link's edge, 0 or 1, tells which end of the connection is used.
    const dtMeshTile* tile = fromStored ? fromTile : m_Nav->tileByRef(from);
    const NavLink* link = m_Nav->firstRunTimeLink(tile, from);
    while (link && link->ref != to)
        link = m_Nav->nextRunTimeLink(tile, link);
    if (!link || link->edge > 1)
        return kNavFailure;
    const DynamicOffMeshConnection* con = fromCon ? fromCon : toCon;
    if (!con)
        return kNavFailure;
    const float* p = &con->pos[link->edge * 3];
    navCopy(left, p);
    navCopy(right, p);
    return kNavSuccess;
}

NavStatus dtNavMeshQuery::linkPortal(const dtMeshTile* fromTile, const NavPoly* fromPoly, const NavLink& link,
                                     const dtMeshTile* toTile, const NavPoly* toPoly, PolyRef from, float* left,
                                     float* right) const
{
    if (fromPoly->type() == kPolyTypeOffMeshConnection)
    {
        // For a connection, edge is the index of one of its two end vertices.
        if (link.edge > 1)
            return kNavFailure | kNavInvalidParam;
        const float* v = &fromTile->verts[fromPoly->verts[link.edge] * 3];
        navCopy(left, v);
        navCopy(right, v);
        return kNavSuccess;
    }
    if (toPoly->type() == kPolyTypeOffMeshConnection)
    {
        // The link into the connection does not tell which end it touches, so the connection's own
        // link back to the polygon is looked up for its edge.
        for (uint32_t i = toPoly->firstLink; i != kNullLink; i = toTile->links[i].next)
            if (toTile->links[i].ref == from && toTile->links[i].edge <= 1)
            {
                const float* v = &toTile->verts[toPoly->verts[toTile->links[i].edge] * 3];
                navCopy(left, v);
                navCopy(right, v);
                return kNavSuccess;
            }
        return kNavFailure | kNavInvalidParam;
    }
    if (fromTile->searchRecords && link.edge < fromPoly->vertCount)
    {
        // The outline the search has just read for the estimate, in place of two more vertex loads.
        const PolySearchRecord& r = fromTile->searchRecords[fromPoly - fromTile->polys];
        if (r.usable)
        {
            recordEdgePortal(r, link, left, right);
            return kNavSuccess;
        }
    }
    const float* va = &fromTile->verts[fromPoly->verts[link.edge] * 3];
    // The edge's second vertex, the first again after the last: a compare where a division stood.
    const int next = link.edge + 1 < fromPoly->vertCount ? link.edge + 1 : 0;
    const float* vb = &fromTile->verts[fromPoly->verts[next] * 3];
    // Without a side, or with the full range 0 to 255, the portal is the whole edge and needs no
    // interpolation.
    if (link.side == kLinkNoSide || (link.bmin == 0 && link.bmax == 255))
    {
        navCopy(left, va);
        navCopy(right, vb);
        return kNavSuccess;
    }
    const float s = 1.0f / 255.0f;
    // The bytes are fractions of the edge: bmin 51 and bmax 204 give 0.2 and 0.8, so on an edge 10
    // long the portal runs from 2 to 8.
    const float tmin = link.bmin * s, tmax = link.bmax * s;
    navLerp(left, va, vb, tmin > 0.0f ? tmin : 0.0f);
    navLerp(right, va, vb, tmax < 1.0f ? tmax : 1.0f);
    return kNavSuccess;
}

float dtNavMeshQuery::storedPolygonCost(PolyRef ref, const NavPoly* poly, const dtQueryFilter* filter) const
{
    if (poly->type() == kPolyTypeOffMeshConnection)
        if (const TileOffMeshConnection* con = m_Nav->getStoredOffMeshConnection(ref))
            if (con->cost != -1.0f)
                return con->cost;
    return filter->areaCost[poly->area() & 31];
}

bool dtNavMeshQuery::polygonEdge(PolyRef ref, int edge, float* va, float* vb) const
{
    const dtMeshTile* tile = nullptr;
    const NavPoly* poly = nullptr;
    if (NavFailed(m_Nav->resolveRef(ref, &tile, &poly)) || edge < 0 || edge >= poly->vertCount)
        return false;
    navCopy(va, &tile->verts[poly->verts[edge] * 3]);
    // The modulo closes the outline: in a polygon of 5 vertices, edge 4 runs from vertex 4 to
    // vertex 0.
    navCopy(vb, &tile->verts[poly->verts[(edge + 1) % poly->vertCount] * 3]);
    return true;
}

uint32_t dtNavMeshQuery::polygonFlags(PolyRef ref) const
{
    const dtMeshTile* tile = nullptr;
    const NavPoly* poly = nullptr;
    // An unresolved reference gives 0xFFFF and not 0, so a caller testing any of the low sixteen
    // bits finds it set.
    if (NavFailed(m_Nav->resolveRef(ref, &tile, &poly)))
        return 0xFFFF;
    return poly->flags;
}
