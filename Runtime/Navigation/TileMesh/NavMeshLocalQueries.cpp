// Nearest polygon, closest points and surface heights.
#include "Runtime/Navigation/TileMesh/HeightQuery.h"
#include "Runtime/Navigation/TileMesh/NavGeometry.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"
#include "Runtime/Navigation/TileMesh/PolySearchRecords.h"
#include "Runtime/Navigation/TileMesh/QueryFilter.h"

namespace
{
// Height of the fan (v0, vi-1, vi) of a polygon under pos.
NavStatus FanHeight(const dtMeshTile* tile, const NavPoly* poly, const float* pos, float* height)
{
    // Checked first because the height is the only result; the triangle loop would otherwise have
    // nowhere to write it.
    if (!height)
        return kNavFailure | kNavInvalidParam;
    const float* v0 = &tile->verts[poly->verts[0] * 3];
    // A polygon of four vertices is tried as triangles 0,1,2 and 0,2,3. With fewer than three
    // vertices the loop does not run and the call fails.
    for (int i = 2; i < poly->vertCount; ++i)
    {
        float h;
        if (heightOnTriangle(pos, v0, &tile->verts[poly->verts[i - 1] * 3], &tile->verts[poly->verts[i] * 3], h))
        {
            *height = h;
            return kNavSuccess;
        }
    }
    return kNavFailure;
}

// The point of the outline nearest to pos in 2-D, or pos itself inside.
void ClosestOnOutline(const float* verts, int nv, const float* pos, float* closest)
{
    float ed[kMaxPolyVerts], et[kMaxPolyVerts];
    // The call fills ed with the squared distance to each edge and et with the position along it,
    // and its true result means pos is inside. With no vertices there is no edge to choose, so pos
    // is returned too.
    if (nv == 0 || polyEdgeDistancesSq2D(pos, verts, nv, ed, et))
    {
        navCopy(closest, pos);
        return;
    }
    int imin = 0;
    for (int i = 1; i < nv; ++i)
        if (ed[i] < ed[imin])
            imin = i;
    // Edge i runs from vertex i to the next one, and the modulo closes the outline: in a polygon
    // of five, edge 4 ends at vertex 0.
    navLerp(closest, &verts[imin * 3], &verts[((imin + 1) % nv) * 3], et[imin]);
}
} // namespace

// The filtered nearest ground polygon over the tiles a box touches.
class NearestQuery : public dtQueryCallback
{
  public:
    // Filter and centre are kept as pointers and the query as a reference, so all three must
    // outlive this object.
    NearestQuery(const dtNavMeshQuery& query, const dtQueryFilter* filter, const float* center)
        : m_Query(query), m_Filter(filter), m_Center(center)
    {
    }
    void onPolygons(const dtMeshTile* tile, const PolyRef* refs, const NavPoly* const* polys, int count) override
    {
        for (int i = 0; i < count; ++i)
        {
            // One shared flag is enough to pass, so a polygon with no flags is never a candidate.
            if ((polys[i]->flags & m_Filter->includeMask) == 0)
                continue;
            float closest[3];
            m_Query.closestPointOnGroundPolygon(tile, polys[i], refs[i], m_Center, closest);
            const float d = navDistSq(m_Center, closest);
            // The strict comparison keeps the first polygon found when two are equally near, so
            // the result then depends on the order of delivery.
            if (d < m_NearestDistSq)
            {
                m_NearestDistSq = d;
                m_NearestRef = refs[i];
                navCopy(m_NearestPt, closest);
            }
        }
    }
    PolyRef nearestRef() const { return m_NearestRef; }
    const float* nearestPt() const { return m_NearestPt; }

  private:
    const dtNavMeshQuery& m_Query;
    const dtQueryFilter* m_Filter;
    const float* m_Center;
    PolyRef m_NearestRef = 0;
    float m_NearestDistSq = kNavFloatMax;
    float m_NearestPt[3] = {0, 0, 0};
};

// Finding nothing is still a success: the reference is then 0 and the point (0, 0, 0), so callers
// have to test the reference before using the point.
NavStatus dtNavMeshQuery::findNearestPoly(const float* center, const float* extents, const dtQueryFilter* filter,
                                          PolyRef* nearestRef, float* nearestPt) const
{
    NearestQuery query(*this, filter, center);
    m_Nav->collectPolysInBox(center, extents, query);
    if (nearestRef)
        *nearestRef = query.nearestRef();
    if (nearestPt)
        navCopy(nearestPt, query.nearestPt());
    return kNavSuccess;
}

