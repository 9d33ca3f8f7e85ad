#pragma once
// One cast result of the 2D scene queries. Normal points from the hit collider toward the caster.
#include "Runtime/Foundation/Math/Vector2f.h"

class Collider2D;

struct RaycastHit2D
{
    Vector2f centroid;
    Vector2f point;
    Vector2f normal;
    float distance = 0.0f;
    float fraction = 0.0f;
    Collider2D* collider = nullptr;
};
