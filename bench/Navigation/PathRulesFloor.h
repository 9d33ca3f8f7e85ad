#pragma once
// The floor of the engine's path search: the same rules for search nodes and the same search (a node enters
// its polygon at the point of the portal nearest to its parent's position, 5 % of the portal's length from
// either end; the heuristic is the goal's distance to the polygon's closest point, scaled by 0.999; the open
// list a binary heap on the totals, equal totals ordered as the engine orders them), written apart from the
// engine over Detour's mesh, as fast as those rules allow on a mesh that does not change: every polygon's
// outline, flags and flatness and every link's portal points are laid out once per mesh, in the links' own
// order, and search nodes are found by polygon index instead of by hash. Ground polygons only.
//
//   PathRulesFloor* floor = CreatePathRulesFloor(nav, 2048);
//   int polys = SearchPathByRules(*floor, start, end, startPos, endPos, filter, path, 4096);
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

struct PathRulesFloor;

// Null when the mesh has no tiles.
PathRulesFloor* CreatePathRulesFloor(const dtNavMesh& nav, int maxNodes);
void DestroyPathRulesFloor(PathRulesFloor* floor);
// The polygon path from start to the goal, or to the reached polygon of the lowest heuristic; its length, 0
// when a reference is not on the mesh.
int SearchPathByRules(PathRulesFloor& floor, dtPolyRef start, dtPolyRef end, const float* startPos, const float* endPos,
                      const dtQueryFilter& filter, dtPolyRef* path, int maxPath);
// The search nodes the last search took.
int PathRulesFloorNodes(const PathRulesFloor& floor);
