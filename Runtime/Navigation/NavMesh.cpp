/*
 * Turns a baked tile blob into a run-time mesh with a query over it, and answers path, ray,
 * nearest-point and edge questions through that query. Create builds both after a load, and
 * Cleanup takes them down before each rebuild and on destruction. The point questions first snap
 * their input to a polygon with findNearestPoly, and a polygon reference still 0 afterwards means
 * nothing was found. Path finding has two steps: CalculatePolygonPath fills a record, then
 * CalculatePathCorners turns that record into corner points.
 */
#include "Runtime/Navigation/NavMesh.h"

#include <cmath>
#include <cstring>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Navigation/HeightMeshQuery.h"
#include "Runtime/Navigation/NavMeshLayers.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"
#include "Runtime/Navigation/TileMesh/QueryFilter.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"

NORVO_IMPLEMENT_OBJECT_CLASS(NavMesh)

namespace
{
const int kAssetQueryNodes = 2048;
// The budget of one continuePathSearch call. CalculatePolygonPath does not call it again, so a
// search has to finish within this.
const int kPathIterations = 65535;
// Heights are searched from this far above a point, in walkable climbs.
const float kHeightOffsetScale = 1.05f;

bool IsFinite(const Vector3f& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float Distance(const Vector3f& a, const Vector3f& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
} // namespace

template <class TransferFunction> void HeightmapData::Transfer(TransferFunction& transfer)
{
    TRANSFER(position);
    TRANSFER(terrainData);
}

void InvalidateNavMeshHit(NavMeshHit& hit)
{
    hit.position = Vector3f(INFINITY, INFINITY, INFINITY);
    hit.normal = Vector3f(0, 0, 0);
    hit.distance = INFINITY;
    hit.mask = 0;
    hit.hit = 0;
}

// The unit extents hold until Create reads real ones from a tile.
NavMesh::NavMesh(MemLabel label) : NamedObject(label), m_QueryExtents(1, 1, 1) {}

NavMesh::~NavMesh()
{
    Cleanup();
}

template <class TransferFunction> void NavMesh::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_MeshData);
    // The blob before this is a run of bytes of arbitrary length, so the stream is aligned before
    // the next field. Moving or dropping this changes the stored layout.
    transfer.Align();
    TRANSFER(m_Heightmaps);
}

NORVO_IMPLEMENT_TRANSFER(NavMesh)

void NavMesh::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    Create();
    // A scene's settings may finish loading before the asset they name: rebuilding dropped the crowd
    // they had started on it, so the new mesh goes to the manager again.
    NavMeshSettings* settings = GetNavMeshSettings();
    NavMeshManager* manager = GetNavMeshManager();
    // Create leaves m_NavMesh null for an empty or unusable blob, and then the manager gets
    // nothing.
    if (m_NavMesh && settings && settings->GetNavMeshAsset() == this && manager)
        manager->LoadNavMesh(m_NavMesh, m_HeightQuery);
}

// The order matters: the manager hears of it while the mesh still exists, the query goes before
// the mesh it was created on, and the height query goes after the query that was given it.
// Clearing the pointers lets Create and the destructor call this again without a double free.
void NavMesh::Cleanup()
{
    if (m_NavMesh)
        if (NavMeshManager* manager = GetNavMeshManager())
            manager->NotifyNavMeshDestroyed(m_NavMesh);
    destroyNavMeshQuery(m_Query);
    destroyNavMesh(m_NavMesh);
    NORVO_DELETE(m_HeightQuery, kMemNavigation);
    m_Query = nullptr;
    m_NavMesh = nullptr;
    m_HeightQuery = nullptr;
}

void NavMesh::Create()
{
    Cleanup();
    if (m_MeshData.empty())
        return;
    m_NavMesh = createNavMesh();
    if (!m_NavMesh || NavFailed(m_NavMesh->initFromTileSet(m_MeshData.data(), static_cast<int>(m_MeshData.size()))))
    {
        NORVO_ERROR_OBJECT("Creating NavMesh failed", GetInstanceID());
        Cleanup();
        return;
    }
    // A blob can load correctly and still hold no tiles. That is not an error, so nothing is
    // logged.
    if (m_NavMesh->tileCount() == 0)
    {
        Cleanup();
        return;
    }
    m_Query = createNavMeshQuery(m_NavMesh, kAssetQueryNodes);
    if (!m_Query)
    {
        NORVO_ERROR_OBJECT("Creating NavMesh failed", GetInstanceID());
        Cleanup();
        return;
    }
    // Only slot 0 decides the extents and whether heights need the height query.
    const TileHeader* first = m_NavMesh->slotCount() > 0 ? m_NavMesh->tileSlot(0)->header : nullptr;
    // With slot 0 empty the mesh and query stay usable, but without a height query even if
    // terrains are listed. The extents are set again because an earlier Create may have left other
    // values.
    if (!first)
    {
        m_QueryExtents = Vector3f(1, 1, 1);
        return;
    }
    // The search reaches one agent radius sideways and one agent height vertically: radius 0.5 and
    // height 2 give (0.5, 2, 0.5).
    m_QueryExtents = Vector3f(first->agentRadius, first->agentHeight, first->agentRadius);
    if ((first->flags & kTileFlagNoDetailMesh) || !m_Heightmaps.empty())
    {
        m_HeightQuery = NORVO_NEW(HeightMeshQuery, kMemNavigation);
        // The query gets the address of the member vector, not of a temporary. A climb of 0.4
        // gives a height offset of 0.42.
        m_HeightQuery->Bind(&m_Heightmaps, first->agentClimb * kHeightOffsetScale);
        m_Query->setHeightQuery(m_HeightQuery);
    }
}

