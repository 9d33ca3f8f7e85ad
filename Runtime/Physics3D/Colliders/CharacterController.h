#pragma once
// A capsule (class id 143) that moves only when a script tells it to, sliding along walls and
// climbing steps without forces; the collide-and-slide is the kit controller's. Its shape is the first
// shape of the kit controller's own kinematic actor, never a trigger. The hits of a move reach the
// game object as "OnControllerColliderHit" right after the kit has moved it. Main thread.
#include <cstdint>

#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Physics3D/Colliders/Collider.h"

namespace PhysicsKit
{
class CapsuleController;
}

struct AnimatorMoveRecord;

class CharacterController : public Collider
{
    NORVO_DECLARE_OBJECT_CLASS(CharacterController, ClassID::kCharacterController, Collider)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit CharacterController(MemLabel label);
    ~CharacterController() override;

    static void InitializeClass();
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void ResetToDefaults() override;
    void Reset() override;

    // Answers the kit's collision flags (PhysicsKit::ControllerFlags); 0 without a controller.
    uint32_t Move(const Vector3f& displacement);
    // Walks at speed (its y ignored) under gravity; answers whether it ends grounded.
    bool SimpleMove(const Vector3f& speed);
    // Root motion: moves by the record's delta, its fall weighted by the gravity weight, and takes its
    // rotation. Does nothing while disabled; marks the record handled otherwise.
    void ApplyRootMotion(AnimatorMoveRecord& record);
    bool IsGrounded() const { return (m_CollisionFlags & kGroundedFlag) != 0; }
    const Vector3f& GetVelocity() const { return m_Velocity; }
    uint32_t GetCollisionFlags() const { return m_CollisionFlags; }
    float GetFallSpeed() const { return m_FallSpeed; }

    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    float GetHeight() const { return m_Height; }
    void SetHeight(float height);
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    float GetSlopeLimit() const { return m_SlopeLimit; }
    void SetSlopeLimit(float degrees);
    float GetStepOffset() const { return m_StepOffset; }
    void SetStepOffset(float offset);
    float GetSkinWidth() const { return m_SkinWidth; }
    float GetMinMoveDistance() const { return m_MinMoveDistance; }
    bool GetDetectCollisions() const { return m_DetectCollisions; }
    void SetDetectCollisions(bool detect);

    // (scaled radius, scaled cylinder height between the cap centres), each at least 0.00001.
    Vector2f GetGlobalExtents() const;
    Vector3f GetWorldCenter() const;
    // The kit slope limit for a limit in degrees: the cosine, never below 0.
    static float KitSlopeLimit(float degrees);
    PhysicsKit::CapsuleController* GetKitController() const { return m_Controller; }

    void SetIsTrigger(bool trigger) override;
    AABB GetBounds() override;
    void Create() override;
    void Cleanup() override;
    void TransformChanged(uint32_t mask) override;

  private:
    enum : uint32_t
    {
        kGroundedFlag = 4,
    };
    void ApplyExtents();
    // Sends the drained hit entries; false when a script took the controller away meanwhile.
    bool SendHits();

    PhysicsKit::CapsuleController* m_Controller; // owned by the controller manager
    float m_MinMoveDistance;
    float m_SkinWidth;
    float m_SlopeLimit;
    float m_StepOffset;
    float m_Height;
    float m_Radius;
    Vector3f m_Center;
    bool m_DetectCollisions;
    float m_FallSpeed;
    Vector3f m_Velocity;
    Vector3f m_LastGroundedVelocity;
    uint32_t m_CollisionFlags;
};
