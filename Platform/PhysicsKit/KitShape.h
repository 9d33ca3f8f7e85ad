#pragma once
// A collision shape of an actor. Created and destroyed with its actor (Scene::CreateActor,
// Scene::ReleaseActor); wheels are a subclass (KitWheelShape.h). User data is the caller's and is
// handed back unchanged in reports and hits.
#include <cstdint>

#include "Platform/PhysicsKit/KitTypes.h"

class btCollisionShape;
class btTransform;

namespace PhysicsKit
{
class Actor;
class CCDSkeleton;
struct RaycastHit;

class Shape
{
  public:
    Shape(Actor& actor, int type, btCollisionShape* collisionShape, int childIndex);
    virtual ~Shape();
    Shape(const Shape&) = delete;
    Shape& operator=(const Shape&) = delete;

    Actor& GetActor() const { return m_Actor; }
    int GetType() const { return m_Type; }
    // Index among the actor's shapes.
    int GetChildIndex() const { return m_ChildIndex; }
    void SetChildIndex(int index) { m_ChildIndex = index; }

    uint16_t GetGroup() const { return m_Group; }
    // Groups are 0..31; a change takes effect at the next simulate or query.
    void SetGroup(uint16_t group);
    uint32_t GetFlags() const { return m_Flags; }
    void SetFlags(uint32_t flags);
    bool IsTrigger() const { return (m_Flags & kShapeTriggerEnable) != 0; }
    uint16_t GetMaterialIndex() const { return m_MaterialIndex; }
    void SetMaterialIndex(uint16_t index) { m_MaterialIndex = index; }
    void* GetUserData() const { return m_UserData; }
    void SetUserData(void* userData) { m_UserData = userData; }
    // The swept stand-in of the shape for continuous collision, in the shape's frame; the SDK owns it
    // (Sdk::ReleaseCCDSkeleton), so whoever releases it first takes it off its shapes.
    CCDSkeleton* GetCCDSkeleton() const { return m_CCDSkeleton; }
    void SetCCDSkeleton(CCDSkeleton* skeleton) { m_CCDSkeleton = skeleton; }
    const Pose& GetLocalPose() const { return m_LocalPose; }
    void SetLocalPoseValue(const Pose& pose) { m_LocalPose = pose; }

    btCollisionShape* GetCollisionShape() const { return m_CollisionShape; }
    // The shape's frame in the world: its actor's pose times its local pose.
    Pose GetGlobalPose() const;
    btTransform GetWorldTransform() const;

    // World bounds and the closest ray hit of this shape alone (a unit direction, the hit's distance
    // along it). Both only read the shape and its actor's pose, so callers may run them on several
    // threads at once while nothing changes the scene.
    void GetWorldBounds(Vector3f& minimum, Vector3f& maximum) const;
    bool Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance, RaycastHit& hit) const;

  private:
    Actor& m_Actor;
    int m_Type;
    btCollisionShape* m_CollisionShape; // owned
    int m_ChildIndex;
    uint16_t m_Group = 0;
    uint32_t m_Flags = 0;
    uint16_t m_MaterialIndex = 0;
    void* m_UserData = nullptr;
    CCDSkeleton* m_CCDSkeleton = nullptr;
    Pose m_LocalPose;
};
} // namespace PhysicsKit
