/*
 * Gathers the wall segments around a position into a small list sorted from near to far.
 * CollectWalls asks the query for the polygons in range and for their segments, then hands the
 * ones that block the filter to InsertWall, which keeps the list ordered and bounded. The stored
 * centre tells where the list was collected.
 */
#include "Runtime/Navigation/Crowd/NearbyWalls.h"

#include <cstring>

#include "Runtime/Navigation/TileMesh/NavGeometry.h"
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"
#include "Runtime/Navigation/TileMesh/QueryFilter.h"

namespace
{
const int kWallNeighbourhoodPolys = 16;
const int kWallSegmentsPerPoly = 18;
const float kWallFarAway = 3.4028235e38f;
} // namespace

void dtNearbyWalls::ResetWalls()
{
    m_Count = 0;
    // No real position lies near this centre, so a distance check against it calls for a new
    // collection.
    navSet(m_Centre, kWallFarAway, kWallFarAway, kWallFarAway);
}

void dtNearbyWalls::InsertWall(float distance, const float* segment)
{
    int at = 0;
    if (m_Count == 0)
        at = 0;
    else if (distance >= m_Walls[m_Count - 1].distance)
    {
        if (m_Count >= kMaxNearbyWalls)
            return;
        at = m_Count;
    }
    else
    {
        at = 0;
        while (at < m_Count && distance > m_Walls[at].distance)
            ++at;
        // In a full list the last entry is not moved and so drops out: with 8 walls and at = 3,
        // slots 3 to 6 move to 4 to 7.
        const int moved = (m_Count < kMaxNearbyWalls ? m_Count : kMaxNearbyWalls - 1) - at;
        if (moved > 0)
            std::memmove(&m_Walls[at + 1], &m_Walls[at], sizeof(dtWallSegment) * moved);
    }
    navCopy(m_Walls[at].start, segment);
    navCopy(m_Walls[at].end, segment + 3);
    m_Walls[at].distance = distance;
    if (m_Count < kMaxNearbyWalls)
        ++m_Count;
}

void dtNearbyWalls::CollectWalls(PolyRef polygon, const float* position, float range, dtNavMeshQuery* query,
                                 const dtQueryFilter* filter)
{
    if (!polygon)
    {
        ResetWalls();
        return;
    }
    navCopy(m_Centre, position);
    PolyRef polys[kWallNeighbourhoodPolys];
    int polyCount = 0;
    query->collectLocalNeighbourhood(polygon, position, range, filter, polys, nullptr, &polyCount,
                                     kWallNeighbourhoodPolys);
    m_Count = 0;
    const float rangeSq = range * range;
    for (int i = 0; i < polyCount; ++i)
    {
        float segments[kWallSegmentsPerPoly * 6];
        PolyRef refs[kWallSegmentsPerPoly];
        int segmentCount = 0;
        query->collectWallSegments(polys[i], filter, segments, refs, &segmentCount, kWallSegmentsPerPoly);
        // A segment with ref 0 skips the filter test below and counts as a wall.
        for (int k = 0; k < segmentCount; ++k)
        {
            // A portal counts as a wall when the member may not enter the polygon behind it.
            if (refs[k] && (query->polygonFlags(refs[k]) & filter->includeMask))
                continue;
            const float* s = &segments[k * 6];
            float t = 0.0f;
            // Both sides are squared, so a range of 3 accepts d up to and including 9.
            const float d = segmentDistanceSq2D(position, s, s + 3, t);
            if (d <= rangeSq)
                InsertWall(d, s);
        }
    }
}
