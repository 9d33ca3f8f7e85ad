// Off-mesh connections placed while the game runs. Each lives in the store of the slot holding its start
// tile and is named by a reference of that tile whose polygon index is past the tile's stored polygons.
#include <cmath>

#include "Runtime/Navigation/TileMesh/NavGeometry.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Navigation/TileMesh/TileDynamicLinks.h"

namespace
{
// Takes a link from the pool and puts it in front, so a chain runs from newest to oldest. The take
// may move the pool, so the link is looked up only afterwards and head must not lie inside the
// pool. If no link can be had, the chain stays as it was.
void PushLink(TileDynamicLinks& store, uint32_t& head, PolyRef ref, uint8_t edge, uint8_t side)
{
    const int32_t idx = takeDynamicLink(store);
    if (idx < 0)
        return;
    NavLink& link = store.links[idx];
    link.ref = ref;
    link.edge = edge;
    link.side = side;
    link.bmin = link.bmax = 0;
    link.next = head;
    head = static_cast<uint32_t>(idx);
}

// Unchains every link of the chain at head for which drop(link) holds, back onto the pool's free list.
template <class Drop> void DropLinks(TileDynamicLinks& store, uint32_t& head, Drop drop)
{
    // Points to the field that leads to the current link, either the head or the next of the link
    // before, so both are unhooked alike. That field is changed before the release, because the
    // free list may reuse next.
    uint32_t* at = &head;
    while (*at != kNullLink)
    {
        const int32_t idx = static_cast<int32_t>(*at);
        NavLink& link = store.links[idx];
        if (drop(link))
        {
            *at = link.next;
            releaseDynamicLink(store, idx);
        }
        else
            at = &link.next;
    }
}
} // namespace

// Indexes from polyCount on belong to connections: with 200 stored polygons, index 203 is entry 3.
// The lower bound is tested first, since the unsigned difference would otherwise wrap.
DynamicOffMeshConnection* dtNavMesh::runTimeConnection(PolyRef ref) const
{
    // The salt is compared too: a stale reference names nothing, not whatever now sits at its index.
    const dtMeshTile* tile = tileByRef(ref);
    if (!tile || !tile->header)
        return nullptr;
    const uint32_t ip = polyIndexOf(ref);
    const uint32_t polyCount = static_cast<uint32_t>(tile->header->polyCount);
    const TileDynamicLinks& store = m_DynamicLinks[slotIndex(tile)];
    if (ip < polyCount || ip - polyCount >= static_cast<uint32_t>(store.connPoolSize))
        return nullptr;
    return &store.connections[ip - polyCount];
}

const DynamicOffMeshConnection* dtNavMesh::getRunTimeOffMeshConnection(PolyRef ref) const
{
    return runTimeConnection(ref);
}

