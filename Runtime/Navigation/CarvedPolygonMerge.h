#pragma once
// Joining two convex pieces of a carved polygon across their first shared edge (carving's merge step):
// only when both ends of that edge stay strictly convex, the result has at most 6 vertices and turns
// by more than 0.01 at every vertex, so that near-straight corners are never made. Coordinates are
// compared exactly, as welding leaves them.
#include <vector>

#include "Runtime/Foundation/Math/Vector3f.h"

// False, leaving `merged` alone, when the pieces do not join.
bool MergeCarvePieces(const std::vector<Vector3f>& a, const std::vector<Vector3f>& b, std::vector<Vector3f>& merged);
