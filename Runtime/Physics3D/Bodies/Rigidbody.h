#pragma once
// Makes its game object a dynamic body of the physics kit (class id 54). Owns one kit actor: in the
// main scene while the game object is active, in the inactive scene (keeping its velocities and mass
// properties) while it is not. The colliders of its game object and of descendants without a nearer
// body put their shapes on that actor. The physics manager writes the actor's pose back to the
// transform (through the body link) and interpolates it between fixed steps. Main thread only, never
// while the kit scene simulates.
#include <cstdint>
#include <vector>

#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Physics3D/PhysicsBody.h"
#include "Runtime/Physics3D/RaycastHitRecord.h"

namespace PhysicsKit
{
class Actor;
}
class Transform;
struct AnimatorMoveRecord;

class Rigidbody : public Norvo::Component
{
    NORVO_DECLARE_OBJECT_CLASS(Rigidbody, ClassID::kRigidbody, Norvo::Component)
    NORVO_DECLARE_TRANSFER()

  public:
    enum CollisionDetectionMode
    {
        kDiscrete = 0,
        kContinuous = 1,
        kContinuousDynamic = 2,
    };
    // Freeze bits of `constraints`; others are dropped.
    enum : int
    {
        kFreezeRotation = 0x70,
        kConstraintsMask = 0x7E,
    };
    // Sweeps report at most this many hits.
    enum
    {
        kMaxSweepHits = 128
    };

    explicit Rigidbody(MemLabel label);
    ~Rigidbody() override;

    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void ResetToDefaults() override;
    void Deactivate(int mode) override;
    void OnMessageMaskChanged(uint32_t mask) override;

    // --- actor lifetime ---
    // Makes sure the actor exists in the main (true) or inactive scene; moving keeps the body state.
    void CreateActor(bool inMainScene);
    // Cleans up the colliders on the actor and releases it; with recreateColliders they build again
    // with this body ignored (static, or on a body further up).
    void ReleaseActor(bool recreateColliders);
    PhysicsKit::Actor* GetActor() const { return m_Link.actor; }
    bool IsInMainScene() const { return m_InMainScene; }
    // Mass, centre and inertia from the non-trigger shapes, unless a script set them.
    void UpdateMassDistribution();
    bool HasImplicitMassDistribution() const { return m_ImplicitMassDistribution; }
    void SetPoseFromTransform();
    Transform* GetTransform() const;
    // The physics manager's view of this body.
    const PhysicsBodyLink& GetBodyLink() const { return m_Link; }
    InterpolationRecord* GetInterpolationRecord() const { return m_Interpolation; }

    // --- properties ---
    float GetMass() const;
    void SetMass(float mass);
    float GetDrag() const;
    void SetDrag(float drag);
    float GetAngularDrag() const;
    void SetAngularDrag(float drag);
    bool GetUseGravity() const;
    void SetUseGravity(bool use);
    bool GetIsKinematic() const;
    void SetIsKinematic(bool kinematic);
    // The freeze bits the actor holds (the stored ones without an actor).
    int GetConstraints() const;
    void SetConstraints(int bits);
    bool GetFreezeRotation() const;
    void SetFreezeRotation(bool freeze);
    int GetCollisionDetectionMode() const { return m_CollisionDetection; }
    void SetCollisionDetectionMode(int mode);
    int GetInterpolation() const { return m_Interpolate; }
    void SetInterpolation(int mode);
    bool GetDetectCollisions() const;
    void SetDetectCollisions(bool detect);
    bool GetUseConeFriction() const;
    void SetUseConeFriction(bool use);

    // Setting any of these three turns implicit mass distribution off for good.
    Vector3f GetCenterOfMass() const;
    void SetCenterOfMass(const Vector3f& center);
    Vector3f GetWorldCenterOfMass() const;
    Vector3f GetInertiaTensor() const;
    void SetInertiaTensor(const Vector3f& tensor);
    Quaternionf GetInertiaTensorRotation() const;
    void SetInertiaTensorRotation(const Quaternionf& rotation);
    void SetDensity(float density);

    Vector3f GetVelocity() const;
    void SetVelocity(const Vector3f& velocity);
    Vector3f GetAngularVelocity() const;
    void SetAngularVelocity(const Vector3f& velocity);
    float GetSleepVelocity() const;
    void SetSleepVelocity(float velocity);
    float GetSleepAngularVelocity() const;
    void SetSleepAngularVelocity(float velocity);
    float GetMaxAngularVelocity() const;
    void SetMaxAngularVelocity(float velocity);
    int GetSolverIterationCount() const;
    void SetSolverIterationCount(int count);
    void Sleep();
    bool IsSleeping() const;
    void WakeUp();

    // --- motion (RigidbodyMotion.cpp). A kinematic body ignores forces; values that are not finite
    // are logged and change nothing.
    void AddForce(const Vector3f& force, int mode);
    void AddRelativeForce(const Vector3f& force, int mode);
    void AddTorque(const Vector3f& torque, int mode);
    void AddRelativeTorque(const Vector3f& torque, int mode);
    void AddForceAtPosition(const Vector3f& force, const Vector3f& position, int mode);
    void AddExplosionForce(float force, const Vector3f& position, float radius, float upwardsModifier, int mode);
    // The closest point of the shapes' bounds (the centre of mass without shapes) and its squared distance.
    Vector3f ClosestPointOnBounds(const Vector3f& point, float& squaredDistance) const;
    Vector3f GetPointVelocity(const Vector3f& worldPoint) const;
    Vector3f GetRelativePointVelocity(const Vector3f& localPoint) const;

    Vector3f GetPosition() const;
    void SetPosition(const Vector3f& position);
    Quaternionf GetRotation() const;
    void SetRotation(const Quaternionf& rotation);
    void MovePosition(const Vector3f& position);
    void MoveRotation(const Quaternionf& rotation);

    void TransformChanged(uint32_t mask);
    void ApplyRootMotion(AnimatorMoveRecord& record);

    // A unit direction; +infinity sweeps 1e6. The hit's collider is the hit shape's.
    bool SweepTest(const Vector3f& direction, float distance, RaycastHitRecord& hit);
    // A buffer the next call refills: copy it at once.
    const std::vector<RaycastHitRecord>& SweepTestAll(const Vector3f& direction, float distance);

  private:
    void UpdateInterpolationRecord();
    // Links the body into the manager's list for its hierarchy depth (main scene only).
    void UpdateDepthListLink();
    void SkipInterpolationOnce();

    PhysicsBodyLink m_Link; // actor, transform, write-back suppression and the depth-list node
    float m_Mass;
    float m_Drag;
    float m_AngularDrag;
    bool m_InMainScene;
    bool m_ImplicitMassDistribution;
    bool m_UseGravity;
    bool m_IsKinematic;
    int m_Constraints;
    int m_CollisionDetection;
    int m_AppliedCollisionDetection;
    uint8_t m_Interpolate;
    InterpolationRecord* m_Interpolation; // owned; linked into the manager's list
    std::vector<RaycastHitRecord> m_SweepHits;
};
