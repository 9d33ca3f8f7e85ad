#pragma once
// A height provider for ground polygons that a query may hold in place of the tiles' detail meshes
// (the height mesh query of the navigation mesh asset implements it). Not owned by the query.
#include "Runtime/Navigation/TileMesh/NavStatus.h"

struct dtMeshTile;
struct NavPoly;

class dtHeightQuery
{
  public:
    virtual ~dtHeightQuery() {}
    // The surface height at pos on a ground polygon of tile.
    virtual NavStatus GetHeight(const dtMeshTile* tile, const NavPoly* poly, const float* pos, float* height) const = 0;
};
