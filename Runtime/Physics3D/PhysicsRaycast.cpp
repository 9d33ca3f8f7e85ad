#include "Runtime/Physics3D/PhysicsRaycast.h"

#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitShape.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Physics3D/PhysicsWorld.h"

bool PhysicsRaycast::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& hit)
{
    PhysicsKit::Scene* scene = GetMainScene();
    if (!scene)
        return false;
    PhysicsKit::RaycastHit kitHit;
    m_Lock.Lock();
    PhysicsKit::Shape* shape = scene->RaycastClosestShape(ray.m_Origin, ray.m_Direction, PhysicsKit::kQueryAllShapes,
                                                          kitHit, layerMask, maxDistance);
    m_Lock.Unlock();
    if (!shape)
        return false;
    hit.point = kitHit.point;
    hit.normal = kitHit.normal;
    hit.distance = kitHit.distance;
    // A shape's user data is its collider.
    Object* collider = static_cast<Object*>(shape->GetUserData());
    hit.colliderInstanceID = collider ? collider->GetInstanceID() : 0;
    return true;
}
