#pragma once
// The three ways a corridor takes in polygons found by a surface move or a shortcut. Each works in
// place on path[0..count) with room for capacity entries and answers the new count; none writes past
// the capacity.
#include "Runtime/Navigation/TileMesh/NavStatus.h"

// After the position moved: the visited polygons, reversed, replace the path up to the last polygon
// the two share.
int MergePathStartMoved(PolyRef* path, int count, int capacity, const PolyRef* visited, int visitedCount);
// After the target moved: the visited polygons after the first shared one are appended behind it.
int MergePathEndMoved(PolyRef* path, int count, int capacity, const PolyRef* visited, int visitedCount);
// After a shortcut: the visited polygons before the shared one replace the path's start.
int MergePathStartShortcut(PolyRef* path, int count, int capacity, const PolyRef* visited, int visitedCount);
