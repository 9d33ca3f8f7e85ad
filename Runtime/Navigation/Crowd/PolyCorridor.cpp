/*
 * Keeps a polygon path whose first entry belongs to m_Pos and whose last belongs to m_Target, and
 * changes both ends in place. Moves walk along the mesh surface from one end and merge the
 * polygons they crossed into the path; the optimisers merge in a shorter start in the same way. A
 * failed surface walk clears the valid flag and leaves position, target and path as they were.
 * InitCorridor must come first, and the moves do nothing until ResetCorridor or SetCorridor has
 * given the path a polygon.
 */
#include "Runtime/Navigation/Crowd/PolyCorridor.h"

#include <cstring>

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Navigation/Crowd/PathMerge.h"
#include "Runtime/Navigation/TileMesh/NavGeometry.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"

namespace
{
const int kCorridorMaxVisited = 32;
// Limits both the polygons recorded by one surface move and how far corridorPolygonHolding looks
// along the path.
const int kCorridorMaxMoveVisited = 16;
const int kCorridorTopologyIterations = 8;
const int kCorridorTopologyRoom = 8;
} // namespace

// Without a mesh this is 0, and IsCorridorStale then reports stale for any stored stamp.
uint32_t dtPolyCorridor::meshStamp() const
{
    return m_Mesh ? m_Mesh->changeStamp() : 0;
}

