#pragma once
// Makes its game object a simulated body of the 2D world (class id 50). Owns one Box2D body, made from
// its fields and the transform's world x, y and z angle while the game object is active; teleports the
// body when the transform moves, and takes back the stepped pose from the manager after every step.
// Angles are degrees and angular velocities degrees per second at this interface; z is never simulated.
// Main thread only.
#include <cstdint>

#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Scene/IntrusiveList.h"
#include "Runtime/Physics2D/Rigidbody2DMotionState.h"

class b2Body;
class Transform;
struct AnimatorMoveRecord;

class Rigidbody2D : public Norvo::Component
{
    NORVO_DECLARE_OBJECT_CLASS(Rigidbody2D, ClassID::kRigidbody2D, Norvo::Component)
    NORVO_DECLARE_TRANSFER()

  public:
    enum Interpolation
    {
        kNoInterpolation = 0,
        kInterpolate = 1,
        kExtrapolate = 2
    };
    enum SleepMode
    {
        kNeverSleep = 0,
        kStartAwake = 1,
        kStartAsleep = 2
    };
    enum ForceMode
    {
        kForce = 0,
        kImpulse = 1
    };

    explicit Rigidbody2D(MemLabel label);
    ~Rigidbody2D() override;

    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void ResetToDefaults() override;
    void Deactivate(int mode) override;

    // --- body lifetime ---
    // The body, created when there is none (at the origin when the game object is inactive).
    b2Body* CreateBody();
    void DestroyBody(int deactivateMode);
    b2Body* GetBody() const { return m_Body; }
    // The world went away with its bodies: forget ours without touching Box2D.
    void ForgetBody();
    void RecreateJoints();
    // Moves the enabled colliders of the game object and its active children onto this body.
    void AttachColliders();
    static Rigidbody2D* FindAttachedRigidbody(Norvo::GameObject& gameObject, const Rigidbody2D* excluded);
    Transform* GetTransform() const;

    // --- properties ---
    float GetMass() const { return m_Mass; }
    void SetMass(float mass);
    float GetDrag() const { return m_LinearDrag; }
    void SetDrag(float drag);
    float GetAngularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float drag);
    float GetGravityScale() const { return m_GravityScale; }
    void SetGravityScale(float scale);
    bool GetIsKinematic() const { return m_IsKinematic; }
    void SetIsKinematic(bool kinematic);
    bool GetFixedAngle() const { return m_FixedAngle; }
    void SetFixedAngle(bool fixedAngle);
    int GetInterpolation() const { return m_Interpolate; }
    void SetInterpolation(int mode);
    int GetSleepMode() const { return m_SleepingMode; }
    void SetSleepMode(int mode);
    int GetCollisionDetection() const { return m_CollisionDetection; }
    void SetCollisionDetection(int mode);
    Vector2f GetCenterOfMass() const;
    Vector2f GetWorldCenterOfMass() const;
    void SetCenterOfMass(const Vector2f& center);
    float GetInertia() const;
    void SetInertia(float inertia);
    // Box2D's mass reset replaced by the component's rule: the total mass is always m_Mass.
    void ComputeMassData();

    // --- pose and velocity (Rigidbody2DMotion.cpp) ---
    Vector2f GetPosition() const;
    void SetPosition(const Vector2f& position);
    float GetRotation() const;
    void SetRotation(float degrees);
    Vector2f GetVelocity() const;
    void SetVelocity(const Vector2f& velocity);
    float GetAngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    void MovePosition(const Vector2f& target);
    void MoveRotation(float degrees);
    void FinishMovePosition();
    void FinishMoveRotation();
    bool IsSleeping() const;
    void SetSleeping(bool sleeping);
    bool IsSimulated() const;
    void SetSimulated(bool simulated);
    void AddForce(const Vector2f& force, int mode);
    void AddRelativeForce(const Vector2f& force, int mode);
    void AddForceAtPosition(const Vector2f& force, const Vector2f& position, int mode);
    void AddTorque(float torque, int mode);
    Vector2f GetPoint(const Vector2f& worldPoint) const;
    Vector2f GetRelativePoint(const Vector2f& bodyPoint) const;
    Vector2f GetVector(const Vector2f& worldVector) const;
    Vector2f GetRelativeVector(const Vector2f& bodyVector) const;
    Vector2f GetPointVelocity(const Vector2f& worldPoint) const;
    Vector2f GetRelativePointVelocity(const Vector2f& bodyPoint) const;
    void AnimatorMove(AnimatorMoveRecord& record);

    // --- the manager's side ---
    void TransformChanged(int mask);
    void StorePreviousPose()
    {
        m_MotionState.previous = m_MotionState.current;
        m_MotionState.interpolationValid = true;
    }
    void ResetInvalidPose();
    // Radians per second, the saved value while a rotate is pending.
    float GetAngularVelocityRadians() const;
    Rigidbody2DMotionState& GetMotionState() { return m_MotionState; }
    const Rigidbody2DMotionState& GetMotionState() const { return m_MotionState; }
    IntrusiveListNode<Rigidbody2D>& GetManagerLink() { return m_ManagerLink; }

  private:
    void WakeBody();
    void ApplySerializedFieldsToBody();

    float m_Mass;
    float m_LinearDrag;
    float m_AngularDrag;
    float m_GravityScale;
    bool m_FixedAngle;
    bool m_IsKinematic;
    uint8_t m_Interpolate;
    uint8_t m_SleepingMode;
    uint8_t m_CollisionDetection;

    bool m_UseCustomCenterOfMass = false;
    bool m_UseCustomInertia = false;
    Vector2f m_CustomCenterOfMass;
    float m_CustomInertia = 1.0f;
    b2Body* m_Body = nullptr;
    IntrusiveListNode<Rigidbody2D> m_ManagerLink;
    Rigidbody2DMotionState m_MotionState;
};
