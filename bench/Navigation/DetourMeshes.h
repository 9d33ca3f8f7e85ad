#pragma once
// The meshes the navigation benchmarks set against Detour: the courtyard scene's bake, a 40 x 40 m yard
// of pillars baked the same way, and the same polygons handed to Detour.
#include <vector>

#include "DetourSide.h"

class dtNavMesh;

// A tile-set block ("MSET") baked from the walkable boxes, or empty with the reason printed.
std::vector<unsigned char> BakeCourtyard();
std::vector<unsigned char> BakePillarYard();

// Detour's mesh of the engine mesh's polygons, loaded from `tileSet` (its block); null on failure.
void* CreateDetourCopy(const DetourSide& detour, const dtNavMesh& mesh, const unsigned char* tileSet, int maxNodes);
