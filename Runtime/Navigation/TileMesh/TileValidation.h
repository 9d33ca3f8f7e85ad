#pragma once
// Checks a tile block before the mesh adopts it. The mesh lays pointers over the block and follows
// its indices without further checks, so every count, index and skip that a lookup follows is
// checked here once: a block that passes cannot make the mesh read outside it.
#include "Runtime/Navigation/TileMesh/NavStatus.h"

// Magic first (failure + wrong magic), then version (failure + wrong version), then the layout
// (failure + invalid parameter): the size formula, vertex, neighbour and detail indices, tree
// skips, the off-mesh connection range and its polygons. data must be 4-byte aligned.
NavStatus ValidateTileData(const unsigned char* data, int dataSize);
