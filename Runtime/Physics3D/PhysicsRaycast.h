#pragma once
// The ray-cast service of the physics module (IRaycast): closest hits in the main scene by layer
// mask. Callable from worker threads; its lock serialises the kit's queries. Created by the physics
// module's start-up and deleted by its shutdown.
#include "Runtime/Foundation/Threads/LightweightLock.h"
#include "Runtime/Objects/Managers/IRaycast.h"

class PhysicsRaycast : public IRaycast
{
  public:
    bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& hit) override;

  private:
    LightweightLock m_Lock;
};
