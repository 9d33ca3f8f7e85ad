#pragma once
// A rigid actor of a scene: static (no body) or dynamic, with its shapes. The scene creates and
// releases it; a dynamic actor also creates and releases shapes one by one (a compound of them), the
// others live as long as their actor. A dynamic actor's body holds its one shape itself while that
// shape sits exactly at the centre of mass (a compound of one costs Bullet a level of dispatch in
// every pair), and the compound otherwise; the compound lists the shapes in both cases. The actor's
// pose is its own frame; the body's centre of mass and inertia frame sit at the mass-local pose inside
// it. Main thread, never during a simulate call.
#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/PhysicsKit/KitTypes.h"

class btRigidBody;
class btCollisionShape;

namespace PhysicsKit
{
class Scene;
class Shape;
struct BodyDescription;
struct ShapeDescription;
struct SweepHit;

class Actor
{
  public:
    Actor(Scene& scene, bool dynamic);
    ~Actor();
    Actor(const Actor&) = delete;
    Actor& operator=(const Actor&) = delete;

    Scene& GetScene() const { return m_Scene; }
    bool IsDynamic() const { return m_Dynamic; }
    bool IsKinematic() const;
    void* GetUserData() const { return m_UserData; }
    void SetUserData(void* userData) { m_UserData = userData; }
    uint16_t GetGroup() const { return m_Group; }
    void SetGroup(uint16_t group) { m_Group = group; }

    int GetShapeCount() const { return static_cast<int>(m_Shapes.size()); }
    Shape& GetShape(int index) const { return *m_Shapes[static_cast<size_t>(index)]; }

    Vector3f GetGlobalPosition() const;
    Quaternionf GetGlobalOrientation() const;
    // Both at once, the same values as the two calls.
    Pose GetGlobalPose() const;
    void SetGlobalPose(const Pose& pose);
    // Zero for a static actor; setters do nothing on one.
    Vector3f GetLinearVelocity() const;
    void SetLinearVelocity(const Vector3f& velocity);
    Vector3f GetAngularVelocity() const;
    void SetAngularVelocity(const Vector3f& velocity);
    bool IsSleeping() const;
    // The body may fall asleep again after `seconds` of rest.
    void WakeUp(float seconds);
    void PutToSleep();
    int GetSolverIterationCount() const { return m_SolverIterationCount; }
    void SetSolverIterationCount(int count) { m_SolverIterationCount = count; }

    // --- shapes of a dynamic actor (KitActorShapes.cpp). Null, with a kit error, for a static actor or
    // a description the kit cannot build. Mass properties stay until UpdateMassFromShapes.
    Shape* CreateShape(const ShapeDescription& description);
    void ReleaseShape(Shape& shape);
    void SetShapeLocalPose(Shape& shape, const Pose& pose);
    // Mass, centre and inertia from the non-trigger shapes: with totalMass > 0 the shapes share it by
    // volume, otherwise each weighs density x volume. Without such a shape nothing changes.
    void UpdateMassFromShapes(float density, float totalMass);

    // --- body (KitBody.cpp); every call does nothing on a static actor (getters answer 0 or identity).
    float GetMass() const { return m_Mass; }
    void SetMass(float mass);
    Vector3f GetMassSpaceInertiaTensor() const { return m_Inertia; }
    void SetMassSpaceInertiaTensor(const Vector3f& inertia);
    Pose GetCMassLocalPose() const { return m_MassLocalPose; }
    void SetCMassOffsetLocalPosition(const Vector3f& position);
    void SetCMassOffsetLocalOrientation(const Quaternionf& rotation);
    Vector3f GetCMassGlobalPosition() const;
    float GetLinearDamping() const;
    void SetLinearDamping(float damping);
    float GetAngularDamping() const;
    void SetAngularDamping(float damping);
    uint32_t GetBodyFlags() const { return m_BodyFlags; }
    void RaiseBodyFlag(uint32_t flags);
    void ClearBodyFlag(uint32_t flags);
    uint32_t GetActorFlags() const { return m_ActorFlags; }
    void RaiseActorFlag(uint32_t flags);
    void ClearActorFlag(uint32_t flags);

