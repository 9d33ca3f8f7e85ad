#pragma once
// The ray-cast service of the physics module (IRaycast): closest hits and batches of segment casts in
// the main scene by layer mask. Callable from worker threads; its lock serialises the kit's queries. Created by the
// physics module's start-up and deleted by its shutdown.
#include "Runtime/Foundation/Threads/LightweightLock.h"
#include "Runtime/Objects/Managers/IRaycast.h"

class PhysicsRaycast : public IRaycast
{
  public:
    bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& hit) override;
    // One broad query over all segments' bounds (at most kMaxBatchShapes shapes) with the shapes'
    // poses read once, under the lock, then per-shape casts: boxes from those copies, other shapes
    // each under the lock. Run batches only while the main scene is neither simulated nor changed.
    int BatchIntersect(const RaycastSegment* segments, int count, RaycastSegmentHit* hits, uint32_t layerMask,
                       bool staticOnly) override;

    static const int kMaxBatchShapes = 256;

  private:
    LightweightLock m_Lock;
};
