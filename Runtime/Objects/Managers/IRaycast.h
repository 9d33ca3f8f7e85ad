#pragma once
// Ray casts from native code into the 3D physics world, published by the physics module
// (SetIRaycast at its start-up, null again at its clean-up). Callers that work without physics test
// GetIRaycast() for null. Main thread unless the implementation says otherwise.
#include <cstdint>

#include "Runtime/Foundation/Math/Ray.h"

struct RaycastHit
{
    Vector3f point;
    Vector3f normal;
    float distance = 0;
    int colliderInstanceID = 0;
};

class IRaycast
{
  public:
    virtual ~IRaycast() {}
    // True when a collider on a layer of layerMask lies on the ray within maxDistance; hit is then
    // filled with the closest one. The direction is a unit vector.
    virtual bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& hit) = 0;
};
