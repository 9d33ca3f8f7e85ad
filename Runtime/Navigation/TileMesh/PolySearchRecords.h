#pragma once
// What the path search reads of a tile's ground polygons, laid out once when the tile enters the mesh: each
// polygon's outline by axis, each edge's run and squared length (as the closest point on the edge sums them)
// and whether the polygon is flat (outline and detail vertices at one height, so no detail triangle is walked
// for a point of its outline). Everything here comes from the tile block's polygons, vertices and detail
// meshes, which stay as they are while the tile is in the mesh; links are not kept here, so linking and
// unlinking need no rebuild. A tile that is replaced (carving, reloading) gets new records with its new block.
#include <cstdint>

#include "Runtime/Navigation/TileMesh/NavGeometry.h"
#include "Runtime/Navigation/TileMesh/TileFormat.h"

struct dtMeshTile;

struct PolySearchRecord
{
    float x[kMaxPolyVerts], z[kMaxPolyVerts], y[kMaxPolyVerts];
    // Edge j runs from vertex j to the next one (the first after the last).
    float dx[kMaxPolyVerts], dz[kMaxPolyVerts], lengthSq[kMaxPolyVerts];
    uint8_t vertCount;
    bool flat;
    // False for connection polygons and for ground polygons that share a vertex with one (the mesh moves a
    // connection's vertices onto the ground it lands on): those are read from the tile block.
    bool usable;
};

// The records of the tile's polygons, by polygon index; null when the tile has none or memory ran out (the
// search then reads the tile block). Freed with freePolySearchRecords.
PolySearchRecord* buildPolySearchRecords(const dtMeshTile& tile);
void freePolySearchRecords(PolySearchRecord* records);

// The point of the outline nearest to pos in x and z (the first edge on ties), at the outline's height there;
// false, closest untouched, when pos lies inside the outline.
inline bool closestOnRecordOutline(const PolySearchRecord& r, const float* pos, float* closest)
{
    const int n = r.vertCount;
    bool inside = false;
    int imin = 0;
    float bestSq = 0.0f, bestT = 0.0f;
    for (int j = 0; j < n; ++j)
    {
        const int i = j + 1 < n ? j + 1 : 0;
        if (((pos[2] < r.z[i]) != (pos[2] < r.z[j])) &&
            pos[0] < (r.x[j] - r.x[i]) * (pos[2] - r.z[i]) / (r.z[j] - r.z[i]) + r.x[i])
            inside = !inside;
        const float dx = r.dx[j], dz = r.dz[j], lenSq = r.lengthSq[j];
        float t = 0.0f;
        if (lenSq > 0.0f)
            t = navClamp(((pos[0] - r.x[j]) * dx + (pos[2] - r.z[j]) * dz) / lenSq, 0.0f, 1.0f);
        const float ex = r.x[j] + dx * t - pos[0], ez = r.z[j] + dz * t - pos[2];
        const float sq = ex * ex + ez * ez;
        if (j == 0 || sq < bestSq)
        {
            bestSq = sq;
            bestT = t;
            imin = j;
        }
    }
    if (inside)
        return false;
    const int next = imin + 1 < n ? imin + 1 : 0;
    closest[0] = r.x[imin] + (r.x[next] - r.x[imin]) * bestT;
    closest[1] = r.y[imin] + (r.y[next] - r.y[imin]) * bestT;
    closest[2] = r.z[imin] + (r.z[next] - r.z[imin]) * bestT;
    return true;
}

// The portal of a link across edge link.edge (below vertCount) of a ground polygon to another ground polygon: the
// whole edge inside the tile, else the shared part the link's bounds give in 1/255 of the edge.
inline void recordEdgePortal(const PolySearchRecord& r, const NavLink& link, float* left, float* right)
{
    const int e = link.edge, next = e + 1 < r.vertCount ? e + 1 : 0;
    const float va[3] = {r.x[e], r.y[e], r.z[e]}, vb[3] = {r.x[next], r.y[next], r.z[next]};
    if (link.side == kLinkNoSide || (link.bmin == 0 && link.bmax == 255))
    {
        navCopy(left, va);
        navCopy(right, vb);
        return;
    }
    const float s = 1.0f / 255.0f;
    const float tmin = link.bmin * s, tmax = link.bmax * s;
    navLerp(left, va, vb, tmin > 0.0f ? tmin : 0.0f);
    navLerp(right, va, vb, tmax < 1.0f ? tmax : 1.0f);
}
