#pragma once
// The floor of the engine's path search: the same rules for search nodes and the same search (a node enters
// its polygon at the point of the portal nearest to its parent's position, 5 % of the portal's length from
// either end; the heuristic is the goal's distance to the polygon's closest point, scaled by 0.999; the open
// list a binary heap on the totals, equal totals ordered as the engine orders them), written apart from the
// engine over Detour's mesh, as fast as those rules allow on a mesh that does not change: every polygon's
// outline, flags and flatness and every link's portal points are laid out once per mesh, in the links' own
// order, and search nodes are found by polygon index instead of by hash. It checks what the engine's search
// checks of a mesh that may change between slices (the start, the goal, each node taken and its parent still
// on their tiles). Ground polygons only.
//
//   PathRulesFloor* floor = CreatePathRulesFloor(nav, 2048);
//   int polys = SearchPathByRules(*floor, start, end, startPos, endPos, filter, path, 4096);
//   int corners = StraightPathByRules(*floor, startPos, endPos, path, polys, points, 256);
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
// The corners of the straight path through a polygon path of SearchPathByRules (the funnel over its portals, each
// taken from the links' laid-out portals), x, y and z each; their count, 0 when two polygons of the path share no
// link.
int StraightPathByRules(const PathRulesFloor& floor, const float* startPos, const float* endPos, const dtPolyRef* path,
                        int pathSize, float* corners, int maxCorners);
// The search nodes the last search took.
int PathRulesFloorNodes(const PathRulesFloor& floor);
