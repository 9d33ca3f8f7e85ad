// The mesh's low-level spatial lookups: polygons in a box, the nearest polygon of a tile and the closest
// point on a polygon's height surface.
#include "Runtime/Navigation/TileMesh/NavGeometry.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"

#include <cstdint>

namespace
{
// Quantized box corners stay in int range whatever the tile's scale.
int Quantize(float v)
{
    // The negated test sends NaN to 0 along with zero and negative values.
    if (!(v > 0.0f))
        return 0;
    // 2147483520 is the largest float below 2^31; converting a greater one to int would be
    // undefined.
    return v < 2147483520.0f ? static_cast<int>(v) : 2147483520;
}

float ClampTo(float v, float lo, float hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// Hands polygons to the callback in batches of 32.
class PolyBatch
{
  public:
    PolyBatch(const dtMeshTile* tile, dtQueryCallback& callback) : m_Tile(tile), m_Callback(callback) {}
    // A full batch goes out only when the next polygon arrives, so the last one, full or not,
    // waits for an explicit flush.
    void add(PolyRef ref, const NavPoly* poly)
    {
        if (m_Count == kBatch)
            flush();
        m_Refs[m_Count] = ref;
        m_Polys[m_Count] = poly;
        ++m_Count;
    }
    // An empty batch makes no call, so the callback sees counts from 1 to 32. The arrays are
    // reused afterwards, so a callback has to take what it needs during the call.
    void flush()
    {
        if (m_Count)
            m_Callback.onPolygons(m_Tile, m_Refs, m_Polys, m_Count);
        m_Count = 0;
    }

  private:
    static const int kBatch = 32;
    const dtMeshTile* m_Tile;
    dtQueryCallback& m_Callback;
    PolyRef m_Refs[kBatch];
    const NavPoly* m_Polys[kBatch];
    int m_Count = 0;
};

// One per findNearestPolyInTile call: the smallest squared 3-D distance wins, the first on ties.
class TileNearestQuery : public dtQueryCallback
{
  public:
    // The mesh and the centre are not copied and must outlive the query.
    TileNearestQuery(const dtNavMesh& mesh, const float* center) : m_Mesh(mesh), m_Center(center) {}
    void onPolygons(const dtMeshTile* tile, const PolyRef* refs, const NavPoly* const* polys, int count) override
    {
        for (int i = 0; i < count; ++i)
        {
            // A polygon without a height surface leaves this far point, so it never wins.
            float closest[3] = {kNavFloatMax, kNavFloatMax, kNavFloatMax};
            m_Mesh.closestPointOnTilePoly(tile, polys[i], m_Center, closest);
            const float d = navDistSq(m_Center, closest);
            if (d < m_NearestDistSq)
            {
                m_NearestDistSq = d;
                m_Nearest = refs[i];
                navCopy(m_NearestPt, closest);
            }
        }
    }
    // Returns 0 when no polygon won; nearestPt() is then still its initial zero point and not a
    // result.
    PolyRef nearest() const { return m_Nearest; }
    const float* nearestPt() const { return m_NearestPt; }

  private:
    const dtNavMesh& m_Mesh;
    const float* m_Center;
    PolyRef m_Nearest = 0;
    float m_NearestDistSq = kNavFloatMax;
    float m_NearestPt[3] = {0, 0, 0};
};
} // namespace

// Reports the ground polygons whose bounds overlap the query box, through the tree if the tile has
// one, otherwise by testing each polygon. Bounds are coarser than the shape, so a reported polygon
// may still miss the box.
void dtNavMesh::collectTilePolysInBox(const dtMeshTile* tile, const float* center, const float* extents,
                                      dtQueryCallback& callback) const
{
    const TileHeader* header = tile->header;
    const PolyRef base = tileRefOf(tile);
    const float qmin[3] = {center[0] - extents[0], center[1] - extents[1], center[2] - extents[2]};
    const float qmax[3] = {center[0] + extents[0], center[1] + extents[1], center[2] + extents[2]};
    PolyBatch batch(tile, callback);
    if (tile->tree)
    {
        const float q = header->quantScale;
        int bmin[3], bmax[3];
        for (int k = 0; k < 3; ++k)
        {
            // Clamping keeps the offset between 0 and the tile's own size. A box wholly outside
            // the tile lands on its border and can still match nodes there.
            const float lo = ClampTo(qmin[k], header->bmin[k], header->bmax[k]) - header->bmin[k];
            const float hi = ClampTo(qmax[k], header->bmin[k], header->bmax[k]) - header->bmin[k];
            // The rounding only widens the box: a scaled minimum of 7.4 becomes 7 and then 6, a
            // scaled maximum of 9.2 becomes 10 and then 11.
            bmin[k] = Quantize(q * lo) & 0xFFFE;
            bmax[k] = Quantize(q * hi + 1.0f) | 1;
        }
        const BVNode* node = tile->tree;
        const BVNode* end = tile->tree + header->treeNodeCount;
        while (node < end)
        {
            const bool overlap = node->bmin[0] <= bmax[0] && node->bmax[0] >= bmin[0] && node->bmin[1] <= bmax[1] &&
                                 node->bmax[1] >= bmin[1] && node->bmin[2] <= bmax[2] && node->bmax[2] >= bmin[2];
            const bool leaf = node->i >= 0;
            if (leaf && overlap && tile->polys[node->i].type() == kPolyTypeGround)
                batch.add(base | static_cast<uint32_t>(node->i), &tile->polys[node->i]);
            // Nodes lie in depth-first order. A leaf holds a polygon index, an inner node the
            // negated number of nodes to skip: on a miss, -5 moves 5 nodes on, past the whole
            // subtree. Zero counts as a leaf, so each turn advances.
            if (overlap || leaf)
                ++node;
            else
                node += -node->i;
        }
    }
    else
    {
        for (int i = 0; i < header->polyCount; ++i)
        {
            const NavPoly& poly = tile->polys[i];
            // The first vertex seeds the bounds, so a polygon without vertices has to be left out.
            if (poly.type() != kPolyTypeGround || poly.vertCount == 0)
                continue;
            float bmin[3], bmax[3];
            navCopy(bmin, &tile->verts[poly.verts[0] * 3]);
            navCopy(bmax, bmin);
            for (int j = 1; j < poly.vertCount; ++j)
            {
                const float* v = &tile->verts[poly.verts[j] * 3];
                for (int k = 0; k < 3; ++k)
                {
                    bmin[k] = v[k] < bmin[k] ? v[k] : bmin[k];
                    bmax[k] = v[k] > bmax[k] ? v[k] : bmax[k];
                }
            }
            if (qmin[0] <= bmax[0] && qmax[0] >= bmin[0] && qmin[1] <= bmax[1] && qmax[1] >= bmin[1] &&
                qmin[2] <= bmax[2] && qmax[2] >= bmin[2])
                batch.add(base | static_cast<uint32_t>(i), &poly);
        }
    }
    // Sends the remainder; without it a tile with 32 hits or fewer would report nothing.
    batch.flush();
}

NavStatus dtNavMesh::collectPolysInBox(const float* center, const float* extents, dtQueryCallback& callback) const
{
    const float bmin[3] = {center[0] - extents[0], center[1] - extents[1], center[2] - extents[2]};
    const float bmax[3] = {center[0] + extents[0], center[1] + extents[1], center[2] + extents[2]};
    int minx, miny, maxx, maxy;
    tileCoordOf(bmin, minx, miny);
    tileCoordOf(bmax, maxx, maxy);
    // The cell range is cut to the extent of the tiles, so a huge box does not visit cells beyond
    // them. A range left empty is a success without callbacks.
    minx = minx < m_TileMinX ? m_TileMinX : minx;
    miny = miny < m_TileMinY ? m_TileMinY : miny;
    maxx = maxx > m_TileMaxX ? m_TileMaxX : maxx;
    maxy = maxy > m_TileMaxY ? m_TileMaxY : maxy;
    if (maxx < minx || maxy < miny)
        return kNavSuccess;
    // Tiles far apart (a damaged or hostile set) make a range of far more cells than there are tiles:
    // then the slots are walked instead, each tile inside the range visited once.
    if ((static_cast<int64_t>(maxx) - minx + 1) * (static_cast<int64_t>(maxy) - miny + 1) > m_SlotCount)
    {
        // The cell count is compared in 64 bits, because the product of two int spans can overflow
        // 32.
        for (int s = 0; s < m_SlotCount; ++s)
        {
            dtMeshTile* tile = &m_Tiles[s];
            if (tile->header && tile->header->x >= minx && tile->header->x <= maxx && tile->header->y >= miny &&
                tile->header->y <= maxy)
                collectTilePolysInBox(tile, center, extents, callback);
        }
        return kNavSuccess;
    }
    dtMeshTile* tiles[32];
    for (int y = miny; y <= maxy; ++y)
        for (int x = minx; x <= maxx; ++x)
        {
            const int count = tilesAt(x, y, tiles, 32);
            for (int i = 0; i < count; ++i)
                collectTilePolysInBox(tiles[i], center, extents, callback);
        }
    return kNavSuccess;
}

PolyRef dtNavMesh::findNearestPolyInTile(const dtMeshTile* tile, const float* center, const float* extents,
                                         float* nearestPt) const
{
    TileNearestQuery query(*this, center);
    collectTilePolysInBox(tile, center, extents, query);
    // nearestPt is left untouched when nothing was found, so callers test the returned reference
    // first.
    if (nearestPt && query.nearest())
        navCopy(nearestPt, query.nearestPt());
    return query.nearest();
}

// Takes the nearest point over the triangles that make up the surface. poly must point into the
// tile's polys, since its index is the pointer difference. On the detail path closest is not
// written when the polygon has no detail mesh or no triangles, so callers preset it.
void dtNavMesh::closestPointOnTilePoly(const dtMeshTile* tile, const NavPoly* poly, const float* pos,
                                       float* closest) const
{
    const uint32_t ip = static_cast<uint32_t>(poly - tile->polys);
    float best = kNavFloatMax;
    if (!(tile->header->flags & kTileFlagNoDetailMesh))
    {
        if (ip >= static_cast<uint32_t>(tile->header->detailMeshCount))
            return;
        const DetailMeshInfo& dm = tile->detailMeshes[ip];
        for (int j = 0; j < dm.triCount; ++j)
        {
            const DetailTriangle& t = tile->detailTris[dm.firstDetailTri + j];
            const float* v[3];
            // Indexes below vertCount name the polygon's own corners, the rest its extra detail
            // vertices: with 6 corners, index 8 is detail vertex firstDetailVert + 2.
            for (int k = 0; k < 3; ++k)
                v[k] = t.v[k] < poly->vertCount
                           ? &tile->verts[poly->verts[t.v[k]] * 3]
                           : &tile->detailVerts[(dm.firstDetailVert + t.v[k] - poly->vertCount) * 3];
            float pt[3];
            closestPointOnTriangle(pt, pos, v[0], v[1], v[2]);
            const float d = navDistSq(pos, pt);
            if (d < best)
            {
                navCopy(closest, pt);
                best = d;
            }
        }
        return;
    }
    navSet(closest, kNavFloatMax, kNavFloatMax, kNavFloatMax);
    // Without detail the polygon is split into a fan from corner 0: five corners give (0, 1, 2),
    // (0, 2, 3) and (0, 3, 4). Fewer than three give no triangle, and the far point set above
    // stays.
    const float* v0 = &tile->verts[poly->verts[0] * 3];
    for (int i = 1; i + 1 < poly->vertCount; ++i)
    {
        float pt[3];
        closestPointOnTriangle(pt, pos, v0, &tile->verts[poly->verts[i] * 3], &tile->verts[poly->verts[i + 1] * 3]);
        const float d = navDistSq(pos, pt);
        if (d < best)
        {
            navCopy(closest, pt);
            best = d;
        }
    }
}

NavStatus dtNavMesh::offMeshConnectionEnds(PolyRef prevRef, PolyRef polyRef, float* startPos, float* endPos) const
{
    const dtMeshTile* tile = nullptr;
    const NavPoly* poly = nullptr;
    // A run-time connection has no stored polygon behind its reference, so an index past the
    // stored ones is handed to the run-time lookup. Other references that do not resolve fail.
    if (NavFailed(resolveRef(polyRef, &tile, &poly)))
    {
        const dtMeshTile* owner = tileByRef(polyRef);
        if (owner && owner->header && polyIndexOf(polyRef) >= static_cast<uint32_t>(owner->header->polyCount))
            return getRunTimeOffMeshConnectionEndPoints(prevRef, polyRef, startPos, endPos);
        return kNavFailure;
    }
    if (poly->type() != kPolyTypeOffMeshConnection)
        return kNavFailure;
    int first = 0, second = 1;
    // The first link with edge 0 names the polygon at vertex 0. Coming from a different polygon
    // swaps the ends, even if that polygon is not linked to the connection. Without such a link
    // the stored order is kept.
    for (uint32_t i = poly->firstLink; i != kNullLink; i = tile->links[i].next)
        if (tile->links[i].edge == 0)
        {
            if (tile->links[i].ref != prevRef)
            {
                first = 1;
                second = 0;
            }
            break;
        }
    navCopy(startPos, &tile->verts[poly->verts[first] * 3]);
    navCopy(endPos, &tile->verts[poly->verts[second] * 3]);
    return kNavSuccess;
}
