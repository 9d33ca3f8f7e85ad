// The links of a tile: inside it, across its borders and through its stored off-mesh connections.
// Links come from the tile's own free chain; when it runs dry the link is silently not made.
#include <cmath>

#include "Runtime/Navigation/TileMesh/NavGeometry.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"

namespace
{
// NaN counts as 0, so a degenerate edge never reaches the byte conversion.
float Clamp01(float t)
{
    // The test is negated because every comparison with NaN is false: written as t <= 0.0f it
    // would let NaN through, and the upper test below would then return it unchanged.
    if (!(t > 0.0f))
        return 0.0f;
    return t > 1.0f ? 1.0f : t;
}

// The edge's end points as (along, y) pairs ordered by the along coordinate: z for sides 0/4, x for 2/6.
void SlabEndPoints(const float* va, const float* vb, float* bmin, float* bmax, int side)
{
    const int along = (side == 0 || side == 4) ? 2 : 0;
    // Ordering the ends here lets the callers compare spans without caring which way round the
    // polygon lists its vertices.
    if (va[along] < vb[along])
    {
        bmin[0] = va[along];
        bmin[1] = va[1];
        bmax[0] = vb[along];
        bmax[1] = vb[1];
    }
    else
    {
        bmin[0] = vb[along];
        bmin[1] = vb[1];
        bmax[0] = va[along];
        bmax[1] = va[1];
    }
}

// The coordinate across the border, which is constant along a straight border edge.
// findConnectingPolys compares it to tell whether two edges lie on the same border line.
float SlabCoord(const float* v, int side)
{
    return (side == 0 || side == 4) ? v[0] : v[2];
}

// Tells whether two border edges share a stretch and are close enough in height there. Each span
// is shortened by px at both ends, so edges that meet only in a corner do not count: with px 0.01,
// spans 0..5 and 5..9 give minx 5.01 and maxx 4.99.
bool SlabsOverlap(const float* amin, const float* amax, const float* bmin, const float* bmax, float px, float py)
{
    const float minx = std::fmax(amin[0] + px, bmin[0] + px);
    const float maxx = std::fmin(amax[0] - px, bmax[0] - px);
    if (minx > maxx)
        return false;
    // Both edges become lines of the form y = slope * along + offset. An edge with no length along
    // the border has normally left at the test above, because px moves its ends past each other,
    // so the divisor is not zero here.
    const float ad = (amax[1] - amin[1]) / (amax[0] - amin[0]);
    const float ak = amin[1] - ad * amin[0];
    const float bd = (bmax[1] - bmin[1]) / (bmax[0] - bmin[0]);
    const float bk = bmin[1] - bd * bmin[0];
    const float dmin = (bd * minx + bk) - (ad * minx + ak);
    const float dmax = (bd * maxx + bk) - (ad * maxx + ak);
    // A change of sign means the edges cross in height somewhere within the shared stretch, so
    // they meet there however far apart its ends are.
    if (dmin * dmax < 0.0f)
        return true;
    // Heights may differ by twice py at either end of the stretch. With py 0.9 the limit is 1.8,
    // compared squared as 3.24 so that the sign of the difference does not matter.
    const float thr = (py * 2.0f) * (py * 2.0f);
    return dmin * dmin <= thr || dmax * dmax <= thr;
}
} // namespace

// Pops the head of the tile's free chain, or returns kNullLink when it is empty. The link's next
// still points into the free chain until the caller overwrites it, as pushLink does.
uint32_t dtNavMesh::allocLink(dtMeshTile* tile)
{
    const uint32_t link = tile->freeLinkHead;
    if (link != kNullLink)
        tile->freeLinkHead = tile->links[link].next;
    return link;
}

// The link must already be out of its polygon's chain: next is reused for the free chain, so a
// polygon still pointing here would run on into free links.
void dtNavMesh::freeLink(dtMeshTile* tile, uint32_t link)
{
    tile->links[link].next = tile->freeLinkHead;
    tile->freeLinkHead = link;
}

// Puts the new link at the head of the polygon's chain, so after a true result poly.firstLink is
// its index; connectExtLinks relies on this. The poly must belong to the same tile, since link
// indices are local to it.
bool dtNavMesh::pushLink(dtMeshTile* tile, NavPoly& poly, PolyRef ref, uint8_t edge, uint8_t side)
{
    const uint32_t idx = allocLink(tile);
    if (idx == kNullLink)
        return false;
    NavLink& link = tile->links[idx];
    link.ref = ref;
    link.edge = edge;
    link.side = side;
    link.bmin = link.bmax = 0;
    link.next = poly.firstLink;
    poly.firstLink = idx;
    return true;
}

