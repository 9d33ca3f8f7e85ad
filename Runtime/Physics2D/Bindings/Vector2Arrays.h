#pragma once
// Vector2[] across the boundary, shared by the collider bindings. Private to the 2D physics bindings.
#include <vector>

#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Mono/Embedding/ScriptingTypes.h"

// A new managed Vector2[] of exactly `count` elements.
ScriptingArray* Vector2ArrayToManaged(const Vector2f* points, size_t count);

inline ScriptingArray* Vector2ArrayToManaged(const std::vector<Vector2f>& points)
{
    return Vector2ArrayToManaged(points.data(), points.size());
}
