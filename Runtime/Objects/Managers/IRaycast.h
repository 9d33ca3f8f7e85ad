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
    int rigidbodyInstanceID = 0; // the collider's attached rigid body, else the collider itself
};

// One segment of a batch cast; `userWord` is the caller's and is not read.
struct RaycastSegment
{
    uint32_t userWord = 0;
    Vector3f start;
    Vector3f end;
};

struct RaycastSegmentHit
{
    int segmentIndex = 0;
    Vector3f point;
    Vector3f normal;
    int colliderInstanceID = 0;
    int rigidbodyInstanceID = 0;
};

class IRaycast
{
  public:
    virtual ~IRaycast() {}
    // True when a collider on a layer of layerMask lies on the ray within maxDistance; hit is then
    // filled with the closest one. The direction is a unit vector.
    virtual bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& hit) = 0;
    // The nearest non-trigger hit of each segment, one entry per hit segment in segment order, into
    // `hits` (room for `count`); answers the entries written. Static shapes only when asked.
    virtual int BatchIntersect(const RaycastSegment* segments, int count, RaycastSegmentHit* hits, uint32_t layerMask,
                               bool staticOnly)
    {
        (void)segments, (void)count, (void)hits, (void)layerMask, (void)staticOnly;
        return 0;
    }
};