// Both ends are snapped to polygons before anything is taken from the store, so a refusal up to
// that point leaves the store as it was. Each refusal returns 0. Only layer 0 tiles are
// considered, for the start as for the end.
PolyRef dtNavMesh::addRunTimeOffMeshConnection(const float* start, const float* end, uint32_t userId,
                                               bool bidirectional, uint8_t area)
{
    if (m_TileCount == 0)
        return 0;
    int tx, ty;
    tileCoordOf(start, tx, ty);
    dtMeshTile* startTile = tileAt(tx, ty, 0);
    if (!startTile)
        return 0;
    m_HadRunTimeConnection = true;
    const TileHeader* header = startTile->header;
    // kLinkNoSide means that the end lies in the start tile. Otherwise its polygon is looked for
    // in the first layer 0 neighbour on that side, and an end too far from that tile's mesh fails
    // the distance test below.
    const uint8_t side = outsideSideOf(end, header->bmin, header->bmax);
    dtMeshTile* endTile = startTile;
    if (side != kLinkNoSide)
    {
        endTile = nullptr;
        dtMeshTile* tiles[32];
        const int count = neighbourTilesAt(header->x, header->y, side, tiles, 32);
        for (int i = 0; i < count && !endTile; ++i)
            if (tiles[i]->header->layer == 0)
                endTile = tiles[i];
        if (!endTile)
            return 0;
    }
    const float radius = header->agentRadius;
    const float climb = header->agentClimb;
    const float extents[3] = {radius, climb, radius};
    float startOnMesh[3], endOnMesh[3];
    const PolyRef startPoly = findNearestPolyInTile(startTile, start, extents, startOnMesh);
    const PolyRef endPoly = findNearestPolyInTile(endTile, end, extents, endOnMesh);
    if (!startPoly || !endPoly)
        return 0;
    // The box search is coarser than the allowed reach. With radius 0.6, a point 0.5 off in both x
    // and z is inside the box, but its squared distance of 0.5 exceeds 0.36 and the connection is
    // refused.
    if (navDistSq2D(start, startOnMesh) > radius * radius || std::fabs(startOnMesh[1] - start[1]) > climb ||
        navDistSq2D(end, endOnMesh) > radius * radius || std::fabs(endOnMesh[1] - end[1]) > climb)
        return 0;

    const uint32_t startSlot = slotIndex(startTile);
    TileDynamicLinks& store = m_DynamicLinks[startSlot];
    const int32_t index = takeDynamicConnection(store);
    if (index < 0)
        return 0;
    // The connection's polygon index must fit the polygon bits, or its reference would name another tile.
    if (static_cast<uint64_t>(header->polyCount) + static_cast<uint64_t>(index) > (uint64_t(1) << m_PolyBits) - 1u)
    {
        // With 8 polygon bits the highest index that fits is 255. The entry is not on the used
        // chain yet, so putting it back on the free chain is enough to undo the take.
        store.connections[index].next = store.connFreeHead;
        store.connFreeHead = index;
        return 0;
    }
    DynamicOffMeshConnection& con = store.connections[index];
    con.next = store.connUsedHead;
    store.connUsedHead = index;
    for (int k = 0; k < 3; ++k)
    {
        con.pos[k] = start[k];
        con.pos[3 + k] = end[k];
        con.startOnMesh[k] = startOnMesh[k];
        con.endOnMesh[k] = endOnMesh[k];
    }
    con.rad = radius;
    con.cost = -1.0f;
    con.poly = 0;
    con.flags = bidirectional ? kOffMeshConnectionBidirectional : 0;
    con.side = side;
    con.userId = userId;
    // The walks cast this to unsigned and compare it with kNullLink, so -1 has to remain the value
    // for an empty chain.
    con.firstLink = -1;
    con.linkType = 0;
    // Shifting a 32-bit value by 32 or more is undefined, so such areas get an empty mask. Area 5
    // gives 32.
    con.areaMask = area < 32 ? (1u << area) : 0u;
    con.area = area;

    const PolyRef ref =
        tileRefOf(startTile) | (static_cast<uint32_t>(header->polyCount) + static_cast<uint32_t>(index));
    // The chain heads are re-read after each take: a take may move the pool.
    uint32_t head = kNullLink;
    // In the connection's own chain the edge tells which end a link leads to: 0 for the start, 1
    // for the end. getRunTimeOffMeshConnectionEndPoints reads the direction of travel from it.
    PushLink(store, head, startPoly, 0, kLinkNoSide);
    PushLink(store, head, endPoly, 1, kLinkNoSide);
    store.connections[index].firstLink = head == kNullLink ? -1 : static_cast<int32_t>(head);
    PushLink(store, store.polyFirstLink[polyIndexOf(startPoly)], ref, 0, kLinkNoSide);
    if (bidirectional)
    {
        TileDynamicLinks& endStore = m_DynamicLinks[slotIndex(endTile)];
        // The end tile has the start tile on its opposite side, so 2 becomes 6 and 6 becomes 2.
        // dropRunTimeLinksOf finds the back link by this value.
        const uint8_t backSide = side == kLinkNoSide ? kLinkNoSide : static_cast<uint8_t>((side + 4) % 8);
        PushLink(endStore, endStore.polyFirstLink[polyIndexOf(endPoly)], ref, 1, backSide);
    }
    bumpChangeStamp();
    return ref;
}

void dtNavMesh::removeRunTimeOffMeshConnection(PolyRef ref)
{
    const dtMeshTile* tile = tileByRef(ref);
    if (!tile || !tile->header)
        return;
    TileDynamicLinks& store = m_DynamicLinks[slotIndex(tile)];
    const uint32_t ip = polyIndexOf(ref);
    const uint32_t polyCount = static_cast<uint32_t>(tile->header->polyCount);
    if (ip < polyCount)
        return;
    const int32_t index = static_cast<int32_t>(ip - polyCount);
    // Searching the used chain means that a connection already removed changes nothing. The
    // pointer stays on the field that has to be patched at the end.
    int32_t* at = &store.connUsedHead;
    while (*at >= 0 && *at != index)
        at = &store.connections[*at].next;
    if (*at < 0)
        return;

    // The connection's own links record which polygons may lead to it, so they are walked before
    // they are dropped. A target whose tile is gone is passed over. Only links in polygon chains
    // are released here, which leaves the chain being walked intact.
    for (uint32_t i = static_cast<uint32_t>(store.connections[index].firstLink); i != kNullLink;
         i = store.links[i].next)
    {
        const PolyRef target = store.links[i].ref;
        const dtMeshTile* targetTile = tileByRef(target);
        if (!targetTile || !targetTile->header)
            continue;
        TileDynamicLinks& targetStore = m_DynamicLinks[slotIndex(targetTile)];
        const uint32_t tp = polyIndexOf(target);
        if (tp >= static_cast<uint32_t>(targetStore.polyCount))
            continue;
        DropLinks(targetStore, targetStore.polyFirstLink[tp], [ref](const NavLink& l) { return l.ref == ref; });
    }
    uint32_t own = static_cast<uint32_t>(store.connections[index].firstLink);
    DropLinks(store, own, [](const NavLink&) { return true; });
    store.connections[index].firstLink = -1;

    *at = store.connections[index].next;
    // The same next field serves both chains, so the used chain has to be closed over the entry
    // before this overwrites it.
    store.connections[index].next = store.connFreeHead;
    store.connFreeHead = index;
    bumpChangeStamp();
}