int NavMesh::CalculatePolygonPath(NavMeshPath& path, const Vector3f& source, const Vector3f& target,
                                  const dtQueryFilter& filter)
{
    if (!m_Query || !IsFinite(source) || !IsFinite(target))
        return 0;
    // Vector3f is handed to the query as three consecutive floats starting at x, here and in the
    // calls below.
    const float* extents = &m_QueryExtents.x;
    PolyRef targetRef = 0, sourceRef = 0;
    Vector3f targetPos, sourcePos;
    m_Query->findNearestPoly(&target.x, extents, &filter, &targetRef, &targetPos.x);
    m_Query->findNearestPoly(&source.x, extents, &filter, &sourceRef, &sourcePos.x);
    // The record has not been written yet, so the caller's previous path is still in it after this
    // return.
    if (!targetRef || !sourceRef)
        return 0;

    // The layers' costs always decide; the include mask stays the caller's.
    dtQueryFilter layered = filter;
    if (const NavMeshLayers* layers = GetNavMeshLayers())
        for (int i = 0; i < NavMeshLayers::kLayerCount; ++i)
            layered.areaCost[i] = layers->GetLayer(i).cost;

    // Each phase runs only if the one before did not fail. A failure leaves its status for the
    // checks below.
    int count = 0;
    NavStatus status = m_Query->beginPathSearch(sourceRef, targetRef, &sourcePos.x, &targetPos.x, &layered);
    if (!NavFailed(status))
        status = m_Query->continuePathSearch(kPathIterations, nullptr);
    if (!NavFailed(status))
        status = m_Query->finishPathSearch(path.polygons, &count, NavMeshPath::kMaxPolygons);
    // Polygon references belong to one state of the mesh, so the stamp of that state is stored
    // with them.
    path.changeStamp = static_cast<int32_t>(m_NavMesh->changeStamp());
    path.polygonCount = NavFailed(status) ? 0 : count;
    path.sourcePosition = sourcePos;
    path.targetPosition = targetPos;
    if (NavFailed(status) || count == 0)
    {
        path.status = 2;
        return 0;
    }
    // The status is a set of bits, so a partial result is also a success and has to be tested by
    // its own bit.
    if (!(status & kNavPartialResult))
    {
        path.status = 0;
        return count;
    }
    // A partial path stops short of the target's polygon. The end point is therefore moved from
    // the target to the nearest point on the last polygon reached, so that the corners end on the
    // path.
    if (NavFailed(m_Query->closestPointOnPolygon(path.polygons[count - 1], &targetPos.x, &path.targetPosition.x)))
    {
        path.status = 2;
        return 0;
    }
    path.status = 1;
    return count;
}

int NavMesh::CalculatePathCorners(Vector3f* corners, int maxCorners, const NavMeshPath& path) const
{
    if (!m_Query)
        return 0;
    int count = 0;
    const NavStatus status =
        m_Query->buildStraightPath(&path.sourcePosition.x, &path.targetPosition.x, path.polygons, path.polygonCount,
                                   &corners[0].x, nullptr, nullptr, &count, maxCorners);
    // The comparison is exact: a status with a further detail bit beside success gives 0, not the
    // corners written so far. The caller's array must have room for maxCorners points.
    return status == kNavSuccess ? count : 0;
}

