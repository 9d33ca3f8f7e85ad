#pragma once
// The cylinder that agents and obstacles fit to their game object's local bounds when they are reset,
// and the lossy scale their crowd records are scaled by.
#include "Runtime/Foundation/Math/Vector3f.h"

namespace Norvo
{
class GameObject;
}

struct NavigationFootprint
{
    float radius = 0.5f;
    float height = 2.0f;
    float top = 0.0f; // top of the bounds above the origin
};

// From the renderer's or mesh's local bounds; the defaults above when there are none.
NavigationFootprint FitNavigationFootprint(Norvo::GameObject* gameObject);
// (1, 1, 1) without a game object or transform.
Vector3f LossyScaleOf(const Norvo::GameObject* gameObject);