bool dtPolyCorridor::InitCorridor(const dtNavMesh* mesh, int maxPath)
{
    FreeCorridor();
    // Room for at least one entry is requested even when maxPath is 0, so a null result means a
    // failed allocation and nothing else. m_MaxPath still keeps the value passed in.
    m_Path = static_cast<PolyRef*>(MallocWithLabel(sizeof(PolyRef) * (maxPath > 0 ? maxPath : 1), 16, kMemNavigation,
                                                   kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
    if (!m_Path)
        return false;
    m_Mesh = mesh;
    m_MaxPath = maxPath;
    m_PathCount = 0;
    m_Flags = kCorridorValid;
    m_ChangeStamp = meshStamp();
    return true;
}

void dtPolyCorridor::FreeCorridor()
{
    NORVO_FREE(kMemNavigation, m_Path);
    m_Path = nullptr;
    m_PathCount = 0;
    m_MaxPath = 0;
}

void dtPolyCorridor::ResetCorridor(PolyRef polygon, const float* point)
{
    navCopy(m_Pos, point);
    navCopy(m_Target, point);
    if (m_MaxPath > 0)
    {
        m_Path[0] = polygon;
        m_PathCount = 1;
    }
    // Assigning the whole byte also drops the partial flag of the previous path.
    m_Flags = kCorridorValid;
    m_ChangeStamp = meshStamp();
}

// Leaves the position and the change stamp alone; a stamp recorded with the search goes in through
// SetChangeStamp. A path longer than the buffer loses its tail, and n of 0 or less empties the
// corridor and clears the valid flag.
void dtPolyCorridor::SetCorridor(const float* target, const dtNavMeshQuery* query, const PolyRef* polygons, int n,
                                 bool partial)
{
    navCopy(m_Target, target);
    if (n > m_MaxPath)
        n = m_MaxPath;
    // memmove allows the source to overlap the corridor's own buffer.
    if (n > 0)
        std::memmove(m_Path, polygons, sizeof(PolyRef) * n);
    m_PathCount = n > 0 ? n : 0;
    m_Flags = static_cast<uint8_t>((n > 0 ? kCorridorValid : 0) | (partial ? kCorridorPartial : 0));
    float h = 0.0f;
    // Puts the target on the surface of the last polygon kept; if no height is found there, the
    // caller's height stays.
    if (n > 0 && query && NavSucceeded(query->polygonHeight(m_Path[n - 1], m_Target, &h)))
        m_Target[1] = h;
}

void dtPolyCorridor::CollapseToTarget()
{
    navCopy(m_Pos, m_Target);
    if (m_PathCount > 0)
    {
        m_Path[0] = m_Path[m_PathCount - 1];
        m_PathCount = 1;
    }
}

void dtPolyCorridor::MarkStale(bool stale)
{
    // Passing false adopts the mesh's current stamp, which declares the path good for the mesh as
    // it is now.
    m_ChangeStamp = stale ? 0 : meshStamp();
}

bool dtPolyCorridor::IsCorridorStale() const
{
    return m_ChangeStamp == 0 || m_ChangeStamp != meshStamp();
}

void dtPolyCorridor::setPosition(const float* p)
{
    navCopy(m_Pos, p);
}

NavStatus dtPolyCorridor::FindCorners(float* cornerPoints, uint8_t* cornerFlags, PolyRef* cornerPolys, int* count,
                                      int max, const dtNavMeshQuery* query) const
{
    *count = 0;
    int n = 0;
    const NavStatus status =
        query->buildStraightPath(m_Pos, m_Target, m_Path, m_PathCount, cornerPoints, cornerFlags, cornerPolys, &n, max);
    // Having no corners is reported through the count of 0, not through the status.
    if (n <= 0)
        return kNavSuccess;
    // Points the member already stands on are no corners, unless a connection starts there.
    int first = 0;
    // The limit is a squared distance, so points within 0.01 units in the plane are dropped. If
    // three points come back and the first is underfoot, the other two move to the front of all
    // three arrays, which must stay in step.
    while (first < n && !(cornerFlags[first] & kStraightPathOffMeshConnection) &&
           navDistSq2D(&cornerPoints[first * 3], m_Pos) <= 0.0001f)
        ++first;
    if (first > 0)
    {
        n -= first;
        std::memmove(cornerPoints, cornerPoints + first * 3, sizeof(float) * 3 * n);
        std::memmove(cornerFlags, cornerFlags + first, n);
        std::memmove(cornerPolys, cornerPolys + first, sizeof(PolyRef) * n);
    }
    // Corners past a connection start can be reached only after crossing it, so the list ends with
    // that point.
    for (int i = 0; i < n; ++i)
        if (cornerFlags[i] & kStraightPathOffMeshConnection)
        {
            n = i + 1;
            break;
        }
    *count = n;
    return kNavSuccess | (status & kNavPartialResult);
}

void dtPolyCorridor::OptimizeVisibility(const float* next, const dtNavMeshQuery* query, const dtQueryFilter* filter)
{
    if (m_PathCount == 0)
        return;
    PolyRef visited[kCorridorMaxVisited];
    int visitedCount = 0;
    float t = 0.0f, hitPos[3], normal[3];
    query->castRay(m_Path[0], m_Pos, next, filter, &t, hitPos, normal, visited, &visitedCount, kCorridorMaxVisited);
    // A ray that stays in one polygon has nothing to shorten, and one stopped before 0.99 of the
    // way did not reach next. With path A B C D and visited A E D, the merge gives A E D.
    if (visitedCount >= 2 && t > 0.99f)
        m_PathCount = MergePathStartShortcut(m_Path, m_PathCount, m_MaxPath, visited, visitedCount);
}

bool dtPolyCorridor::OptimizeTopology(dtNavMeshQuery* query, const dtQueryFilter* filter)
{
    // A path of one or two polygons has nothing between its ends to replace.
    if (m_PathCount < 3)
        return false;
    NavStatus status = query->beginPathSearch(m_Path[0], m_Path[m_PathCount - 1], m_Pos, m_Target, filter);
    if (NavFailed(status))
        return false;
    status = query->continuePathSearch(kCorridorTopologyIterations, nullptr);
    if (!NavSucceeded(status))
        return false;
    PolyRef result[kCorridorTopologyRoom];
    int count = 0;
    status = query->finishPathSearchPartial(m_Path, m_PathCount, result, &count, kCorridorTopologyRoom);
    if (!NavSucceeded(status) || count < 1)
        return false;
    // Up to this point each early return leaves the path untouched.
    m_PathCount = MergePathStartShortcut(m_Path, m_PathCount, m_MaxPath, result, count);
    return true;
}

bool dtPolyCorridor::MoveOverConnection(PolyRef link, float* linkStart, float* linkEnd, const dtNavMeshQuery* query)
{
    int index = -1;
    for (int i = 0; i < m_PathCount; ++i)
        if (m_Path[i] == link)
        {
            index = i;
            break;
        }
    if (index < 0)
        return false;
    const PolyRef prev = index > 0 ? m_Path[index - 1] : 0;
    const dtNavMesh* mesh = query ? query->navMesh() : m_Mesh;
    // The ends are resolved before the path is cut, so a failure here leaves the corridor as it
    // was.
    if (!mesh || NavFailed(mesh->offMeshConnectionEnds(prev, link, linkStart, linkEnd)))
        return false;
    if (index > 0)
    {
        // The link goes together with everything before it: in A B L C the link has index 2, three
        // entries are dropped and C becomes the start.
        const int drop = index + 1;
        m_PathCount -= drop;
        std::memmove(m_Path, m_Path + drop, sizeof(PolyRef) * m_PathCount);
    }
    navCopy(m_Pos, linkEnd);
    return true;
}

void dtPolyCorridor::MovePosition(const float* point, dtNavMeshQuery* query, const dtQueryFilter* filter)
{
    // A move of exactly zero in the plane skips the walk, so a change in height alone has no
    // effect.
    if (m_PathCount == 0 || navDistSq2D(m_Pos, point) == 0.0f)
        return;
    PolyRef visited[kCorridorMaxMoveVisited];
    int visitedCount = 0;
    float result[3];
    const NavStatus status = query->walkAlongSurface(m_Path[0], m_Pos, point, filter, result, visited, &visitedCount,
                                                     kCorridorMaxMoveVisited);
    if (!NavSucceeded(status))
    {
        SetValid(false);
        return;
    }
    // A positive index means that a later corridor polygon also holds the reached point, and the
    // path is cut to start there. Otherwise the merge decides: with path A B C, visited A B gives
    // B C, while visited A X gives X A B C.
    const int ahead = visitedCount > 0 ? corridorPolygonHolding(visited[visitedCount - 1], result, query) : -1;
    if (ahead > 0)
    {
        m_PathCount -= ahead;
        std::memmove(m_Path, m_Path + ahead, sizeof(PolyRef) * m_PathCount);
    }
    else
        m_PathCount = MergePathStartMoved(m_Path, m_PathCount, m_MaxPath, visited, visitedCount);
    float h = m_Pos[1];
    // Has to follow the cut or merge, because m_Path[0] is now the polygon under the new position.
    // If the lookup fails, the old height is kept.
    if (NavSucceeded(query->polygonHeight(m_Path[0], result, &h)))
        result[1] = h;
    else
        result[1] = m_Pos[1];
    navCopy(m_Pos, result);
}

int dtPolyCorridor::corridorPolygonHolding(PolyRef reached, const float* point, const dtNavMeshQuery* query) const
{
    // A point on the shared border of polygons (a corner of four cells) may be reached in a neighbour
    // off the corridor although a corridor polygon holds it too. Merging that neighbour in would put a
    // corner behind the member: it turns back, re-enters the corridor, walks on into the neighbour
    // again and never gets past the border.
    const int scan = m_PathCount < kCorridorMaxMoveVisited ? m_PathCount : kCorridorMaxMoveVisited;
    // When the reached polygon is on the corridor, the ordinary merge already trims the path to
    // it, so there is nothing to search for.
    for (int i = 0; i < scan; ++i)
        if (m_Path[i] == reached)
            return -1;
    float verts[kMaxPolyVerts * 3];
    for (int i = 1; i < scan; ++i)
    {
        const dtMeshTile* tile = nullptr;
        const NavPoly* poly = nullptr;
        // Connections and other polygons that are not ground are skipped, as are references that
        // no longer resolve.
        if (NavFailed(query->navMesh()->resolveRef(m_Path[i], &tile, &poly)) || poly->type() != kPolyTypeGround)
            continue;
        // copyPolygonVerts fills verts and returns their number; arguments are evaluated before
        // the call, so the test sees the filled array.
        if (pointInConvexPolygon(point, verts, copyPolygonVerts(tile, poly, verts)))
            return i;
    }
    return -1;
}

void dtPolyCorridor::MoveTargetPosition(const float* point, dtNavMeshQuery* query, const dtQueryFilter* filter)
{
    if (m_PathCount == 0)
        return;
    PolyRef visited[kCorridorMaxMoveVisited];
    int visitedCount = 0;
    float result[3];
    const NavStatus status = query->walkAlongSurface(m_Path[m_PathCount - 1], m_Target, point, filter, result, visited,
                                                     &visitedCount, kCorridorMaxMoveVisited);
    if (!NavSucceeded(status))
    {
        SetValid(false);
        return;
    }
    // Mirrors MovePosition at the other end. The height lookup below needs the merged path, whose
    // last polygon may differ from the one the walk began in.
    m_PathCount = MergePathEndMoved(m_Path, m_PathCount, m_MaxPath, visited, visitedCount);
    float h = m_Target[1];
    if (NavSucceeded(query->polygonHeight(m_Path[m_PathCount - 1], result, &h)))
        result[1] = h;
    else
        result[1] = m_Target[1];
    navCopy(m_Target, result);
}
