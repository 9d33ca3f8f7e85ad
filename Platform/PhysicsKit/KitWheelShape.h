#pragma once
// A wheel shape of a dynamic actor (kShapeWheel). It takes no part in contacts or queries: each
// sub-step of its scene it casts a ray down its suspension, pushes the body up with the spring-damper
// and applies the tyre forces of the friction functions at the contact, turning the wheel by its
// motor and brake torques. Created and released with the other shapes of its actor; main thread,
// never during a simulate call.
#include <LinearMath/btVector3.h>

#include "Platform/PhysicsKit/KitDescriptions.h"
#include "Platform/PhysicsKit/KitShape.h"

class btRigidBody;
class btQuaternion;

namespace PhysicsKit
{
// The wheel's contact of the last sub-step.
struct WheelContactData
{
    Vector3f contactPoint;
    Vector3f contactNormal;
    Vector3f longitudinalDirection;
    Vector3f lateralDirection;
    float contactForce = 0; // the suspension's push, newtons
    float longitudinalSlip = 0;
    float lateralSlip = 0;
    float contactPosition = 0; // suspension length at the contact, metres from the shape's origin
};

// What the kit accepts at creation: positive radius and inverse mass, no negative travel, spring,
// damper or brake torque, and tyre functions with 0 < extremum slip < asymptote slip, positive values
// and a stiffness factor of at least 0.
bool IsWheelDescriptionValid(const WheelDescription& wheel);

class WheelShape : public Shape
{
  public:
    WheelShape(Actor& actor, btCollisionShape* collisionShape, int childIndex, const WheelDescription& description);

    float GetRadius() const { return m_Wheel.radius; }
    void SetRadius(float radius) { m_Wheel.radius = radius; }
    float GetSuspensionTravel() const { return m_Wheel.suspensionTravel; }
    void SetSuspensionTravel(float travel) { m_Wheel.suspensionTravel = travel; }
    const SpringDescription& GetSuspension() const { return m_Wheel.suspension; }
    void SetSuspension(const SpringDescription& spring) { m_Wheel.suspension = spring; }
    // Run-time changes are taken as given, without the creation check.
    const TireFunctionDescription& GetLongitudinalTireForceFunction() const
    {
        return m_Wheel.longitudinalTireForceFunction;
    }
    void SetLongitudinalTireForceFunction(const TireFunctionDescription& f)
    {
        m_Wheel.longitudinalTireForceFunction = f;
    }
    const TireFunctionDescription& GetLateralTireForceFunction() const { return m_Wheel.lateralTireForceFunction; }
    void SetLateralTireForceFunction(const TireFunctionDescription& f) { m_Wheel.lateralTireForceFunction = f; }
    float GetInverseWheelMass() const { return m_Wheel.inverseWheelMass; }
    void SetInverseWheelMass(float inverseMass) { m_Wheel.inverseWheelMass = inverseMass; }
    uint32_t GetWheelFlags() const { return m_Wheel.wheelFlags; }
    void SetWheelFlags(uint32_t flags) { m_Wheel.wheelFlags = flags; }
    float GetMotorTorque() const { return m_Wheel.motorTorque; }
    void SetMotorTorque(float torque) { m_Wheel.motorTorque = torque; }
    float GetBrakeTorque() const { return m_Wheel.brakeTorque; }
    void SetBrakeTorque(float torque) { m_Wheel.brakeTorque = torque; }
    float GetSteerAngle() const { return m_Wheel.steerAngle; }
    void SetSteerAngle(float radians) { m_Wheel.steerAngle = radians; }
    // Radians per second about the axle; positive rolls forward.
    float GetAxleSpeed() const { return m_AxleSpeed; }
    void SetAxleSpeed(float speed) { m_AxleSpeed = speed; }

    // The shape touched in the last sub-step and the contact there; null without contact.
    Shape* GetContact(WheelContactData& contact) const;

    // One sub-step, in two passes over all of a scene's wheels: every suspension pushes (and the axles
    // take their torques), then every tyre grips, so that no tyre fights a lean its neighbours'
    // springs are about to undo.
    void StepSuspension(float dt);
    void StepTires(float dt);
    void ApplyTires();
    // Forgets a contact with a shape that goes away.
    void ForgetShape(const Shape& shape)
    {
        if (m_ContactShape == &shape)
            m_ContactShape = nullptr;
    }

  private:
    btRigidBody* OtherBody() const;
    float InverseInertia() const;
    void UpdateTireFrame(const btQuaternion& rotation);

    WheelDescription m_Wheel;
    float m_AxleSpeed = 0;
    Shape* m_ContactShape = nullptr;
    WheelContactData m_Contact;
    bool m_Pushed = false;   // the suspension bore on the ground this sub-step
    btVector3 m_SideImpulse; // the tyre impulses measured this sub-step, until applied
    float m_Drive = 0;
};
} // namespace PhysicsKit
