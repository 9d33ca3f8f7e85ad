#pragma once
// What the path search reads of a tile's ground polygons, laid out once when the tile enters the mesh: each
// polygon's outline by axis, each edge's run and squared length (as the closest point on the edge sums them)
// and whether the polygon is flat (outline and detail vertices at one height, so no detail triangle is walked
// for a point of its outline). Everything here comes from the tile block's polygons, vertices and detail
// meshes, which stay as they are while the tile is in the mesh; links are not kept here, so linking and
// unlinking need no rebuild. A tile that is replaced (carving, reloading) gets new records with its new block.
#include <cstdint>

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
