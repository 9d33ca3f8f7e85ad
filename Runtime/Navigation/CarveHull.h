#pragma once
// The hull that carving cuts for one obstacle box, relative to the tile centre: the six faces grown by
// the agent (its radius in x and z, its height below), and, for each world axis no box axis lies
// within 10 degrees of, two bevel planes at the box's bounds grown the same way.
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Navigation/PolygonSoup.h"

class MinMaxAABB;

// False (no hull) when a box axis is degenerate (squared length below 1e-8).
bool BuildCarveHull(const Matrix4x4f& shape, const Vector3f& extents, const MinMaxAABB& bounds,
                    const Vector3f& tileCenter, float agentRadius, float agentHeight, Hull& hull);