// True means the ray was blocked. False covers both a clear ray and a failure, and the infinite
// position in the hit tells the failure apart.
bool NavMesh::Raycast(NavMeshHit& hit, const Vector3f& source, const Vector3f& target,
                      const dtQueryFilter& filter) const
{
    PolyRef ref = 0;
    Vector3f start;
    if (m_Query)
        m_Query->findNearestPoly(&source.x, &m_QueryExtents.x, &filter, &ref, &start.x);
    if (!ref)
    {
        InvalidateNavMeshHit(hit);
        return false;
    }
    float t = 0.0f, height = 0.0f;
    uint32_t mask = 0;
    Vector3f normal;
    if (NavFailed(m_Query->castRayWithCost(ref, &start.x, &target.x, &filter, &t, &normal.x, &mask, nullptr, &height)))
    {
        InvalidateNavMeshHit(hit);
        return false;
    }
    hit.mask = static_cast<int32_t>(mask);
    // t is the fraction of the way from the snapped start to the target. From x = 0 to x = 10, t =
    // 0.25 puts the hit at x = 2.5; a t of 1 or more means the target was reached.
    if (t < 1.0f)
    {
        hit.hit = 1;
        hit.position = Vector3f(start.x + (target.x - start.x) * t, start.y + (target.y - start.y) * t,
                                start.z + (target.z - start.z) * t);
    }
    else
    {
        hit.hit = 0;
        hit.position = target;
    }
    // The straight line between the end points can run above or below the surface, so the height
    // from the ray cast replaces its y.
    hit.position.y = height;
    // Measured from the caller's source, not from the snapped start, so it includes the snapping
    // offset.
    hit.distance = Distance(hit.position, source);
    hit.normal = normal;
    return hit.hit != 0;
}

bool NavMesh::SamplePosition(NavMeshHit& hit, const Vector3f& position, const dtQueryFilter& filter,
                             float maxDistance) const
{
    // A distance that is no number would let every point pass.
    if (m_Query && !std::isnan(maxDistance))
    {
        // The search volume is a box, whose corners lie further away than maxDistance: about 1.73
        // for a distance of 1. The test on d below cuts it down to a sphere, and a point at
        // exactly maxDistance still passes.
        const float extents[] = {maxDistance, maxDistance, maxDistance};
        PolyRef ref = 0;
        Vector3f nearest;
        m_Query->findNearestPoly(&position.x, extents, &filter, &ref, &nearest.x);
        const float d = Distance(position, nearest);
        if (ref && !(d > maxDistance))
        {
            hit.hit = 1;
            hit.position = nearest;
            hit.distance = d;
            hit.normal = Vector3f(0, 0, 0);
            hit.mask = static_cast<int32_t>(m_Query->polygonFlags(ref));
            return true;
        }
    }
    InvalidateNavMeshHit(hit);
    return false;
}

bool NavMesh::DistanceToEdge(NavMeshHit& hit, const Vector3f& position, const dtQueryFilter& filter) const
{
    PolyRef ref = 0;
    Vector3f nearest;
    if (m_Query)
        m_Query->findNearestPoly(&position.x, &m_QueryExtents.x, &filter, &ref, &nearest.x);
    uint32_t mask = 0;
    // The normal and position go straight into the caller's hit, so a failed call may leave them
    // half written. The reset below covers that case.
    if (ref && NavSucceeded(m_Query->findClosestEdge(ref, &nearest.x, &filter, &mask, &hit.normal.x, &hit.position.x)))
    {
        hit.mask = static_cast<int32_t>(mask);
        hit.distance = Distance(hit.position, position);
        hit.hit = 1;
        return true;
    }
    InvalidateNavMeshHit(hit);
    return false;
}

void NavMesh::Triangulate(NavMeshTriangulation& triangulation) const
{
    triangulation.indices.clear();
    triangulation.vertices.clear();
    if (!m_NavMesh || !m_Query)
        return;
    // Every slot: a tile set with empty records before a tile puts that tile past slot tileCount - 1.
    for (int s = 0; s < m_NavMesh->slotCount(); ++s)
    {
        const dtMeshTile* tile = m_NavMesh->tileSlot(s);
        if (!tile->header)
            continue;
        // A polygon's reference is the tile's reference with the polygon index in its low bits,
        // which is why OR with i is enough below.
        const PolyRef base = m_NavMesh->tileRefOf(tile);
        for (int i = 0; i < tile->header->polyCount; ++i)
        {
            const NavPoly& poly = tile->polys[i];
            // Two vertices span no triangle.
            if (poly.vertCount <= 2)
                continue;
            // Vertices are not shared between polygons. Each polygon appends its own, and its
            // indices count from here.
            const int first = static_cast<int>(triangulation.vertices.size());
            for (int k = 0; k < poly.vertCount; ++k)
            {
                const float* v = &tile->verts[poly.verts[k] * 3];
                Vector3f vertex(v[0], v[1], v[2]);
                // A vertex whose height query fails keeps its own height.
                float h = vertex.y;
                if (NavSucceeded(m_Query->polygonHeight(base | static_cast<uint32_t>(i), v, &h)))
                    vertex.y = h;
                triangulation.vertices.push_back(vertex);
            }
            // A fan around the polygon's first vertex: five vertices give (0,1,2), (0,2,3) and
            // (0,3,4), each offset by first.
            for (int k = 2; k < poly.vertCount; ++k)
            {
                triangulation.indices.push_back(first);
                triangulation.indices.push_back(first + k - 1);
                triangulation.indices.push_back(first + k);
                triangulation.areas.push_back(poly.area());
            }
        }
    }
}
