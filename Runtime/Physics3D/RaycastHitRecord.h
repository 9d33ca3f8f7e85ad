#pragma once
// One hit of a 3D query, as the physics manager answers it. The collider is a plain pointer valid
// only until the world changes: callers convert or copy a hit at once.
#include <cstdint>

#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Foundation/Math/Vector3f.h"

class Collider;

struct RaycastHitRecord
{
    Vector3f point;
    Vector3f normal;
    uint32_t faceID = 0;
    float distance = 0;
    Vector2f barycentric; // the kit's u, v of the hit triangle; (0, 0) for sweeps
    Collider* collider = nullptr;
};
