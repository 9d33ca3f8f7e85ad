#pragma once
// Writes the polygon soup of a carved tile (after CompactVertices and BuildAdjacency) back into a tile
// block, taking what the soup does not hold (header values, detail data, off-mesh connections) from
// the baked tile it was loaded from. The soup's positions are relative to the tile centre; each soup
// polygon's tag is its source polygon's index in the baked tile.
#include "Runtime/Foundation/Math/Vector3f.h"

class PolygonSoup;
struct dtMeshTile;

const int kMaxCarvedTilePolygons = 4096;

// The new block (labelled navigation memory, the caller's until a mesh adopts it) and its size; null
// when nothing is written: more than 4096 polygons (reported, size untouched) or no memory (size 0).
unsigned char* WriteCarvedTile(int* blockSize, const PolygonSoup& soup, const dtMeshTile& baked,
                               const Vector3f& center);