// Finds the nearest point in 2-D first and then looks up the surface height there. If no height is
// found, y stays as it was: interpolated along the outline edge, or that of pos when pos is
// inside.
void dtNavMeshQuery::closestPointOnGroundPolygon(const dtMeshTile* tile, const NavPoly* poly, PolyRef ref,
                                                 const float* pos, float* closest) const
{
    float verts[kMaxPolyVerts * 3];
    // The copy fills verts while the arguments are evaluated, so the outline is complete before
    // ClosestOnOutline reads it.
    ClosestOnOutline(verts, copyPolygonVerts(tile, poly, verts), pos, closest);
    float h;
    if (NavSucceeded(tilePolygonHeight(tile, poly, closest, &h)))
        closest[1] = h;
    else if ((tile->header->flags & kTileFlagNoDetailMesh) && NavSucceeded(FanHeight(tile, poly, closest, &h)))
        closest[1] = h;
    (void)ref;
}

// Gives the distance to the point closestPointOnGroundPolygon would find, but avoids the height
// lookup where the polygon is level. The poly must point into tile->polys, since its index is
// worked out from its address.
float dtNavMeshQuery::groundPolygonDistance(const dtMeshTile* tile, const NavPoly* poly, PolyRef ref,
                                            const float* pos) const
{
    const uint32_t ip = static_cast<uint32_t>(poly - tile->polys);
    // The prepared records hold only what the tile's own data says about level ground. A height
    // provider may answer differently, so they are passed over when one is set.
    if (!m_HeightQuery && tile->searchRecords && tile->searchRecords[ip].usable)
        return recordPolygonDistance(tile, poly, ref, tile->searchRecords[ip], pos);
    float verts[kMaxPolyVerts * 3], ed[kMaxPolyVerts], et[kMaxPolyVerts];
    float closest[3];
    // With a height provider nv stays 0, which leads straight into the full lookup below and
    // leaves verts unread.
    const int nv = m_HeightQuery ? 0 : copyPolygonVerts(tile, poly, verts);
    // Inside the outline, or with a height provider, the full answer.
    if (nv == 0 || polyEdgeDistancesSq2D(pos, verts, nv, ed, et))
    {
        closestPointOnGroundPolygon(tile, poly, ref, pos, closest);
        return navDist(pos, closest);
    }
    int imin = 0;
    for (int i = 1; i < nv; ++i)
        if (ed[i] < ed[imin])
            imin = i;
    navLerp(closest, &verts[imin * 3], &verts[(imin + 1 < nv ? imin + 1 : 0) * 3], et[imin]);
    // A point between two vertices of one height has that height, and so has every triangle over such a
    // polygon: the surface height at the outline point is the height it already has.
    bool flat = true;
    for (int i = 1; i < nv; ++i)
        flat &= verts[i * 3 + 1] == verts[1];
    // Detail vertices can rise above a level outline: with the outline at 2.0 and one detail
    // vertex at 2.3 the polygon is not flat and needs the lookup. The index check keeps polygons
    // without a detail entry from reading past the array.
    if (flat && ip < static_cast<uint32_t>(tile->header->detailMeshCount))
    {
        const DetailMeshInfo& dm = tile->detailMeshes[ip];
        for (int i = 0; i < dm.vertCount; ++i)
            flat &= tile->detailVerts[(dm.firstDetailVert + i) * 3 + 1] == verts[1];
    }
    float h;
    if (!flat)
    {
        if (NavSucceeded(tilePolygonHeight(tile, poly, closest, &h)))
            closest[1] = h;
        else if ((tile->header->flags & kTileFlagNoDetailMesh) && NavSucceeded(FanHeight(tile, poly, closest, &h)))
            closest[1] = h;
    }
    return navDist(pos, closest);
}

// groundPolygonDistance comes here only without a height provider and with a usable record. Keep
// the height steps of both in agreement, or the distance would depend on whether a tile has
// records.
float dtNavMeshQuery::recordPolygonDistance(const dtMeshTile* tile, const NavPoly* poly, PolyRef ref,
                                            const PolySearchRecord& r, const float* pos) const
{
    // The same sums as the outline walk above, on the outline and edge runs laid out when the tile came in.
    float closest[3];
    // A false result leaves no outline point to use, so the full lookup takes over.
    if (!closestOnRecordOutline(r, pos, closest))
    {
        closestPointOnGroundPolygon(tile, poly, ref, pos, closest);
        return navDist(pos, closest);
    }
    if (!r.flat)
    {
        float h;
        if (NavSucceeded(tilePolygonHeight(tile, poly, closest, &h)))
            closest[1] = h;
        else if ((tile->header->flags & kTileFlagNoDetailMesh) && NavSucceeded(FanHeight(tile, poly, closest, &h)))
            closest[1] = h;
    }
    return navDist(pos, closest);
}