// Has to run before any other linking of the tile, because it resets each polygon's firstLink and
// would drop links made earlier without returning them to the free chain.
void dtNavMesh::connectIntLinks(dtMeshTile* tile)
{
    const PolyRef base = tileRefOf(tile);
    for (int i = 0; i < tile->header->polyCount; ++i)
    {
        NavPoly& poly = tile->polys[i];
        poly.firstLink = kNullLink;
        if (poly.type() == kPolyTypeOffMeshConnection)
            continue;
        // Counting down makes up for pushLink adding at the head: the finished chain lists the
        // edges in ascending order.
        for (int j = poly.vertCount - 1; j >= 0; --j)
        {
            const uint16_t n = poly.neighbours[j];
            if (n == 0 || (n & kPolyExternalLink))
                continue;
            // Inner neighbours are stored one-based so that 0 can mean none: a stored 5 leads to
            // polygon 4.
            pushLink(tile, poly, base | static_cast<uint32_t>(n - 1), static_cast<uint8_t>(j), kLinkNoSide);
        }
    }
}

void dtNavMesh::baseOffMeshLinks(dtMeshTile* tile)
{
    const PolyRef base = tileRefOf(tile);
    const TileHeader* header = tile->header;
    for (int i = 0; i < header->offMeshCount; ++i)
    {
        const TileOffMeshConnection& con = tile->offMeshConnections[i];
        NavPoly& conPoly = tile->polys[con.poly];
        const float extents[3] = {con.rad, header->agentClimb, con.rad};
        // A connection with no side has both ends tried in this tile. With a side, only its start
        // is joined here and connectExtOffMeshLinks looks for the far end in the other tile.
        const int ends = con.side == kLinkNoSide ? 2 : 1;
        for (int j = 0; j < ends; ++j)
        {
            const float* p = &con.pos[j * 3];
            float nearest[3];
            const PolyRef landing = findNearestPolyInTile(tile, p, extents, nearest);
            // The search box reaches about 1.41 times the radius at its corners, so the landing
            // point is checked against the circle as well.
            if (!landing || navDistSq2D(p, nearest) > con.rad * con.rad)
                continue;
            navCopy(&tile->verts[conPoly.verts[j] * 3], nearest);

            if (!pushLink(tile, conPoly, landing, static_cast<uint8_t>(j), kLinkNoSide))
                continue;
            // The landing polygon gets a link into the connection at the start, but at the far end
            // only if travel both ways is allowed; without it, nothing on the ground there leads
            // in.
            if (j == 1 && !(con.flags & kOffMeshConnectionBidirectional))
                continue;
            pushLink(tile, tile->polys[polyIndexOf(landing)], base | con.poly, kLinkBackToConnection, kLinkNoSide);
        }
    }
}

// Collects the ground polygons of tile whose edges on the given side face the edge va-vb, with the
// shared stretch of each as a min and max along the border. Results beyond maxcon are dropped, and
// the return value counts only those stored.
int dtNavMesh::findConnectingPolys(const float* va, const float* vb, const dtMeshTile* tile, int side, PolyRef* con,
                                   float* conarea, int maxcon) const
{
    // Only straight sides have a shared border; a diagonal one touches in a corner at most.
    if (!tile || (side != 0 && side != 2 && side != 4 && side != 6))
        return 0;
    float amin[2], amax[2];
    SlabEndPoints(va, vb, amin, amax, side);
    const float apos = SlabCoord(va, side);
    const uint16_t m = static_cast<uint16_t>(kPolyExternalLink | side);
    const PolyRef base = tileRefOf(tile);
    int n = 0;
    for (int i = 0; i < tile->header->polyCount; ++i)
    {
        const NavPoly& poly = tile->polys[i];
        const int nv = poly.vertCount;
        if (poly.type() != kPolyTypeGround)
            continue;
        for (int j = 0; j < nv; ++j)
        {
            if (poly.neighbours[j] != m)
                continue;
            const float* vc = &tile->verts[poly.verts[j] * 3];
            const float* vd = &tile->verts[poly.verts[(j + 1) % nv] * 3];
            if (std::fabs(apos - SlabCoord(vc, side)) > 0.01f)
                continue;
            float bmin[2], bmax[2];
            SlabEndPoints(vc, vd, bmin, bmax, side);
            if (!SlabsOverlap(amin, amax, bmin, bmax, 0.01f, tile->header->agentClimb))
                continue;
            if (n < maxcon)
            {
                conarea[n * 2] = std::fmax(amin[0], bmin[0]);
                conarea[n * 2 + 1] = std::fmin(amax[0], bmax[0]);
                con[n] = base | static_cast<uint32_t>(i);
                ++n;
            }
            // One matching edge is enough, so a polygon appears at most once in the result.
            break;
        }
    }
    return n;
}

