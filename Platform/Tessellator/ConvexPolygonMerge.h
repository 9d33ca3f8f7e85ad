#pragma once
// Merges triangles that share an edge into convex polygons of at most `maxVertices` corners.
#include <vector>

// `points` holds (x, y) per vertex; `polygons` holds loops of vertex indices, all wound the same way.
// Two neighbours join when the joined loop stays convex and has at most maxVertices corners; straight
// corners are dropped at the end, and loops left without area with them.
void MergeIntoConvexPolygons(const std::vector<double>& points, std::vector<std::vector<int>>& polygons,
                             int maxVertices);
