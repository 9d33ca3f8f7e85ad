#pragma once
#include "Runtime/Foundation/Math/Vector3f.h"

// n·p + d is the signed distance of point p; n has unit length.
struct CollisionPlane
{
    Vector3f normal;
    float distance;
};