// Gives the ends in the order of travel, judged by the polygon the traveller comes from. The
// points are those snapped to the mesh, not the ones requested. A prevRef that the connection has
// no link to fails and leaves both outputs untouched.
NavStatus dtNavMesh::getRunTimeOffMeshConnectionEndPoints(PolyRef prevRef, PolyRef ref, float* startPos,
                                                          float* endPos) const
{
    const DynamicOffMeshConnection* con = runTimeConnection(ref);
    if (!con)
        return kNavFailure;
    const TileDynamicLinks& store = m_DynamicLinks[tileIndexOf(ref)];
    for (uint32_t i = static_cast<uint32_t>(con->firstLink); i != kNullLink; i = store.links[i].next)
    {
        const NavLink& link = store.links[i];
        if (link.ref != prevRef)
            continue;
        if (link.edge == 0)
        {
            navCopy(startPos, con->startOnMesh);
            navCopy(endPos, con->endOnMesh);
            return kNavSuccess;
        }
        if (link.edge == 1)
        {
            navCopy(startPos, con->endOnMesh);
            navCopy(endPos, con->startOnMesh);
            return kNavSuccess;
        }
        return kNavFailure;
    }
    return kNavFailure;
}

const NavLink* dtNavMesh::firstStoredRunTimeLink(const dtMeshTile* tile, PolyRef ref) const
{
    if (!tile)
        return nullptr;
    const TileDynamicLinks& store = m_DynamicLinks[slotIndex(tile)];
    // Most tiles never had a run-time connection: their pool was never made. Tested before the header,
    // which this common case then never reads.
    if (store.linkPoolSize == 0 || !tile->header)
        return nullptr;
    const uint32_t ip = polyIndexOf(ref);
    uint32_t head = kNullLink;
    if (ip < static_cast<uint32_t>(store.polyCount))
        head = store.polyFirstLink[ip];
    else
    {
        // This difference may wrap when ip is below the header's polyCount; the test that follows
        // keeps such a value from being used.
        const uint32_t index = ip - static_cast<uint32_t>(tile->header->polyCount);
        if (ip >= static_cast<uint32_t>(tile->header->polyCount) && index < static_cast<uint32_t>(store.connPoolSize))
            head = static_cast<uint32_t>(store.connections[index].firstLink);
    }
    return head == kNullLink ? nullptr : &store.links[head];
}

const NavLink* dtNavMesh::nextRunTimeLink(const dtMeshTile* tile, const NavLink* link) const
{
    const TileDynamicLinks& store = m_DynamicLinks[slotIndex(tile)];
    return link->next == kNullLink ? nullptr : &store.links[link->next];
}

// Answers true where there is nothing to check: the second reference is no run-time connection, or
// the first is one itself. Otherwise the polygon's chain is searched, so a polygon from which the
// connection cannot be entered gets false.
bool dtNavMesh::hasRunTimeLinkTo(PolyRef polyRef, PolyRef connectionRef) const
{
    if (!runTimeConnection(connectionRef) || runTimeConnection(polyRef))
        return true;
    const dtMeshTile* tile = tileByRef(polyRef);
    if (!tile || !tile->header)
        return false;
    for (const NavLink* l = firstRunTimeLink(tile, polyRef); l; l = nextRunTimeLink(tile, l))
        if (l->ref == connectionRef)
            return true;
    return false;
}

void dtNavMesh::resetRunTimeOffMeshConnections()
{
    for (int i = 0; i < m_SlotCount; ++i)
        resetDynamicLinks(m_DynamicLinks[i]);
}

// The tile's header must still be in place, as its position is needed to find the neighbours.
void dtNavMesh::dropRunTimeLinksOf(dtMeshTile* tile)
{
    const TileHeader* header = tile->header;
    dtMeshTile* neighbours[32];
    // Connections start only on layer 0, so only that tile's back links are in its neighbours' stores.
    for (int side = 0; header->layer == 0 && side < 8; ++side)
    {
        // A connection from this tile towards side 2 left its back link in that neighbour marked
        // 6. Links marked kLinkNoSide, such as those to connections starting in the neighbour
        // itself, do not match and stay.
        const uint8_t backSide = static_cast<uint8_t>((side + 4) % 8);
        const int count = neighbourTilesAt(header->x, header->y, side, neighbours, 32);
        for (int j = 0; j < count; ++j)
        {
            TileDynamicLinks& store = m_DynamicLinks[slotIndex(neighbours[j])];
            for (int p = 0; p < store.polyCount; ++p)
                DropLinks(store, store.polyFirstLink[p], [backSide](const NavLink& l) { return l.side == backSide; });
        }
    }
    clearDynamicLinks(m_DynamicLinks[slotIndex(tile)]);
}