    void AddForce(const Vector3f& force, int mode);
    void AddLocalForce(const Vector3f& force, int mode);
    void AddTorque(const Vector3f& torque, int mode);
    void AddLocalTorque(const Vector3f& torque, int mode);
    void AddForceAtPosition(const Vector3f& force, const Vector3f& position, int mode);
    Vector3f GetPointVelocity(const Vector3f& worldPoint) const;
    Vector3f GetLocalPointVelocity(const Vector3f& localPoint) const;

    void SetGlobalPosition(const Vector3f& position);
    void SetGlobalOrientation(const Quaternionf& rotation);
    // Kinematic moves: the body arrives at the pose by the next step.
    void MoveGlobalPose(const Pose& pose);
    void MoveGlobalPosition(const Vector3f& position);
    void MoveGlobalOrientation(const Quaternionf& rotation);

    float GetSleepLinearVelocity() const { return m_SleepLinearVelocity; }
    void SetSleepLinearVelocity(float velocity);
    float GetSleepAngularVelocity() const { return m_SleepAngularVelocity; }
    void SetSleepAngularVelocity(float velocity);
    // Negative: the SDK's limit.
    float GetMaxAngularVelocity() const { return m_MaxAngularVelocity; }
    void SetMaxAngularVelocity(float velocity) { m_MaxAngularVelocity = velocity; }
    // Metres a sub-step must move the body before its CCD skeletons are swept; 0 (also for a negative
    // or NaN value): any motion.
    float GetCCDMotionThreshold() const { return m_CCDMotionThreshold; }
    void SetCCDMotionThreshold(float metres) { m_CCDMotionThreshold = metres > 0 ? metres : 0; }

    // The body's state, for re-creating it elsewhere.
    void SaveBodyToDescription(BodyDescription& description) const;
    // Sweeps every shape of the actor by motion (SweepFlags); hits of other actors, nearest first,
    // at most maxHits of them (one without kSweepAllHits).
    int LinearSweep(const Vector3f& motion, uint32_t flags, std::vector<SweepHit>& hits, int maxHits) const;

    // Kit internals, for the scene's own files.
    btRigidBody* GetBody() const { return m_Body; }
    // A dynamic actor's shapes, each child at its pose seen from the centre of mass; null for a static
    // actor whose one shape needs none. Not always the body's collision shape (see above).
    const btCollisionShape* GetCompound() const { return m_Compound; }
    void AttachBody(btRigidBody* body, btCollisionShape* compound);
    void AddShape(std::unique_ptr<Shape> shape);
    void ApplyBody(const BodyDescription& description);
    // Makes a dynamic actor's body hold its one shape or its compound, as the compound now asks (see
    // above), taking the body out of the world for a change.
    void ApplyRootShape();

  private:
    void ApplyMassProperties();
    void RebuildCompound();
    // The body's collision shape for the compound as it is: its one child, or the compound itself.
    btCollisionShape* RootShapeOfCompound() const;
    void ApplyFrozenAxes();

    Scene& m_Scene;
    bool m_Dynamic;
    void* m_UserData = nullptr;
    uint16_t m_Group = 0;
    int m_SolverIterationCount = 4;
    btRigidBody* m_Body = nullptr;          // owned
    btCollisionShape* m_Compound = nullptr; // owned when the actor needs one
    std::vector<std::unique_ptr<Shape>> m_Shapes;
    float m_Mass = 0;
    Vector3f m_Inertia = Vector3f(1, 1, 1);
    Pose m_MassLocalPose;
    uint32_t m_BodyFlags = 0;
    uint32_t m_ActorFlags = 0;
    float m_SleepLinearVelocity = -1;
    float m_SleepAngularVelocity = -1;
    float m_MaxAngularVelocity = -1;
    float m_CCDMotionThreshold = 0;
};
} // namespace PhysicsKit
