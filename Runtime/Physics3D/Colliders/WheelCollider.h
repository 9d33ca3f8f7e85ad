#pragma once
// A vehicle wheel (class id 146) over the kit's wheel shape: a radius on a suspension of some travel
// below `center`, with a spring-damper, a wheel mass and tyre friction along and across its rolling
// direction. It lives only on a rigidbody's actor: without one it logs an error and has no shape.
// Motor torque, brake torque and steer angle live in the kit shape alone (0 whenever it is created).
// Every change made to a live shape wakes the body. Main thread only.
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Serialize/SerializeTraits.h"
#include "Runtime/Physics3D/Colliders/Collider.h"
#include "Runtime/Physics3D/Joints/HingeJoint.h"

namespace PhysicsKit
{
class WheelShape;
}

struct WheelFrictionCurve
{
    float extremumSlip = 1.0f;
    float extremumValue = 20000.0f; // newtons
    float asymptoteSlip = 2.0f;
    float asymptoteValue = 10000.0f; // newtons
    float stiffnessFactor = 1.0f;

    NORVO_DECLARE_SERIALIZE(WheelFrictionCurve)
};

// Where the wheel touches, as the managed WheelHit carries it (the collider as a plain pointer here).
struct WheelGroundHit
{
    Vector3f point;
    Vector3f normal;
    Vector3f forwardDir;
    Vector3f sidewaysDir;
    float force = 0;
    float forwardSlip = 0;
    float sidewaysSlip = 0;
    Collider* collider = nullptr;
};

class WheelCollider : public Collider
{
    NORVO_DECLARE_OBJECT_CLASS(WheelCollider, ClassID::kWheelCollider, Collider)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit WheelCollider(MemLabel label);
    ~WheelCollider() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void ResetToDefaults() override;
    // Fits the wheel to the object's bounds; both friction curves back to their defaults.
    void Reset() override;
    bool SupportsMaterial() const override { return false; }

    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    float GetSuspensionDistance() const { return m_SuspensionDistance; }
    void SetSuspensionDistance(float distance);
    const JointSpring& GetSuspensionSpring() const { return m_SuspensionSpring; }
    void SetSuspensionSpring(const JointSpring& spring);
    // Stored as at least 0.00001.
    float GetMass() const { return m_Mass; }
    void SetMass(float mass);
    const WheelFrictionCurve& GetForwardFriction() const { return m_ForwardFriction; }
    void SetForwardFriction(const WheelFrictionCurve& curve);
    const WheelFrictionCurve& GetSidewaysFriction() const { return m_SidewaysFriction; }
    void SetSidewaysFriction(const WheelFrictionCurve& curve);

    // The shape's values; nothing without a shape, and the getters answer 0.
    float GetMotorTorque() const;
    void SetMotorTorque(float torque);
    float GetBrakeTorque() const;
    void SetBrakeTorque(float torque);
    float GetSteerAngle() const; // degrees
    void SetSteerAngle(float degrees);
    float GetRpm() const;
    bool IsGrounded() const;
    bool GetGroundHit(WheelGroundHit& hit) const;

    // |value x the Y of the lossy scale|, at least 0.00001.
    float GetGlobalRadius() const;
    float GetGlobalSuspensionDistance() const;

    void Create() override;
    void TransformChanged(uint32_t mask) override;

  protected:
    bool GetShapePose(PhysicsKit::Pose& pose) const override;

  private:
    PhysicsKit::WheelShape* GetWheelShape() const;
    void ScaleChanged();
    void WakeActor() const;

    Vector3f m_Center;
    float m_Radius;
    float m_SuspensionDistance;
    JointSpring m_SuspensionSpring;
    float m_Mass;
    WheelFrictionCurve m_ForwardFriction;
    WheelFrictionCurve m_SidewaysFriction;
};