// Links are added to tile only; joining two tiles both ways takes a second call with the tiles
// exchanged. A side of -1 tries every border edge, whatever its direction.
void dtNavMesh::connectExtLinks(dtMeshTile* tile, dtMeshTile* target, int side)
{
    for (int i = 0; i < tile->header->polyCount; ++i)
    {
        NavPoly& poly = tile->polys[i];
        const int nv = poly.vertCount;
        if (poly.type() != kPolyTypeGround)
            continue;
        for (int j = 0; j < nv; ++j)
        {
            if (!(poly.neighbours[j] & kPolyExternalLink))
                continue;
            const int dir = poly.neighbours[j] & 0xFF;
            if (side != -1 && dir != side)
                continue;
            const float* va = &tile->verts[poly.verts[j] * 3];
            const float* vb = &tile->verts[poly.verts[(j + 1) % nv] * 3];
            PolyRef nei[4];
            float neia[4 * 2];
            const int nnei = findConnectingPolys(va, vb, target, (dir + 4) % 8, nei, neia, 4);
            for (int k = 0; k < nnei; ++k)
            {
                if (!pushLink(tile, poly, nei[k], static_cast<uint8_t>(j), static_cast<uint8_t>(dir)))
                    continue;
                NavLink& link = tile->links[poly.firstLink];
                const int axis = (dir == 0 || dir == 4) ? 2 : 0;
                // The shared stretch becomes fractions of the edge, stored as bytes. For z from 10
                // to 20 and a stretch of 12..15 this gives 0.2 and 0.5, so 51 and 127. If the edge
                // runs from 20 to 10 the fractions come out as 0.8 and 0.5, hence the swap.
                float tmin = (neia[k * 2] - va[axis]) / (vb[axis] - va[axis]);
                float tmax = (neia[k * 2 + 1] - va[axis]) / (vb[axis] - va[axis]);
                if (tmin > tmax)
                {
                    const float swap = tmin;
                    tmin = tmax;
                    tmax = swap;
                }
                link.bmin = static_cast<uint8_t>(Clamp01(tmin) * 255.0f);
                link.bmax = static_cast<uint8_t>(Clamp01(tmax) * 255.0f);
            }
        }
    }
}

// Joins the far ends of target's connections to polygons of tile. The forward link is taken from
// target's chain and the back link from tile's, so either can run out alone.
void dtNavMesh::connectExtOffMeshLinks(dtMeshTile* tile, dtMeshTile* target, int side)
{
    // Between layers at one grid position (side -1) the connections that end within the target's own
    // bounds may land on this layer: an end above or below the target's floor is found here.
    const uint8_t opposite = side == -1 ? kLinkNoSide : static_cast<uint8_t>((side + 4) % 8);
    const uint8_t backSide = side == -1 ? kLinkNoSide : static_cast<uint8_t>(side);
    const PolyRef targetBase = tileRefOf(target);
    for (int i = 0; i < target->header->offMeshCount; ++i)
    {
        TileOffMeshConnection& con = target->offMeshConnections[i];
        if (con.side != opposite)
            continue;
        NavPoly& conPoly = target->polys[con.poly];
        const float extents[3] = {con.rad, target->header->agentClimb, con.rad};
        const float* p = &con.pos[3];
        float nearest[3];
        const PolyRef landing = findNearestPolyInTile(tile, p, extents, nearest);
        if (!landing || navDistSq2D(p, nearest) > con.rad * con.rad)
            continue;
        navCopy(&target->verts[conPoly.verts[1] * 3], nearest);

        if (!pushLink(target, conPoly, landing, 1, opposite))
            continue;
        if (con.flags & kOffMeshConnectionBidirectional)
            pushLink(tile, tile->polys[polyIndexOf(landing)], targetBase | con.poly, kLinkBackToConnection, backSide);
    }
}

void dtNavMesh::unconnectLinks(dtMeshTile* tile, dtMeshTile* target)
{
    // Every link into the target's slot goes, whatever its side: the off-mesh back links between layers
    // at one grid position carry no side either and would otherwise outlive the target.
    const uint32_t targetIndex = slotIndex(target);
    for (int i = 0; i < tile->header->polyCount; ++i)
    {
        NavPoly& poly = tile->polys[i];
        uint32_t prev = kNullLink;
        uint32_t j = poly.firstLink;
        while (j != kNullLink)
        {
            // Read before freeLink, which overwrites next with the free chain's head.
            const uint32_t next = tile->links[j].next;
            if (tileIndexOf(tile->links[j].ref) == targetIndex)
            {
                if (prev == kNullLink)
                    poly.firstLink = next;
                else
                    tile->links[prev].next = next;
                freeLink(tile, j);
            }
            else
                prev = j;
            j = next;
        }
    }
}