NavStatus dtNavMeshQuery::closestPointOnPolygon(PolyRef ref, const float* pos, float* closest) const
{
    const dtMeshTile* tile = nullptr;
    const NavPoly* poly = nullptr;
    if (NavFailed(m_Nav->resolveRef(ref, &tile, &poly)))
        return kNavFailure | kNavInvalidParam;
    // A connection has no surface, so the answer is one of its two end points, not a point between
    // them. At equal distance the second end is taken.
    if (poly->type() == kPolyTypeOffMeshConnection)
    {
        const float* v0 = &tile->verts[poly->verts[0] * 3];
        const float* v1 = &tile->verts[poly->verts[1] * 3];
        navCopy(closest, navDistSq(pos, v0) < navDistSq(pos, v1) ? v0 : v1);
        return kNavSuccess;
    }
    closestPointOnGroundPolygon(tile, poly, ref, pos, closest);
    return kNavSuccess;
}

// A position inside the polygon comes back unchanged, and no surface height is looked up: outside,
// y is that of the outline edge.
NavStatus dtNavMeshQuery::closestPointOnPolygonBoundary(PolyRef ref, const float* pos, float* closest) const
{
    const dtMeshTile* tile = nullptr;
    const NavPoly* poly = nullptr;
    if (NavFailed(m_Nav->resolveRef(ref, &tile, &poly)))
        return kNavFailure | kNavInvalidParam;
    float verts[kMaxPolyVerts * 3];
    ClosestOnOutline(verts, copyPolygonVerts(tile, poly, verts), pos, closest);
    return kNavSuccess;
}

// Sources are tried in a fixed order: a connection's own ends, the height provider, then the
// detail triangles. A provider's answer is final, even a failure.
NavStatus dtNavMeshQuery::tilePolygonHeight(const dtMeshTile* tile, const NavPoly* poly, const float* pos,
                                            float* height) const
{
    if (poly->type() == kPolyTypeOffMeshConnection)
    {
        const float* v0 = &tile->verts[poly->verts[0] * 3];
        const float* v1 = &tile->verts[poly->verts[1] * 3];
        const float d0 = navDist(pos, v0), d1 = navDist(pos, v1);
        const float sum = d0 + d1;
        // The height is weighted by the distances to both ends: with ends at 1 and 3 and distances
        // 1 and 3, it is 1 + 2 * 1 / 4 = 1.5. A sum of zero means pos lies on both ends, and
        // dividing by it would give NaN.
        if (height)
            *height = sum > 0.0f ? v0[1] + (v1[1] - v0[1]) * d0 / sum : v0[1];
        return kNavSuccess;
    }
    if (m_HeightQuery)
        return m_HeightQuery->GetHeight(tile, poly, pos, height);
    // Callers that want a height here anyway test the same flag and fall back to FanHeight.
    if (tile->header->flags & kTileFlagNoDetailMesh)
        return kNavFailure;
    const uint32_t ip = static_cast<uint32_t>(poly - tile->polys);
    if (ip >= static_cast<uint32_t>(tile->header->detailMeshCount) || tile->detailMeshes[ip].triCount == 0)
        return kNavFailure | kNavInvalidParam;
    const DetailMeshInfo& dm = tile->detailMeshes[ip];
    for (int j = 0; j < dm.triCount; ++j)
    {
        const DetailTriangle& t = tile->detailTris[dm.firstDetailTri + j];
        const float* v[3];
        // Indices below vertCount name the polygon's own vertices, the rest count on into its
        // detail vertices. With vertCount 5 and firstDetailVert 40, index 6 is detail vertex 41.
        for (int k = 0; k < 3; ++k)
            v[k] = t.v[k] < poly->vertCount ? &tile->verts[poly->verts[t.v[k]] * 3]
                                            : &tile->detailVerts[(dm.firstDetailVert + t.v[k] - poly->vertCount) * 3];
        float h;
        if (heightOnTriangle(pos, v[0], v[1], v[2], h))
        {
            if (height)
                *height = h;
            return kNavSuccess;
        }
    }
    return kNavFailure | kNavInvalidParam;
}

// Unlike closestPointOnGroundPolygon this has no fallback to the fan, so without a height provider
// a ground polygon in a tile flagged kTileFlagNoDetailMesh gives a failure.
NavStatus dtNavMeshQuery::polygonHeight(PolyRef ref, const float* pos, float* height) const
{
    const dtMeshTile* tile = nullptr;
    const NavPoly* poly = nullptr;
    if (NavFailed(m_Nav->resolveRef(ref, &tile, &poly)))
        return kNavFailure | kNavInvalidParam;
    return tilePolygonHeight(tile, poly, pos, height);
}
